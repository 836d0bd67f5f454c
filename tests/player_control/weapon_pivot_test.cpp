/*
 * Checks the weapon pivot one fixed step at a time. Each test writes the fields the pivot reads on
 * the input, weapon, walker, player and look components, calls the step by hand and reads the
 * result from the pivot or from the components it writes to. No engine frame runs in between, so
 * inputs keep their values and the pivot's own state carries over from one step to the next.
 */
#include "player_control/player_rig_fixture.h"

namespace rh::test {
namespace {

class WeaponPivotTest : public PlayerRigFixture {
protected:
    // The scene has to be built first, since the pivot and weapon pointers come from it. The time
    // is set last because the frame inside buildRig moves the clock. A recoveryTime of -10 lies
    // long before the test time of 10, so no weapon recovery is pending.
    void SetUp() override {
        PlayerRigFixture::SetUp();
        buildRig();
        p = rig.pivot;
        rig.G->recoveryTime = -10;
        setTime(10.0);
    }
    void step() { p->fixedUpdate(); }
    WeaponPivot* p = nullptr;
};

// The rig builder hands the pivot nothing but its pivot point; the references checked here are the
// ones its own set-up must find.
TEST_F(WeaponPivotTest, SetUpFollowsTheSceneLayout) {
    EXPECT_EQ(p->GunSwayComponent.get(), rig.sway);
    EXPECT_EQ(p->KitMouseLookComponent.get(), rig.L);
    EXPECT_EQ(p->playerObj.get(), rig.player);
    EXPECT_EQ(p->IronsightsComponent.get(), rig.sights);
    EXPECT_EQ(p->KitWeaponSetComponent.get(), rig.S);
    EXPECT_EQ(p->childTransform.get(), rig.pivotPitch);
    EXPECT_EQ(p->swayAmt, 1.0f);
}

// A press made at time scale 0 isn't used up: the same held flag switches the mode on in the first
// step with time running.
TEST_F(WeaponPivotTest, FrozenTimeIgnoresEvenTheToggle) {
    rig.in->deadzonePress = true;
    setTime(10.0, 0.02f, 0.02f, 0);
    step();
    EXPECT_FALSE(p->deadzoneLooking);
    EXPECT_EQ(p->KitWeaponComponent.get(), rig.G);  // the weapon lookup still runs
    setTime(10.0);
    step();
    EXPECT_TRUE(p->deadzoneLooking);
    rig.in->deadzonePress = false;
}

TEST_F(WeaponPivotTest, ToggleIsIgnoredWhileZoomed) {
    rig.P->zoomed = true;
    rig.in->deadzonePress = true;
    step();
    EXPECT_FALSE(p->deadzoneLooking);
}

TEST_F(WeaponPivotTest, BoxClampAndEdgeTurn) {
    p->deadzoneLooking = true;
    rig.G->horizontalDZ = 10;
    // 8 + 5 would be 13, past the limit of 10, so x is cut to the remaining 2 and the sum stops at
    // 10.
    p->sumX = 8;
    p->horizontalSpeed = 5;  // lookX 1 -> x = 5
    rig.in->lookX = 1;
    p->angleDiff = 0;
    rig.L->rotationX = 0;
    rig.L->sensitivityAmt = 2;
    step();
    EXPECT_FLOAT_EQ(p->x, 2.0f);
    EXPECT_FLOAT_EQ(p->sumX, 10.0f);
    // The yawed part now sits at the right edge of its box (angleDiff about 2 degrees < 5), so
    // the view has not turned yet; push it past the edge and it does.
    EXPECT_FLOAT_EQ(rig.L->rotationX, 0.0f);
    // At 6 degrees the part is past the edge of 5, and the look turns by 2, matching lookX 1 at
    // sensitivityAmt 2.
    rig.pivotYaw->transform().setLocalEulerAngles({0, 6, 0});
    step();
    EXPECT_GT(p->angleDiff, 5.0f);
    EXPECT_FLOAT_EQ(rig.L->rotationX, 2.0f);
    EXPECT_FLOAT_EQ(rig.L->horizontalDelta, 2.0f);
    // Exactly on the limit is left alone.
    p->sumX = 5;
    // 5 + 5 lands on 10 exactly, so x keeps its full 5.
    step();
    EXPECT_FLOAT_EQ(p->x, 5.0f);
    EXPECT_FLOAT_EQ(p->sumX, 10.0f);
}

TEST_F(WeaponPivotTest, AnglesFoldAtHalfTurn) {
    // Pitch is reported in [0, 90] and [270, 360); yaw over the full turn.
    struct Case {
        float yaw, pitch, neutralYaw, neutralPitch, parentYaw;
    };
    // The neutral angles are the way back to zero: yaw 10 gives -10, yaw 350 gives 10, and 180
    // stays 180. cameraParentYaw is the signed pitch, so 300 becomes -60 and 80 stays 80.
    const Case cases[] = {{180, 0, 180, 0, 0}, {10, 300, -10, 60, -60}, {350, 80, 10, -80, 80}};
    for (const Case& c : cases) {
        rig.pivotYaw->transform().setLocalEulerAngles({0, c.yaw, 0});
        rig.pivotPitch->transform().setLocalEulerAngles({c.pitch, 0, 0});
        p->sumX = p->sumY = 0;
        step();
        EXPECT_NEAR(p->rotateAmtNeutral.y, c.neutralYaw, 1e-3f) << c.yaw;
        EXPECT_NEAR(p->rotateAmtNeutral.x, c.neutralPitch, 1e-3f) << c.pitch;
        EXPECT_NEAR(p->cameraParentYaw, c.parentYaw, 1e-3f) << c.pitch;
    }
}

// dzSprintState remembers that the mode was on before the sprint. Time 10.0 is still too early to
// restore it and 10.01 is enough, after which the flag is cleared.
TEST_F(WeaponPivotTest, SprintSuspendsAndResumesAfterRecovery) {
    p->deadzoneLooking = true;
    rig.W->sprintActive = true;
    step();
    EXPECT_FALSE(p->deadzoneLooking);
    EXPECT_TRUE(p->dzSprintState);
    rig.W->sprintActive = false;
    rig.G->recoveryTime = 9.8f;
    rig.G->recoveryTimeAmt = 0.1f;  // resumes once t > 10.0
    step();
    EXPECT_FALSE(p->deadzoneLooking);
    setTime(10.01);
    step();
    EXPECT_TRUE(p->deadzoneLooking);
    EXPECT_FALSE(p->dzSprintState);
}

// The limit is strict: a zoomFOV of 15 keeps the mode off and 15.5 lets it on. The reticle is
// hidden by the toggle itself, before any step.
TEST_F(WeaponPivotTest, DeadzoneZoomingNeedsAWideZoom) {
    p->ToggleDeadzoneZooming();
    EXPECT_TRUE(p->deadzoneZooming);
    EXPECT_EQ(rig.P->reticleColor.a, 0.0f);
    rig.P->zoomed = true;
    rig.G->zoomFOV = 15;
    step();
    EXPECT_FALSE(p->deadzoneLooking);
    EXPECT_FALSE(rig.sights->dzAiming);
    rig.G->zoomFOV = 15.5f;
    step();
    EXPECT_TRUE(p->deadzoneLooking);
    EXPECT_TRUE(rig.sights->dzAiming);
    EXPECT_TRUE(rig.P->dzAiming);
}

// Zooming gives the gun its sway back although the leading mode is still selected.
TEST_F(WeaponPivotTest, SwayLeadingSwitchesTheGunSwayOff) {
    p->ToggleSwayLeadingMode();
    step();
    EXPECT_EQ(rig.sway->swayAmount, 0.0f);
    EXPECT_TRUE(rig.P->raycastCrosshair);
    rig.P->zoomed = true;
    step();
    EXPECT_EQ(rig.sway->swayAmount, 1.0f);
}

// With zooming and looking both on, 0.75 replaces the weapon's 1.3.
TEST_F(WeaponPivotTest, PlayAnimRewindsAtTheWeaponSpeed) {
    rig.G->pivotBobSpeed = 1.3f;
    p->fixedUpdate();
    p->PlayAnim();
    EXPECT_TRUE(rig.pivotAnim->isPlaying("WeaponPivotVert"));
    EXPECT_FLOAT_EQ(rig.pivotAnim->state("WeaponPivotVert")->speed, 1.3f);
    p->deadzoneZooming = p->deadzoneLooking = true;
    p->PlayAnim();
    EXPECT_FLOAT_EQ(rig.pivotAnim->state("WeaponPivotVert")->speed, 0.75f);
}

// Three steps with the same missing reference must log one message, or a broken scene would flood
// the log at the fixed rate.
TEST_F(WeaponPivotTest, MissingFirstChildLogsOnceAndHolds) {
    p->childTransform.reset();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(loggedCount("WeaponPivot: a rig reference (player, walker, weapon, look, input, gun "
                          "sway or first child) is missing, the pivot holds still"),
              1);
}

}  // namespace
}  // namespace rh::test
