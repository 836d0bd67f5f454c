/*
 * Steps the aiming component against a built weapon rig and checks the pose, field of view, bob
 * amounts, sounds and zoom state that come out. Tests set the state of the player, walker, weapon
 * and weapon set, call step() for one fixed update, and read both the component and the neighbours
 * it writes to. The aim decision tests start from a setup in which aiming is allowed, then break
 * one condition at a time. Several tests plant an unlikely value first, so that an untouched field
 * can be told from a rewritten one.
 */
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "player_control/player_rig_fixture.h"

namespace rh::test {
namespace {

class IronsightsTest : public PlayerRigFixture {
protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        buildRig();
        s = rig.sights;
        // Keeps the snap after a view change out of tests that do not ask for it.
        rig.L->playerMovedTime = -100;
        setTime(10.0);
    }
    void step() { s->fixedUpdate(); }
    AudioSource* source() { return s->aSource.get(); }

    Ironsights* s = nullptr;
};

TEST_F(IronsightsTest, SetUpResolvesTheRigAndAddsAFlatSource) {
    EXPECT_EQ(s->KitWalkerComponent.get(), rig.W);
    EXPECT_EQ(s->KitMouseLookComponent.get(), rig.L);
    EXPECT_EQ(s->KitWeaponSetComponent.get(), rig.S);
    EXPECT_EQ(s->WeaponPivotComponent.get(), rig.pivot);
    EXPECT_EQ(s->InputComponent.get(), rig.in);
    ASSERT_NE(source(), nullptr);
    EXPECT_EQ(source()->spatialBlend, 0.0f);
    EXPECT_FALSE(source()->playOnAwake);
}

// The new gun is added to the weapon set's list and selected as entry 2, while the rig's own gun
// is entry 1. One step must replace the weapon component and both object references together, or
// the pose would mix two guns.
TEST_F(IronsightsTest, FollowsTheWeaponSetToTheGunNowHeld) {
    GameObject& second = engine.createObject("SecondGun", rig.gun->parent());
    auto& other = second.addComponent<KitWeapon>();
    rig.S->weapons.push_back(Handle<GameObject>(&second));
    rig.S->selectWeapon(2);
    step();
    EXPECT_EQ(s->KitWeaponComponent.get(), &other);
    EXPECT_EQ(s->gun.get(), &second);
    EXPECT_EQ(s->gunObj.get(), &second);
    rig.S->selectWeapon(1);
    step();
    EXPECT_EQ(s->KitWeaponComponent.get(), rig.G);
}

// A time scale or either step length of 0.00001 or less counts as paused. The target of 0.3 and
// the planted 7 would both show an update that slipped through, and the last step proves the same
// setup moves once time runs.
TEST_F(IronsightsTest, PausedTimeFreezesEverything) {
    s->nextPosX = 0.3f;
    rig.V->bobbingAmount = 7;
    for (float ts : {0.0f, 0.0000001f, 0.00001f}) {
        setTime(10.0, 0.02f, 0.02f, ts);
        step();
        EXPECT_EQ(s->newPosX, 0.0f) << ts;
        EXPECT_EQ(rig.V->bobbingAmount, 7.0f) << ts;
    }
    setTime(10.0, 0.00001f, 0.02f);
    step();
    EXPECT_EQ(s->newPosX, 0.0f);
    setTime(10.0, 0.02f, 0.00001f);
    step();
    EXPECT_EQ(s->newPosX, 0.0f);
    setTime(10.0);
    step();
    EXPECT_NE(s->newPosX, 0.0f);
}

// With the time at 10, a change at 9.95 is 0.05 s old and the position jumps straight to 0.3. At
// 9.85 it is 0.15 s old, so one step covers only part of the way.
TEST_F(IronsightsTest, SnapsInsteadOfGlidingRightAfterAViewChange) {
    s->nextPosX = 0.3f;
    s->yDampSpeed = 0.18f;
    rig.L->playerMovedTime = 9.95;  // 0.05 s ago, standing still
    step();
    EXPECT_EQ(s->newPosX, 0.3f);
    s->newPosX = 0;
    s->nextPosX = 0.3f;
    rig.L->playerMovedTime = 9.85;  // long enough ago: glide
    step();
    EXPECT_GT(s->newPosX, 0.0f);
    EXPECT_LT(s->newPosX, 0.3f);
}

TEST_F(IronsightsTest, StanceThresholds) {
    auto& W = *rig.W;
    W.moving = true;
    W.sprintActive = true;
    W.proneRisen = true;
    W.standingCamHeight = 1.0f;
    struct Case {
        float fallingDistance, midPos;
        bool sprintPose;
    };
    // fallingDistance 0.75 rules the sprint pose out; midPos equal to standing counts.
    const Case cases[] = {{0.74f, 1.0f, true}, {0.75f, 1.0f, false}, {0.0f, 0.999f, false}};
    for (const Case& c : cases) {
        W.fallingDistance = c.fallingDistance;
        W.midPos = c.midPos;
        // Cleared for each case so that the value read after the step was written by that step:
        // 128 in the sprint pose, 216 outside it.
        s->sprintBob = 0;
        step();
        EXPECT_EQ(s->sprintBob, c.sprintPose ? 128.0f : 216.0f)
            << c.fallingDistance << " " << c.midPos;
    }
    // Low stance starts strictly below 0.85 of standing height.
    W.sprintActive = false;
    // Standing height is 1 here, so the limit is 0.85 itself. Landing on it keeps the upright
    // offsets, and 0.849 switches to the low ones.
    W.midPos = 0.85f;
    step();
    EXPECT_FLOAT_EQ(s->bobMove, -0.008f);
    EXPECT_FLOAT_EQ(s->sideMove, 0.0f);
    W.midPos = 0.849f;
    step();
    EXPECT_FLOAT_EQ(s->bobMove, -0.01f);
    EXPECT_FLOAT_EQ(s->sideMove, -0.0125f);
}

// A wave of exactly 0 gives -1, and both a negative and a positive wave give 1, so the sign of the
// wave is not carried over.
TEST_F(IronsightsTest, BobSignOnlyRestsAtExactlyZero) {
    for (auto [wave, dir] : {std::pair{0.0f, -1.0f}, {-0.3f, 1.0f}, {0.2f, 1.0f}}) {
        rig.H->waveslice = wave;
        step();
        EXPECT_EQ(s->bobDir, dir) << wave;
    }
}

TEST_F(IronsightsTest, PathChangeHandsOverTheOtherAxisAccumulator) {
    // Walking settles GBamt on the vertical amount, HBamt on the horizontal one.
    rig.W->moving = true;
    rig.W->inputY = 1;
    // 200 steps of 0.02 s are 4 s, long enough for both amounts to reach their walking targets.
    // The sprint step below then starts from known values.
    for (int i = 0; i < 200; ++i) step();
    ASSERT_FLOAT_EQ(s->GBamt, s->WalkVerticalBobAmount);
    ASSERT_FLOAT_EQ(s->HBamt, s->WalkHorizontalBobAmount);
    EXPECT_FLOAT_EQ(rig.V->bobbingAmount, 100 * 0.02f * s->WalkVerticalBobAmount);
    // First sprint-bob step: each accumulator steps on from the other axis's amount.
    rig.W->sprintActive = true;
    rig.W->proneRisen = true;
    // Walking feeds GBamt to the vertical bob, but sprinting feeds it to the horizontal one, and
    // HBamt the other way round. Neither is reset at the switch: GBamt goes from 0.11 to 0.12 and
    // HBamt from 0.05 to 0.06, so the vertical bob gets 2 * 0.06 = 0.12.
    step();
    const float sdt = 0.02f;
    EXPECT_FLOAT_EQ(s->GBamt, s->WalkVerticalBobAmount + 0.5f * sdt);  // toward 0.135 from 0.11
    EXPECT_FLOAT_EQ(s->HBamt, s->WalkHorizontalBobAmount + 0.5f * sdt);  // toward 0.16 from 0.05
    EXPECT_FLOAT_EQ(rig.V->bobbingAmount, 100 * sdt * s->HBamt);
    EXPECT_FLOAT_EQ(rig.H->bobbingAmount, 100 * sdt * s->GBamt);
    EXPECT_EQ(rig.V->bobbingSpeed, 19.0f);
    EXPECT_EQ(rig.H->bobbingSpeed, 9.5f);
}

// The weapon is ready at 1 + 0.5 = 1.5 s and its reload ends at 2 + 0.5 = 2.5 s. The inherited
// time of 10 is past both, so aiming is allowed until a test changes something.
class AimDecisionTest : public IronsightsTest {
protected:
    void SetUp() override {
        IronsightsTest::SetUp();
        rig.P->zoomed = true;
        rig.S->switchTime = 1;
        rig.G->readyTime = 0.5f;
        rig.G->reloadLastStartTime = 2;
        rig.G->reloadLastTime = 0.5f;
        rig.G->zoomFOV = 40;
    }
    // The walker's zoomSpeed flag serves as the answer, since the step sets it when the zoom state
    // is entered.
    bool aims() {
        step();
        return rig.W->zoomSpeed;
    }
};

// The limits are strict: hit points must be above 1, and the time must be past both the ready time
// and the reload end. The clock then stays at 2.50001 for the rest of the test, which the fire
// rate check relies on.
TEST_F(AimDecisionTest, Boundaries) {
    EXPECT_TRUE(aims());
    EXPECT_EQ(s->nextFov, 40.0f);
    rig.P->hitPoints = 1;
    EXPECT_FALSE(aims());
    EXPECT_EQ(s->nextFov, 75.0f);
    rig.P->hitPoints = 1.5f;
    EXPECT_TRUE(aims());

    setTime(1.5);  // exactly switchTime + readyTime
    EXPECT_FALSE(aims());
    setTime(2.5);  // exactly reloadLastStartTime + reloadLastTime
    EXPECT_FALSE(aims());
    setTime(2.50001);
    EXPECT_TRUE(aims());

    rig.gunAnim->play("RifleSprinting");
    // Sprint animation progress of 0.35 or more keeps the gun at the hip, and anything below lets
    // it aim.
    rig.gunAnim->state("RifleSprinting")->setNormalizedTime(0.35f);
    EXPECT_FALSE(aims());
    rig.gunAnim->state("RifleSprinting")->setNormalizedTime(0.34f);
    EXPECT_TRUE(aims());

    rig.S->currentWeapon = 0;
    EXPECT_FALSE(aims());
    rig.S->currentWeapon = 1;
    s->reloading = true;
    EXPECT_FALSE(aims());
    s->reloading = false;

    // A blocking weapon that fired less than fireRate ago stays at the hip...
    rig.G->zoomIsBlock = true;
    rig.G->fireRate = 0.5f;
    // The shot at 2.25 blocks aiming until 2.25 + 0.5 = 2.75, and the clock stands at 2.50001.
    rig.G->shootStartTime = 2.25f;
    EXPECT_FALSE(aims());
    rig.G->shootFromBlock = true;
    EXPECT_TRUE(aims());
    // ...and leaves the sensitivity alone while blocking.
    rig.L->sensitivityAmt = 123;
    aims();
    EXPECT_EQ(rig.L->sensitivityAmt, 123.0f);
}

// The pose, the narrowed view and the sights sound all come with the backstab, but the zoom flag
// and the mouse sensitivity stay as they were. The planted 9 shows that the sensitivity was not
// rewritten.
TEST_F(AimDecisionTest, BackstabWithoutZoomTakesThePoseButNotTheZoomState) {
    rig.P->zoomed = false;
    rig.P->canBackstab = true;
    rig.G->weaponBackstabZPosition = 0.4f;
    rig.L->sensitivityAmt = 9;
    EXPECT_FALSE(aims());  // zoomSpeed untouched
    EXPECT_EQ(s->nextFov, 40.0f);
    EXPECT_FLOAT_EQ(s->nextPosZ, 0.4f);
    EXPECT_EQ(rig.L->sensitivityAmt, 9.0f);
    EXPECT_EQ(source()->playCount(), 1);
}

// zoomSfxState is false while a lowering sound is still owed. A melee swing delay above 0
// postpones that sound without cancelling it, so the count stays at 1 until the delay returns to 0
// and then becomes 2.
TEST_F(AimDecisionTest, SightsSoundsCycleAndMeleeWeaponsDeferIt) {
    AudioSource* src = source();
    aims();
    EXPECT_EQ(src->playCount(), 1);
    EXPECT_EQ(src->lastPlayed(), s->sightsUpSnd.get());
    aims();
    EXPECT_EQ(src->playCount(), 1);  // up only once per aim
    // Switch to a melee weapon while aiming, then lower it: no sound, still down-due.
    rig.G->meleeSwingDelay = 0.3f;
    rig.P->zoomed = false;
    aims();
    aims();
    EXPECT_EQ(src->playCount(), 1);
    EXPECT_FALSE(s->zoomSfxState);
    rig.G->meleeSwingDelay = 0;
    aims();
    EXPECT_EQ(src->playCount(), 2);
    EXPECT_EQ(src->lastPlayed(), s->sightsDownSnd.get());
    EXPECT_TRUE(s->zoomSfxState);
    // Deadzone aiming narrows the view but plays nothing.
    s->dzAiming = true;
    rig.P->zoomed = true;
    rig.G->zoomFOVDz = 60;
    aims();
    EXPECT_EQ(src->playCount(), 2);
    EXPECT_EQ(s->nextFov, 60.0f);
}

// Hold mode gives no delay and toggle mode a very long one, with 0.4 when both are allowed. The
// mode is changed on a running rig, so the delay has to follow it without a new setup.
TEST_F(IronsightsTest, ZoomModeGivesTheKitPlayerItsZoomDelay) {
    struct Case {
        Ironsights::zoomType mode;
        float delay;
    };
    for (const Case& c : {Case{Ironsights::hold, 0.0f}, Case{Ironsights::toggle, 999.0f},
                          Case{Ironsights::both, 0.4f}}) {
        s->zoomMode = c.mode;
        frames(1);
        EXPECT_FLOAT_EQ(rig.P->zoomDelay(), c.delay) << int(c.mode);
    }
}

// The weapon camera copies the main view minus 20 before the main camera moves towards 75.
// Swapping the two would make the first value larger than 40.
TEST_F(IronsightsTest, WeaponCameraLagsTheMainCameraByOneStep) {
    GameObject& weapCamObj = engine.createObject("WeaponCamera");
    Camera& weapCam = weapCamObj.addComponent<Camera>();
    s->WeapCameraObj = &weapCam;
    rig.cam->fieldOfView = 60;
    s->nextFov = 75;
    step();
    EXPECT_EQ(weapCam.fieldOfView, 40.0f);  // 60 - 20 from before this step's change
    EXPECT_GT(rig.cam->fieldOfView, 60.0f);
}

// The position still moves towards 0.3, so only the animation part is skipped. Three steps leave a
// single log line, which keeps a missing player from filling the log.
TEST_F(IronsightsTest, MissingAnimationPlayerSkipsOnlyThatStepWithOneLine) {
    engine.destroy(*rig.gunAnim);
    frames(1);
    s->nextPosX = 0.3f;
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(loggedCount("Ironsights: the held weapon has no animation player"), 1);
    EXPECT_NE(s->newPosX, 0.0f);
}

}  // namespace
}  // namespace rh::test
