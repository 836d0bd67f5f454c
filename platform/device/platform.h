#pragma once
// A target the game runs on: headless, the desktop window, the browser, later a phone. Chosen
// once in app/; the rest of the game never asks which one it is.
#include <functional>
#include <string>
#include <string_view>

namespace rh {

class Engine;
struct RawInputState;

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string_view name() const = 0;  // "headless", "desktop", "web", "android"
    // Registers the platform's device services on the engine: screen, quality, video, vibration,
    // URLs, reachability, web text, application info, and the render and audio devices where
    // the platform has them.
    virtual void install(Engine& engine) = 0;
    // Fills the raw input state from the device's events, once before each frame.
    virtual void pollInput(RawInputState& raw) = 0;
    // Full path of a read-only asset shipped with the game (data files, fonts, clips), or empty
    // when it is not there.
    virtual std::string assetPath(std::string_view name) const = 0;
    // Folder of the store, the log and the other files the game writes; empty runs without saving.
    virtual std::string dataFolder() const = 0;

    // Called by run() after each engine frame, with the frame's number; returning false ends the
    // loop (scenarios and the bot use it to drive the game from outside).
    using FrameCallback = std::function<bool(Engine&)>;
    // Owns the frame loop until the game asks to quit, the device closes or the callback says
    // stop: a while loop, the browser's animation frame or a phone's looper. Each turn polls
    // input and runs engine.frame with the real time elapsed. Returns the process exit code.
    virtual int run(Engine& engine, FrameCallback afterFrame = {}) = 0;
};

}  // namespace rh
