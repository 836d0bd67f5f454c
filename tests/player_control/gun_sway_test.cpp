/*
 * Checks the weapon sway computed by GunSway on a prebuilt player rig. Each test sets inputs on
 * the rig's parts, calls the sway's fixed update directly, then reads back its fields, the side
 * offset passed to the sights and the rotation of the sway root. The clock stands at 10 s unless a
 * test sets it again, so results depend on the number of steps taken.
 */
#include <cmath>

#include "player_control/player_rig_fixture.h"

namespace rh::test {
namespace {

class GunSwayTest : public PlayerRigFixture {
protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        buildRig();
        g = rig.sway;
        // Puts the last move 110 s before the test clock, so the hold that follows a view change
        // is not active unless a test asks for it.
        rig.L->playerMovedTime = -100;
        rig.L->setEnabled(false);  // the test turns the camera by hand
        setTime(10.0);
    }
    void step() { g->fixedUpdate(); }
    GunSway* g = nullptr;
};

TEST_F(GunSwayTest, TurningAtNinetyDegreesPerSecond) {
    const float dt = 0.02f;
    float yaw = 0;
    // Yaw advances after the step, so the first step sees no turn and the tenth sees 16.2 degrees.
    for (int i = 0; i < 10; ++i) {
        rig.camera->transform().setEulerAngles({0, yaw, 0});
        step();
        yaw += 90 * dt;
    }
    EXPECT_NEAR(g->localSide, -0.0135f, 2e-4f);
    EXPECT_NEAR(rig.sights->side, -0.0135f, 2e-4f);
    EXPECT_FLOAT_EQ(g->swingAmt, 0.035f);
}

TEST_F(GunSwayTest, OffsetsHoldRightAfterAViewChangeAndClampToTheGain) {
    g->localSide = 1;
    // 0.1 s before the clock: recent enough that localSide keeps its 1, while the sights get it
    // clamped to the gain.
    rig.L->playerMovedTime = 9.9;
    step();
    EXPECT_EQ(g->localSide, 1.0f);
    EXPECT_FLOAT_EQ(rig.sights->side, 0.035f);
    g->swayAmount = 0;
    step();
    EXPECT_EQ(rig.sights->side, 0.0f);
}

TEST_F(GunSwayTest, DeadzoneAimingUsesTheLookInput) {
    g->dzAiming = true;
    rig.in->lookX = 10;
    step();
    EXPECT_FLOAT_EQ(g->localSide, -0.02f);
    EXPECT_FLOAT_EQ(rig.sights->side, -0.02f);
}

TEST_F(GunSwayTest, ZoomHalvesTheSway) {
    rig.P->zoomed = true;
    rig.G->swayAmountZoomed = 2;
    step();
    EXPECT_FLOAT_EQ(g->swayVal, 0.5f);
    EXPECT_FLOAT_EQ(g->swingAmt, 0.5f * 0.025f * 2);
    // Reloading drops the zoomed gain but keeps the halving: 0.0175 instead of 0.025.
    rig.sights->reloading = true;
    step();
    EXPECT_FLOAT_EQ(g->swingAmt, 0.5f * 0.035f);
}

TEST_F(GunSwayTest, FrozenTimeOnlyUpdatesSwayVal) {
    g->localSide = 0.01f;
    rig.P->zoomed = true;
    setTime(10.0, 0.02f, 0.02f, 0);
    const Quat before = rig.swayRoot->transform().localRotation();
    step();
    EXPECT_FLOAT_EQ(g->swayVal, 0.5f);
    EXPECT_EQ(g->localSide, 0.01f);
    EXPECT_EQ(g->swingAmt, 0.035f);
    EXPECT_EQ(rig.swayRoot->transform().localRotation(), before);
}

TEST_F(GunSwayTest, YawBobGainSwingsToTheRunningBound) {
    engine.setFixedDeltaTime(1.0f / 60.0f);
    setTime(10.0, 1.0f / 60.0f, 1.0f / 60.0f);
    for (int i = 0; i < 40; ++i) step();  // walking: down to -16
    ASSERT_NEAR(g->gunBobYaw, -16.0f, 1.0f);
    EXPECT_FLOAT_EQ(g->gunBobRoll, 10.0f);  // never moves toward a bound from below
    // The check above allows a degree either way; an exact start makes the count exact, 28 degrees
    // at about one per step.
    g->gunBobYaw = -16;
    rig.W->canRun = true;
    int steps = 0;
    while (g->gunBobYaw < 12 && steps < 100) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 28);
}

TEST_F(GunSwayTest, OrientationAddsBobRollKickAndLean) {
    rig.camera->transform().setEulerAngles({5, 30, 0});
    rig.H->dampOrg = 0.1f;
    rig.W->leanPos = 0.5f;
    step();
    const Vec3 e = g->tempEulerAngles;
    EXPECT_NEAR(e.x, 5.0f, 1e-3f);
    EXPECT_NEAR(e.y, 30.0f + 0.1f * g->gunBobYaw, 1e-3f);
    EXPECT_NEAR(e.z, -0.1f * g->gunBobRoll - 5.0f, 1e-3f);
    const Quat world = rig.swayRoot->transform().rotation();
    const Quat want = fromEuler(e);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(dot(world, want)), 1.0f, 1e-5f);
}

// The sway root hangs under the view: whichever way the player looks, the weapon keeps the
// view's heading, so it stays in front of the eye and in the frame.
TEST_F(GunSwayTest, WeaponKeepsTheViewHeadingAtEveryPitchAndYaw) {
    // Removes the bob yaw, which is scaled by this value and would turn the weapon off the view.
    rig.H->dampOrg = 0;
    const Vec3 views[] = {{0, 0, 0}, {80, 0, 0}, {-80, 0, 0}, {45, 0, 0}, {0, 90, 0},
                          {0, 200, 0}, {60, 135, 0}, {-70, -100, 0}};
    for (const Vec3& v : views) {
        rig.camera->transform().setEulerAngles(v);
        step();
        const Vec3 ahead =
            inverse(rig.camera->transform().rotation()) * rig.swayRoot->transform().forward();
        // In view space z is the cosine of the angle off the view axis, so 0.999 allows about 2.6
        // degrees.
        EXPECT_GT(ahead.z, 0.999f) << "pitch " << v.x << " yaw " << v.y;
    }
}

}  // namespace
}  // namespace rh::test
