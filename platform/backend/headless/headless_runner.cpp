#include "platform/backend/headless/headless_runner.h"

#include "platform/core/engine.h"

namespace rh {

int HeadlessRunner::runFrames(Engine& engine, int maxFrames, double dt) {
    int run = 0;
    while (run < maxFrames && !engine.quitRequested()) {
        engine.frame(dt);
        ++run;
    }
    engine.quit();
    return run;
}

}  // namespace rh
