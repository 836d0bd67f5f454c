#pragma once
// One game instance: the engine with its store, log, platform, physics, SDK stand-ins, input
// bindings and scenes, set up the same way for playing, scenarios and autoplay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/platform_choice.h"
#include "platform/core/data_folder_lock.h"
#include "platform/core/engine.h"
#include "platform/device/platform.h"
#include "platform/sdk/sdk_services.h"

namespace rh {
class FallbackServices;
}

namespace app {

struct GameInstance {
    // Held until the engine has made its last commit, so no other copy saves in between.
    std::unique_ptr<rh::DataFolderLock> folderLock;
    // Declared first so the engine, which uses it, goes before it.
    std::unique_ptr<rh::Platform> ownedPlatform;
    std::unique_ptr<rh::Engine> engine;
    rh::Platform* platform = nullptr;  // the platform the game runs on; run() owns the loop
    // The fallback device services' answers that scenarios and tests script (network, web
    // replies, screen); every platform installs them before its own.
    rh::FallbackServices* fallback = nullptr;
    rh::SdkServices* sdk = nullptr;
    std::string dataDir;
    // False when another copy of the game has the data folder: this one reads the progress
    // there but saves nothing (store, notifications, analytics), and says so once.
    bool savesProgress = true;
};

struct GameSetupOptions {
    std::string dataDir;  // resolved already; empty runs without saving
    std::optional<uint64_t> seed;
    bool echoLog = true;
    // The platform to make when none is given below.
    PlatformChoice choice;
    // A platform opened already (the window), kept alive by the caller for the game's life.
    rh::Platform* platform = nullptr;
};

GameInstance createGame(const GameSetupOptions& options);

// The player's store for this build: SQLite in the data folder natively (in memory without one),
// the browser's storage on the web. Read-only, the progress there is read and never saved.
std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string& dataDir, rh::Log& log, bool readOnly = false);

// The line a second copy of the game writes to the log and to standard error, and what it keeps
// on screen.
std::string alreadyRunningLine(const std::string& dataDir);
inline constexpr const char* kAlreadyRunningNotice = "Reef Hunt is already running: progress here is not saved";

}  // namespace app
