/*
 * Runs a limited number of frames on a temporary HeadlessPlatform that is never installed, so the
 * engine's registered services stay as they are.
 */
#include "platform/backend/headless/headless_runner.h"

#include "platform/backend/headless/headless_platform.h"
#include "platform/core/engine.h"

namespace rh {

int HeadlessRunner::runFrames(Engine& engine, int maxFrames, double dt) {
    // Handled here because HeadlessOptions takes a limit of 0 as endless.
    if (maxFrames <= 0) {
        engine.quit();
        return 0;
    }
    HeadlessOptions options;
    options.frameTime = dt;
    options.maxFrames = maxFrames;
    int run = 0;
    // Frames are counted in the callback because run() returns an exit code, not a count.
    HeadlessPlatform(options).run(engine, [&run](Engine&) {
        ++run;
        return true;
    });
    return run;
}

}  // namespace rh
