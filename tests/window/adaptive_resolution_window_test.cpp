// Adaptive resolution in the desktop's own loop: frames held over budget (each waits 30 ms,
// whatever the machine) step the 3D view's scale down on real time, and change nothing on the
// test clock or with the stored key turned off. Needs a display (CTest runs it under Xvfb).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/desktop/desktop_platform.h"
#include "platform/backend/gl/adaptive_resolution.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/backend/gl/quality_options.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "platform/device/quality_service.h"

namespace {

// The render scale after two windows of slow frames in run(), and the preset's own scale.
struct Scales {
    float after = 0, preset = 0;
};

Scales slowFrames(bool testClock, bool adaptiveKey) {
    rh::DesktopOptions options;
    options.width = 320;
    options.height = 180;
    options.liveInput = false;
    options.liveServices = false;
    options.swapInterval = 0;
    options.testClock = testClock;
    std::string error;
    std::unique_ptr<rh::DesktopPlatform> desktop = rh::DesktopPlatform::open(options, error);
    EXPECT_NE(desktop, nullptr) << error;
    if (!desktop) return {};
    rh::Engine engine;
    engine.setStore(std::make_unique<rh::MemoryStore>());
    if (!adaptiveKey) engine.store().setInt(rh::gl::kAdaptiveResolutionKey, 0);
    desktop->install(engine);
    // The top preset, which has room to step down in.
    auto* quality = engine.service<rh::QualityService>();
    quality->setQualityLevel(quality->qualityLevelCount() - 1, false);
    engine.loadSceneNow(engine.registerScene("Empty", [](rh::Scene&) {}));
    desktop->run(engine, [](rh::Engine& e) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return e.frameCount() < 2 * rh::gl::AdaptiveResolution::kWindow + 2;
    });
    Scales s;
    s.after = desktop->renderer().options().renderScale;
    s.preset = rh::gl::rendererOptionsFor(quality->qualityLevel(), quality->qualityLevelCount(), quality->antiAliasing())
                   .renderScale;
    return s;
}

TEST(AdaptiveResolutionWindowTest, SlowFramesStepTheSceneDownOnRealTimeOnly) {
    const Scales real = slowFrames(false, true);
    EXPECT_LT(real.after, real.preset) << "real time, over budget: a step down";
    const Scales test = slowFrames(true, true);
    EXPECT_FLOAT_EQ(test.after, test.preset) << "the test clock keeps the preset's scale";
    const Scales off = slowFrames(false, false);
    EXPECT_FLOAT_EQ(off.after, off.preset) << "turned off by the stored key";
}

}  // namespace
