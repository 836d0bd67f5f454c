#pragma once
// One game instance: the engine with its store, log, headless backend, SDK stand-ins, input
// bindings and scenes, set up the same way for playing, scenarios and autoplay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/headless/headless_platform.h"
#include "platform/core/engine.h"
#include "platform/device/platform.h"
#include "platform/sdk/sdk_services.h"

namespace app {

struct GameInstance {
    std::unique_ptr<rh::Engine> engine;
    rh::HeadlessPlatform* platform = nullptr;
    rh::SdkServices* sdk = nullptr;
    std::string dataDir;
};

struct GameSetupOptions {
    std::string dataDir;  // resolved already; empty runs without saving
    std::optional<uint64_t> seed;
    bool echoLog = true;
    // A window platform installs its services over the headless ones; null stays headless.
    rh::Platform* platform = nullptr;
};

GameInstance createGame(const GameSetupOptions& options);
// Where the input bindings file lives in the source tree or next to the binary.
std::string findDataFile(const std::string& name);

}  // namespace app
