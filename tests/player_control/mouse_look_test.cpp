// The mouse through the whole rig, frame by frame as the engine runs it: the view turns by each
// frame's own movement (frames of 1/60 s, steps of 1/50 s, so some frames run no step), the
// player's scale and invert settings apply, and deadzone aiming hands the turn to the weapon.
#include "player_control/player_rig_fixture.h"

namespace rh::test {
namespace {

class MouseLookTest : public PlayerRigFixture {
protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        buildRig();
        MyGameConstants::buttons_Visible = true;
        frames(2);
    }
    // One frame with this much mouse movement (pixels, y up).
    void move(float dx, float dy) {
        engine.rawInput().mouseDelta = {dx, dy};
        frames(1);
        engine.rawInput().mouseDelta = {};
    }
    // Degrees the view turns for a pixel: the bindings' 0.1 times the look's sensitivity.
    float degreesPerPixel() const { return 0.1f * rig.L->sensitivityAmt; }
};

TEST_F(MouseLookTest, EachFrameTurnsByItsOwnMovementOnce) {
    const float moves[] = {10, 0, 0, 30, 5, 0, 20, 0, 7, 0, 0, 12, 3, 0};
    const float startYaw = rig.L->rotationX;
    const float startPitch = rig.L->rotationY;
    float sum = 0;
    for (float dx : moves) {
        move(dx, dx / 2);
        sum += dx;
    }
    frames(3);  // at rest the view stays where it is
    EXPECT_NEAR(rig.L->rotationX - startYaw, sum * degreesPerPixel(), 1e-3f);
    EXPECT_NEAR(rig.L->rotationY - startPitch, sum / 2 * degreesPerPixel(), 1e-3f);
}

TEST_F(MouseLookTest, ScaleAndInvertSettingsShapeTheTurn) {
    struct Case {
        float scale;
        bool invert;
        float yaw, pitch;  // expected degrees for a move of (10, 10) pixels at sensitivity 1
    };
    const Case cases[] = {{1, false, 10, 10}, {0.5f, false, 5, 5}, {2, true, 20, -20}, {1, true, 10, -10}};
    for (const Case& c : cases) {
        rig.in->mouseLookScale = c.scale;
        rig.in->invertLookY = c.invert;
        rig.L->rotationX = rig.L->rotationY = 0;
        frames(1);
        move(10, 10);
        const float k = degreesPerPixel() / 1.0f;
        EXPECT_NEAR(rig.L->rotationX, c.yaw * k, 1e-3f) << c.scale << " " << c.invert;
        EXPECT_NEAR(rig.L->rotationY, c.pitch * k, 1e-3f) << c.scale << " " << c.invert;
    }
}

TEST_F(MouseLookTest, HiddenControlsTurnNothing) {
    // The mouse still moving as a dialog or the level's end hides the controls: the last turn
    // must not go on behind it.
    engine.rawInput().mouseDelta = {40, 0};
    frames(1);
    MyGameConstants::buttons_Visible = false;
    const float yaw = rig.L->rotationX;
    move(40, 0);
    frames(3);
    EXPECT_EQ(rig.L->rotationX, yaw);
    EXPECT_EQ(rig.in->lookX, 0.0f);
}

TEST_F(MouseLookTest, DeadzoneAimingMovesTheWeaponBeforeTheView) {
    rig.G->recoveryTime = -10;
    rig.pivot->deadzoneLooking = true;
    frames(2);
    ASSERT_TRUE(rig.L->dzAiming);
    const float yaw = rig.L->rotationX;
    // A small movement swings the weapon inside its box and leaves the view alone.
    for (int i = 0; i < 3; ++i) move(6, 0);
    EXPECT_EQ(rig.L->rotationX, yaw);
    EXPECT_GT(rig.pivot->sumX, 0.0f);
    // Off again, the same movement turns the view at once.
    rig.pivot->deadzoneLooking = false;
    frames(2);
    ASSERT_FALSE(rig.L->dzAiming);
    const float before = rig.L->rotationX;
    move(6, 0);
    EXPECT_NEAR(rig.L->rotationX - before, 6 * degreesPerPixel(), 1e-3f);
}

// A click as quick as a frame: pressed and let go before the next, at every phase of the frames
// against the steps, so also in a frame that runs no fixed step. Each one sends one spear.
TEST_F(MouseLookTest, AOneFrameClickFiresWhateverTheFrameItLandsIn) {
    rig.G->bulletsPerClip = rig.G->bulletsLeft = 100;
    frames(40);  // past the weapon's readiness
    for (int phase = 0; phase < 6; ++phase) {
        const int32_t before = rig.G->shotsFired;
        engine.rawInput().keys.set(static_cast<size_t>(Key::Mouse0));
        frames(1);
        engine.rawInput().keys.reset(static_cast<size_t>(Key::Mouse0));
        frames(30);  // past the fire rate; 31 frames a click, so each lands a phase later
        EXPECT_EQ(rig.G->shotsFired, before + 1) << "phase " << phase;
    }
}

}  // namespace
}  // namespace rh::test
