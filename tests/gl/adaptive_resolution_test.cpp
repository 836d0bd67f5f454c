#include "platform/backend/gl/adaptive_resolution.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/gl/quality_options.h"

namespace {

using rh::gl::AdaptiveResolution;
using rh::gl::ScaleRange;

constexpr int kWindow = AdaptiveResolution::kWindow;
constexpr double kBudget = 1.0 / 60.0;

// Feeds `windows` windows of frames that each take `seconds`; the scale after each window.
std::vector<float> feed(AdaptiveResolution& a, double seconds, int windows) {
    std::vector<float> scales;
    for (int w = 0; w < windows; ++w) {
        for (int f = 0; f < kWindow; ++f) a.frame(seconds);
        scales.push_back(a.scale());
    }
    return scales;
}

AdaptiveResolution ranged(ScaleRange range) {
    AdaptiveResolution a;
    a.setRange(range);
    return a;
}

TEST(AdaptiveResolution, SlowFramesStepTheScaleDownToTheFloorAndFastOnesBackUpToTheCeiling) {
    AdaptiveResolution a = ranged({0.75f, 1, 1});
    EXPECT_FLOAT_EQ(a.scale(), 1);
    // 25 ms frames: one step per window, the last one short and landing on the floor.
    const std::vector<float> down = feed(a, 0.025, 4);
    EXPECT_NEAR(down[0], 0.9f, 1e-6);
    EXPECT_NEAR(down[1], 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(down[2], 0.75f);
    EXPECT_FLOAT_EQ(down[3], 0.75f) << "never below the floor";
    // 8 ms frames: two windows with room for each step up.
    const std::vector<float> up = feed(a, 0.008, 6);
    EXPECT_FLOAT_EQ(up[0], 0.75f);
    EXPECT_NEAR(up[1], 0.85f, 1e-6);
    EXPECT_NEAR(up[3], 0.95f, 1e-6);
    EXPECT_FLOAT_EQ(up[5], 1) << "never above the ceiling";
}

TEST(AdaptiveResolution, OneSlowFrameOrAHitchInAWindowMovesNothing) {
    AdaptiveResolution a = ranged({0.5f, 1, 1});
    for (int w = 0; w < 20; ++w) {
        for (int f = 0; f < kWindow; ++f) EXPECT_FALSE(a.frame(f == 7 ? 2.0 : (f % 3 == 0 ? 0.020 : kBudget)));
    }
    EXPECT_FLOAT_EQ(a.scale(), 1);
    // Nor does a window that is only a little over, nor frames that are not times.
    feed(a, kBudget * 1.1, 20);
    EXPECT_FALSE(a.frame(-1));
    EXPECT_FLOAT_EQ(a.scale(), 1);
    // A vertical sync of every second refresh allows two display frames.
    a.setBudget(2 * kBudget);
    feed(a, 0.030, 4);
    EXPECT_FLOAT_EQ(a.scale(), 1);
    feed(a, 0.045, 1);
    EXPECT_NEAR(a.scale(), 0.9f, 1e-6);
}

TEST(AdaptiveResolution, UnderVerticalSyncACalmStretchTriesAStepUpAndWaitsLongerEachTimeItFails) {
    // Frames that are exactly the display's refresh show no room, so only a try finds out.
    AdaptiveResolution a = ranged({0.5f, 0.8f, 1});
    const int probe = AdaptiveResolution::Tuning{}.probeWindows;
    std::vector<float> calm = feed(a, kBudget, probe);
    EXPECT_FLOAT_EQ(calm[probe - 2], 0.8f);
    EXPECT_NEAR(calm[probe - 1], 0.9f, 1e-6) << "a try after " << probe << " calm windows";
    // The try does not fit: back down at once, and the next try waits twice as long.
    EXPECT_NEAR(feed(a, 1.0 / 30, 1)[0], 0.8f, 1e-6);
    calm = feed(a, kBudget, 2 * probe);
    EXPECT_FLOAT_EQ(calm[2 * probe - 2], 0.8f);
    EXPECT_NEAR(calm[2 * probe - 1], 0.9f, 1e-6);
    // This one fits: the scale stays, and the next try waits the usual time again.
    calm = feed(a, kBudget, probe);
    EXPECT_NEAR(calm[probe - 1], 1.0f, 1e-6);
}

TEST(AdaptiveResolution, ANewRangeStartsAtItsStartAndTheSameRangeAgainChangesNothing) {
    AdaptiveResolution a = ranged({0.5f, 1, 1});
    feed(a, 0.030, 2);
    EXPECT_NEAR(a.scale(), 0.8f, 1e-6);
    a.setRange({0.5f, 1, 1});
    EXPECT_NEAR(a.scale(), 0.8f, 1e-6) << "the same range keeps the scale reached";
    a.setRange({0.6f, 0.7f, 0.9f});
    EXPECT_FLOAT_EQ(a.scale(), 0.7f);
    // A start outside the range, and a broken one, are kept within it.
    a.setRange({0.6f, 2, 0.9f});
    EXPECT_FLOAT_EQ(a.scale(), 0.9f);
    a.setRange({NAN, NAN, NAN});
    EXPECT_FLOAT_EQ(a.scale(), 1);
    EXPECT_FLOAT_EQ(a.range().floor, 1);
}

TEST(AdaptiveResolution, EachPresetStepsDownWithinItsOwnRange) {
    using rh::gl::renderScaleFloorFor;
    using rh::gl::rendererOptionsFor;
    EXPECT_FLOAT_EQ(renderScaleFloorFor(5, 6), 0.75f);
    EXPECT_FLOAT_EQ(renderScaleFloorFor(0, 6), rendererOptionsFor(0, 6, 0).renderScale) << "the lowest is fixed";
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_LE(renderScaleFloorFor(level, 6), rendererOptionsFor(level, 6, 0).renderScale);
        EXPECT_GE(renderScaleFloorFor(level, 6), 0.5f);
    }
}

}  // namespace
