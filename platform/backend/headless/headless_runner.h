#pragma once
// Runs an engine without a window: fixed-length frames, as fast as the machine allows.
namespace rh {

class Engine;

class HeadlessRunner {
public:
    // Runs up to maxFrames frames of dt seconds each, stopping after the frame in which the game
    // asked to quit, then quits the engine (application-quit call-ins, final commit). Returns
    // the number of frames run.
    static int runFrames(Engine& engine, int maxFrames, double dt = 1.0 / 60.0);
};

}  // namespace rh
