#pragma once
// A game the program has set up for a driver to play: the drivers sit below the program, so they
// ask it for one through a GameLauncher instead of setting the game up themselves. The program's
// launcher (app/driven_games.h) makes it exactly as a player's game is made.
#include <functional>
#include <memory>
#include <string>

#include "drivers/driven_window.h"
#include "platform/core/engine.h"

namespace rh {
struct FallbackSettings;
class SdkServices;
}  // namespace rh

namespace drivers {

// Owns the game (and its window, when it has one) for as long as the driver holds it.
class DrivenGame {
public:
    virtual ~DrivenGame() = default;
    virtual rh::Engine& engine() = 0;
    // The answers of the fallback device services, which scenarios script (network, web
    // replies, screen); under every platform, each answering for what the platform has no real
    // service of.
    virtual rh::FallbackSettings& deviceSettings() = 0;
    virtual rh::SdkServices& sdk() = 0;
    // Null when the game runs headless.
    virtual DrivenWindow* window() = 0;
};

struct DrivenGameRequest {
    std::string dataDir;  // empty runs without saving
    bool window = false;  // in a desktop window, scripted and unpaced
};

// A fresh game, or null with the reason in `error` (a window asked for and not given).
using GameLauncher = std::function<std::unique_ptr<DrivenGame>(const DrivenGameRequest&, std::string& error)>;

}  // namespace drivers
