// The desktop's vibration: one trace line per call, and a shake of the main camera that falls
// away to nothing within its short length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/camera_shake.h"
#include "platform/backend/desktop/desktop_app_info.h"
#include "platform/backend/desktop/desktop_vibration.h"
#include "platform/core/engine.h"

namespace {

using rh::desktop::CameraShake;
using rh::desktop::ShakeOffset;

float size(const ShakeOffset& o) {
    return std::max(rh::length(o.position) / CameraShake::kPositionAmplitude,
                    rh::length(o.eulerDegrees) / CameraShake::kAngleAmplitude);
}

// The largest offset, relative to the amplitudes, over [from, to) sampled at 1 ms.
float peak(const CameraShake& shake, double from, double to) {
    float m = 0;
    for (double t = from; t < to; t += 0.001) m = std::max(m, size(shake.at(t)));
    return m;
}

TEST(CameraShake, FallsAwayToNothingWithinItsLength) {
    CameraShake shake;
    const double t0 = 10;
    EXPECT_EQ(size(shake.at(t0)), 0) << "nothing before a vibration";
    shake.start(t0);
    EXPECT_TRUE(shake.active(t0));

    // Felt at once, never past its amplitudes, and weaker in each third of its length.
    const double third = CameraShake::kDuration / 3;
    const float first = peak(shake, t0, t0 + third), second = peak(shake, t0 + third, t0 + 2 * third),
                last = peak(shake, t0 + 2 * third, t0 + CameraShake::kDuration);
    EXPECT_GT(first, 0.5f);
    EXPECT_LE(first, std::sqrt(3.0f));
    EXPECT_LT(second, first * 0.7f);
    EXPECT_LT(last, second * 0.6f);
    EXPECT_LT(size(shake.at(t0 + CameraShake::kDuration - 1e-4)), 1e-3f) << "no jump at the end";

    for (double after : {CameraShake::kDuration, CameraShake::kDuration + 0.5, 100.0}) {
        EXPECT_FALSE(shake.active(t0 + after)) << after;
        EXPECT_EQ(size(shake.at(t0 + after)), 0) << after;
    }
    EXPECT_EQ(size(shake.at(t0 - 0.01)), 0) << "a clock before the start shakes nothing";

    // A second vibration late in the first starts over at full strength.
    shake.start(t0 + 0.25);
    EXPECT_GT(peak(shake, t0 + 0.25, t0 + 0.25 + third), 0.5f);
    EXPECT_TRUE(shake.active(t0 + 0.5));
}

TEST(CameraShake, MovesOnlyTheFirstScreenView) {
    rh::RenderSnapshot s;
    rh::CameraView preview, world, weapon;
    preview.target = 3;
    world.pose.position = {1, 2, 3};
    world.pose.rotation = rh::fromEuler(0, 90, 0);
    weapon.depth = 1;
    s.cameras = {preview, world, weapon};
    ShakeOffset o;
    o.position = {0.004f, 0, 0};
    o.eulerDegrees = {0.5f, 0, 0};
    ASSERT_TRUE(rh::desktop::shakeMainCamera(s, o));

    EXPECT_EQ(s.cameras[0].pose.position, preview.pose.position);
    EXPECT_EQ(s.cameras[2].pose.position, weapon.pose.position);
    EXPECT_EQ(s.cameras[2].pose.rotation, weapon.pose.rotation);
    // The offset is in the camera's own axes: turned 90 degrees, its right is the world's -z.
    EXPECT_NEAR(s.cameras[1].pose.position.x, 1, 1e-6f);
    EXPECT_NEAR(s.cameras[1].pose.position.z, 3 - 0.004f, 1e-6f);
    EXPECT_NEAR(rh::angle(s.cameras[1].pose.rotation, world.pose.rotation), 0.5f, 1e-2f);

    rh::RenderSnapshot offscreenOnly;
    offscreenOnly.cameras = {preview};
    EXPECT_FALSE(rh::desktop::shakeMainCamera(offscreenOnly, o));
}

TEST(DesktopVibration, TracesEachCallOnceAndShakesFromTheEngineClock) {
    rh::Engine engine;
    rh::desktop::DesktopVibration vibration(engine);
    engine.frame(0.5);
    EXPECT_FALSE(vibration.shake().active(engine.realTime()));
    vibration.vibrate();
    EXPECT_EQ(engine.trace().lines(), std::vector<std::string>{"device.vibrate()"});
    EXPECT_TRUE(vibration.shake().active(engine.realTime()));
    engine.frame(0.2);
    EXPECT_TRUE(vibration.shake().active(engine.realTime()));
    engine.frame(0.2);
    EXPECT_FALSE(vibration.shake().active(engine.realTime()));
    EXPECT_EQ(engine.trace().countPrefix("device.vibrate"), 1);
}

TEST(DesktopAppInfo, NamesTheDesktopPlatform) {
    rh::desktop::DesktopAppInfo info;
    EXPECT_EQ(info.platform(), "Linux");
    EXPECT_EQ(info.productName(), "Reef Hunt");
    EXPECT_EQ(info.identifier(), "com.reefhunt.game");
}

}  // namespace
