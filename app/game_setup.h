#pragma once
// One game instance: the engine with its store, log, platform, physics, SDK stand-ins, input
// bindings and scenes, set up the same way for playing, scenarios and autoplay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/platform_choice.h"
#include "platform/core/engine.h"
#include "platform/device/platform.h"
#include "platform/sdk/sdk_services.h"

namespace rh {
class HeadlessPlatform;
}

namespace app {

struct GameInstance {
    // Declared first so the engine, which uses it, goes before it.
    std::unique_ptr<rh::Platform> ownedPlatform;
    std::unique_ptr<rh::Engine> engine;
    rh::Platform* platform = nullptr;  // the platform the game runs on; run() owns the loop
    // The headless device answers that scenarios and tests script (network, web replies, screen);
    // present under every platform that starts from the headless services.
    rh::HeadlessPlatform* headless = nullptr;
    rh::SdkServices* sdk = nullptr;
    std::string dataDir;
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
// the browser's storage on the web.
std::unique_ptr<rh::KeyValueStore> openGameStore(const std::string& dataDir, rh::Log& log);

}  // namespace app
