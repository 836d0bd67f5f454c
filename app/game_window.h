#pragma once
// The game's desktop window as the program sees it: opened when a display is present, its
// platform's loop run for a player, and handed to the drivers (the autoplay bot, the scenario
// runner) as the window they step and look at. Builds without a window backend answer "no window".
#include <memory>
#include <string>

#include "drivers/driven_window.h"
#include "platform/core/engine.h"
#include "platform/device/platform.h"

namespace app {

struct GameWindowOptions {
    int width = 1280, height = 720;
    // True when the bot or a scenario writes the input: the real keyboard, mouse and pads are
    // left out and frames are not paced by vertical sync unless `paced`.
    bool scripted = false;
    bool paced = true;
    bool visible = true;
    // False draws only for screenshots and visibility checks (scenarios).
    bool drawEveryFrame = true;
    // The play loop advances 1/60 s a frame whatever the wall time (see FrameClock).
    bool testClock = false;
    // False keeps the headless web text, URLs and reachability (a test player in a live window
    // stays offline); scripted windows always do.
    bool liveServices = true;
};

class GameWindow : public drivers::DrivenWindow {
public:
    // nullptr with the reason when there is no display, no GLES 3 context or no window backend
    // in this build.
    static std::unique_ptr<GameWindow> open(const GameWindowOptions& options, std::string& error);
    // True when DISPLAY or WAYLAND_DISPLAY names a display to try.
    static bool displayPresent();

    virtual rh::Platform& platform() = 0;
};

}  // namespace app
