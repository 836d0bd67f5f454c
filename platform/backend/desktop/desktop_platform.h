#pragma once
// The desktop target: one GLFW window with a GLES 3 context, the GL renderer as the engine's
// render device, the window's screen and cursor, keyboard, mouse and gamepads as raw input, and
// a frame loop on real time; web text, URLs and reachability from the real network and desktop;
// full-screen video decoded with FFmpeg. The device services without desktop versions are the
// fallback ones.
#include <memory>
#include <string>

#include "platform/backend/desktop/desktop_settings.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/backend/gl/adaptive_resolution.h"
#include "platform/device/platform.h"

namespace rh {

class FontAtlas;
namespace gl {
class DebugOverlay;
class Renderer;
}
namespace desktop {
class DesktopVideo;
}

struct DesktopOptions {
    int width = 1280, height = 720;  // window size in screen coordinates
    bool visible = true;
    bool fullScreen = false;
    // False when something else writes the raw input (scenarios, the bot): the window's own
    // keyboard, mouse and pads are then left out, so they cannot disturb a scripted run.
    bool liveInput = true;
    // -1 follows the quality service's vertical sync; 0 or more pins the swap interval (scenarios
    // and benchmarks run unpaced).
    int swapInterval = -1;
    // False draws only when redraw() asks: scripted runs that look at the picture a few times
    // need not pay a software rasteriser for every frame in between.
    bool drawEveryFrame = true;
    // False keeps the fallback web text, URLs and reachability, so scripted runs stay offline,
    // open no browser and answer from their settings.
    bool liveServices = true;
    // Every frame of run() advances exactly 1/60 s, whatever the wall time (tests that play in
    // real time in a window).
    bool testClock = false;
    std::string dataFolder;
};

class DesktopPlatform : public Platform {
public:
    // Opens the window and the renderer; nullptr with the reason in `error` when there is no
    // display, no GLES 3 context or the renderer cannot start.
    static std::unique_ptr<DesktopPlatform> open(const DesktopOptions& options, std::string& error);
    ~DesktopPlatform() override;

    std::string_view name() const override { return "desktop"; }
    void install(Engine& engine) override;
    void pollInput(RawInputState& raw) override;
    std::string assetPath(std::string_view name) const override;
    std::string dataFolder() const override { return options_.dataFolder; }
    int run(Engine& engine, FrameCallback afterFrame = {}) override;

    // One turn of the loop driven from outside with a chosen frame time: window events, input
    // (when live), engine.frame(dt), the picture shown. False once the window has been closed.
    bool step(Engine& engine, double frameTime);
    // Draws the engine's last snapshot again without advancing the game, with a pick pass when
    // asked (screenshots and visibility checks of what is on screen now).
    void redraw(Engine& engine, bool withPickPass);

    gl::Renderer& renderer() { return *renderer_; }
    // F3's panel (frame times, counts, time scale, trace and log), drawn over the picture.
    gl::DebugOverlay& debugOverlay() { return *overlay_; }
    void toggleDebugOverlay(Engine& engine);
    desktop::DesktopWindow& window() { return window_; }
    // Read as the game runs, so a script may change them at any time.
    DesktopSettings& settings() { return settings_; }

private:
    explicit DesktopPlatform(const DesktopOptions& options);
    void beforeFrame(Engine& engine);
    // The clip playing moves on by the frame's real time, before the frame that shows it.
    void advanceVideo(double frameTime);

    DesktopOptions options_;
    DesktopSettings settings_;
    desktop::DesktopWindow window_;
    class FrameDevice;
    std::shared_ptr<gl::Renderer> renderer_;
    std::unique_ptr<gl::DebugOverlay> overlay_;
    bool f3Held_ = false;
    std::shared_ptr<FrameDevice> device_;
    std::shared_ptr<desktop::DesktopVideo> video_;
    const FontAtlas* font_ = nullptr;  // the process's interface font
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    // The 3D view's scale follows the frame time only in run() on real time: step() (scripts,
    // the bot, benchmarks) and the test clock keep the preset's own scale.
    gl::AdaptiveResolution adaptive_;
    bool adapting_ = false;   // in run() on real time
    bool adaptiveOn_ = false; // and the player has not turned it off
};

}  // namespace rh
