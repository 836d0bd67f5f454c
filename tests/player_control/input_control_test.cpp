/*
 * Drives InputControl with touch calls, a joystick written by hand and raw device state, then
 * checks the holds, presses and axes it leaves. InputControlTest runs single fixed steps by hand,
 * so an expectation describes the step just before it. InputControlFrameTest lets the engine run
 * whole frames at 240 a second, most of them without a fixed step, while a StepPressCounter
 * tallies what the steps saw. The InputControlFormulas cases call static functions and need no
 * scene. Axes and keys set on the raw input stay set until the test changes them, so the order of
 * set, step and expect carries the meaning.
 */
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/kit/on_screen_joystick.h"
#include "platform/kit/touchpad_camera.h"
#include "player_control/player_rig_fixture.h"

namespace rh::test {
namespace {

// The pointers refer to objects in the engine's scene and are good for one test. Tests tilt the
// stick by writing its fields, so no pointer events have to be simulated.
class InputControlTest : public PlayerRigFixture {
protected:
    void SetUp() override {
        // Has to run first: it resets the shared game constants and installs the built-in bindings
        // before buildRig runs the rig's first frame.
        PlayerRigFixture::SetUp();
        buildRig();
        in = rig.in;
        stickObj = &engine.createObject("Stick");
        stick = &stickObj->addComponent<OnScreenJoystick>();
        in->joystickValue = stick;
        // The smooth frame time matches the 1/60 s that step() hands to beginFrame. At that frame
        // time AccelerateInput scales by exactly one, which keeps the expected look values round.
        setTime(10.0, 0.02f, 1.0f / 60.0f);
    }
    // One fixed step with this frame's device state, ended as the engine ends a step.
    void step() {
        // beginFrame takes in the raw state the test has set, so it must precede fixedUpdate;
        // endFixedStep closes the step only after the flags have been read.
        engine.input().beginFrame(engine.rawInput(), 1.0f / 60.0f);
        in->fixedUpdate();
        engine.input().endFixedStep();
    }
    // The tilt stays in the component until the next push, so several steps may read the same one.
    // Clearing joystickUp makes the stick count as held again after a release.
    void push(float h, float v) {
        stick->horizontalJoyStick_Movement = h;
        stick->verticalJoyStick_Movement = v;
        stick->joystickUp = false;
    }

    InputControl* in = nullptr;
    GameObject* stickObj = nullptr;
    OnScreenJoystick* stick = nullptr;
};

// Sideways counts beyond 0.2, forward and back beyond 0.3, limits excluded: 0.2 holds nothing,
// 0.21 holds right. The rows share one InputControl with no reset between them, so the row after
// 0.21 also shows that a hold drops once the stick is back inside its limit.
TEST_F(InputControlTest, JoystickThresholdsAreStrict) {
    in->usingJoyStick = true;
    struct Case {
        float h, v;
        bool left, right, forward, back;
    };
    const Case cases[] = {
        {-0.2f, 0, false, false, false, false}, {0.2f, 0, false, false, false, false},
        {-0.21f, 0, true, false, false, false}, {0.21f, 0, false, true, false, false},
        {0, 0.3f, false, false, false, false},  {0, -0.3f, false, false, false, false},
        {0, 0.31f, false, false, true, false},  {0, -0.31f, false, false, false, true},
    };
    for (const Case& c : cases) {
        push(c.h, c.v);
        step();
        EXPECT_EQ(in->leftHold, c.left) << c.h << "," << c.v;
        EXPECT_EQ(in->rightHold, c.right) << c.h << "," << c.v;
        EXPECT_EQ(in->forwardHold, c.forward) << c.h << "," << c.v;
        EXPECT_EQ(in->backHold, c.back) << c.h << "," << c.v;
    }
}

// One running sequence, because sprintHold depends on the pushes before it. Release clears the
// four directions but leaves sprint as last decided; the final 0.5 is beyond 0.3 and short of 0.8,
// so it decides anew for walking.
TEST_F(InputControlTest, JoystickSprintBeyondPointEightAndHeldAfterRelease) {
    in->usingJoyStick = true;
    push(0, 0.8f);
    step();
    EXPECT_TRUE(in->forwardHold);
    EXPECT_FALSE(in->sprintHold);  // exactly 0.8 walks
    // A diagonal: -0.5 passes the sideways limit and 0.9 passes both the forward and the sprint
    // limit, so three flags rise in the same step.
    push(-0.5f, 0.9f);
    step();
    EXPECT_TRUE(in->leftHold);
    EXPECT_TRUE(in->forwardHold);
    EXPECT_TRUE(in->sprintHold);
    stick->onPointerUp();
    step();
    EXPECT_FALSE(in->leftHold || in->rightHold || in->forwardHold || in->backHold);
    EXPECT_TRUE(in->sprintHold);  // kept until the next push past a threshold
    push(0, 0.5f);
    step();
    EXPECT_TRUE(in->forwardHold);
    EXPECT_FALSE(in->sprintHold);
}

// A step with the controls hidden drops fire but leaves movement exactly as the last visible step
// set it, holds and axis alike.
TEST_F(InputControlTest, HiddenControlsOnlyReleaseFire) {
    in->usingJoyStick = true;
    in->fireWeapon("Down");
    push(0, 0.9f);
    step();
    // Asserts, since the checks below would prove nothing if fire and the forward push had not
    // been up beforehand.
    ASSERT_TRUE(in->fireHold);
    ASSERT_EQ(in->moveY, 1.0f);
    MyGameConstants::buttons_Visible = false;
    // The stick is pulled the opposite way on purpose: had the hidden step read it, forwardHold
    // would fall and moveY would leave 1.
    push(0, -0.9f);
    step();
    EXPECT_FALSE(in->fireHold);
    EXPECT_TRUE(in->forwardHold);
    EXPECT_TRUE(in->sprintHold);
    EXPECT_EQ(in->moveY, 1.0f);
    // A restarting player and a missing player count the same.
    MyGameConstants::buttons_Visible = true;
    // The stick is still at -0.9 and the controls are visible again, so forwardHold can only
    // survive if the restart flag alone makes the step pass over the stick.
    rig.P->restarting = true;
    step();
    EXPECT_FALSE(in->fireHold);
    EXPECT_TRUE(in->forwardHold);
}

// Touch buttons add up per axis: left and right held together give -1 + 1 = 0, forward alone gives
// 1.
TEST_F(InputControlTest, ButtonAxesCancelOpposites) {
    in->moveLeft("Down");
    in->moveRight("Down");
    in->moveForward("Down");
    step();
    EXPECT_EQ(in->moveXButton, 0.0f);
    EXPECT_EQ(in->moveYButton, 1.0f);
    // A touch forward plus a full forward stick.
    engine.rawInput().setAxis(GamepadAxis::LeftStickY, -1.0f);
    step();
    // The button's 1 and the gamepad's 1 are summed without a clamp. The raw stick reads -1 when
    // pushed forward, so its sign is turned on the way.
    EXPECT_FLOAT_EQ(in->moveY, 2.0f);
}

// The rule works on the vector's length: inside the deadzone the result is zero, beyond it (length
// - deadzone) / (1 - deadzone) in the same direction. For 0.625 that is 0.375 / 0.75 = 0.5, and a
// length of 2 gives 1.75 / 0.75 = 2.333.
TEST(InputControlFormulas, DeadzoneRule) {
    struct Case {
        Vec2 in;
        float deadzone;
        float length;
    };
    const Case cases[] = {
        {{0.25f, 0}, 0.25f, 0.0f},     // exactly the deadzone scales to zero
        {{0.2f, 0}, 0.25f, 0.0f},      // inside is cut
        {{0.6f, 0.8f}, 0.25f, 1.0f},   // full deflection unchanged
        {{0, 0.625f}, 0.25f, 0.5f},
        {{1.2f, 1.6f}, 0.25f, 2.3333333f},  // not clamped above 1
    };
    for (const Case& c : cases) {
        const Vec2 out = InputControl::applyDeadzone(c.in, c.deadzone);
        EXPECT_NEAR(length(out), c.length, 1e-5f) << c.in.x << "," << c.in.y;
        // A zero result has no direction, so only the rows with some length left compare it with
        // the input's.
        if (c.length > 0) {
            EXPECT_NEAR(dot(normalized(out), normalized(c.in)), 1.0f, 1e-5f);
        }
    }
}

// The values follow v * |v| * 60 * dt. At 1/30 s, 0.5 gives 0.25 * 2 = 0.5; at 1/60 s the factor
// is one, so -0.5 gives -0.25 with its sign kept.
TEST(InputControlFormulas, AccelerateInputSquaresWithSignAndScalesWithFrameTime) {
    EXPECT_FLOAT_EQ(InputControl::AccelerateInput(0.5f, 1.0f / 30.0f), 0.5f);
    EXPECT_FLOAT_EQ(InputControl::AccelerateInput(-0.5f, 1.0f / 60.0f), -0.25f);
    EXPECT_FLOAT_EQ(InputControl::AccelerateInput(1.0f, 1.0f / 60.0f), 1.0f);
}

// 20 pixels give 2 and the full stick gives 1 squared, 3 in all. The mouse part is not squared, or
// it alone would come to 4.
TEST_F(InputControlTest, LookAddsRawMouseAndAcceleratedStick) {
    engine.rawInput().mouseDelta = {20, -10};  // 0.1 per pixel in the bindings
    engine.rawInput().setAxis(GamepadAxis::RightStickX, 1.0f);
    step();
    EXPECT_NEAR(in->lookX, 2.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(in->lookY, -1.0f, 1e-4f);
}

// Triggers, touch latches and mouse buttons feed the same flags. The triggers go back to 0 and the
// fire latch is released before the next source is tried, so a hold can be put down to the source
// under test.
TEST_F(InputControlTest, TriggersAndLatchesDriveFireAndZoom) {
    engine.rawInput().setAxis(GamepadAxis::RightTrigger, 0.1f);
    engine.rawInput().setAxis(GamepadAxis::LeftTrigger, 0.1f);
    step();
    EXPECT_FALSE(in->fireHold);  // exactly 0.1 does not fire
    EXPECT_FALSE(in->zoomHold);
    engine.rawInput().setAxis(GamepadAxis::RightTrigger, 0.11f);
    engine.rawInput().setAxis(GamepadAxis::LeftTrigger, 0.11f);
    step();
    EXPECT_TRUE(in->fireHold);
    EXPECT_TRUE(in->zoomHold);
    engine.rawInput().setAxis(GamepadAxis::RightTrigger, 0);
    engine.rawInput().setAxis(GamepadAxis::LeftTrigger, 0);
    step();
    EXPECT_FALSE(in->fireHold);
    EXPECT_FALSE(in->zoomHold);

    in->fireWeapon("Down");
    in->zoomWeapon();
    EXPECT_FALSE(in->fireHold);  // the latch becomes a hold only in the step
    EXPECT_FALSE(in->zoomTogglePress);
    step();
    EXPECT_TRUE(in->fireHold);
    EXPECT_FALSE(in->zoomHold);  // a tap of aim flips the zoom, it holds nothing
    EXPECT_TRUE(in->zoomTogglePress);
    step();
    EXPECT_FALSE(in->zoomTogglePress);  // for one step
    in->fireWeapon("Up");
    step();
    EXPECT_FALSE(in->fireHold);

    // Unlike the touch aim button, the second mouse button is a real hold and raises zoomHold.
    engine.rawInput().setKey(Key::Mouse0, true);
    engine.rawInput().setKey(Key::Mouse1, true);
    step();
    EXPECT_TRUE(in->fireHold);
    EXPECT_TRUE(in->zoomHold);
}

// Index 4 presses again because the 0 before it ended the hold. At index 5 the axis jumps from 1
// to -1 with no 0 between: the left press rises while the right press stays up, and at index 6 the
// left press ends but the right one is still up.
TEST_F(InputControlTest, DpadPressIsTheFirstStepOfADirection) {
    const float sequence[] = {1, 1, 1, 0, 1, -1, -1};
    const bool rightPress[] = {true, false, false, false, true, true, true};
    const bool leftPress[] = {false, false, false, false, false, true, false};
    for (size_t i = 0; i < std::size(sequence); ++i) {
        engine.rawInput().setAxis(GamepadAxis::DpadX, sequence[i]);
        step();
        // Turning to the left leaves the right press as it was: only x == 0 clears both.
        EXPECT_EQ(in->xboxDpadRightPress, rightPress[i]) << i;
        EXPECT_EQ(in->xboxDpadLeftPress, leftPress[i]) << i;
        EXPECT_EQ(in->xboxDpadRightHold, sequence[i] > 0) << i;
        EXPECT_EQ(in->xboxDpadLeftHold, sequence[i] < 0) << i;
    }
    // DpadX is still at -1 here, so the vertical press is found on its own while a horizontal
    // direction is held.
    engine.rawInput().setAxis(GamepadAxis::DpadY, 1);
    step();
    EXPECT_TRUE(in->xboxDpadUpPress);
    step();
    EXPECT_FALSE(in->xboxDpadUpPress);
    EXPECT_TRUE(in->xboxDpadUpHold);
}

// Both values would do harm if let through: NaN would spread through the sum into lookX, and
// infinity is above the 0.1 trigger limit and would fire.
TEST_F(InputControlTest, NonFiniteDeviceAxisReadsZeroAndIsLoggedOnce) {
    engine.rawInput().setAxis(GamepadAxis::RightStickX, std::numeric_limits<float>::quiet_NaN());
    engine.rawInput().setAxis(GamepadAxis::RightTrigger, std::numeric_limits<float>::infinity());
    // Counted just before the steps, so that the difference holds only what the three steps
    // logged.
    const size_t before = logLines().size();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(in->lookX, 0.0f);
    EXPECT_FALSE(in->fireHold);
    EXPECT_EQ(logLines().size() - before, 2u);  // one line per axis, not per step
}

// In this mode each step writes the flags from the keys. The touch forward hold and the reload
// pulse are both up beforehand, and both fall in the first step because no key for them is down.
TEST_F(InputControlTest, SystemControlsOverwriteTouchFlags) {
    in->useSystem_Controls = true;
    in->moveForward("Down");
    in->reloadGun();
    ASSERT_TRUE(in->reloadPress);
    engine.rawInput().setKey(Key::A, true);
    engine.rawInput().setKey(Key::Alpha3, true);
    engine.rawInput().setKey(Key::LeftShift, true);
    step();
    EXPECT_FALSE(in->forwardHold);
    EXPECT_TRUE(in->leftHold);
    EXPECT_FALSE(in->reloadPress);
    EXPECT_TRUE(in->selectWeap3Press);
    EXPECT_TRUE(in->sprintHold);
    step();  // a press lasts only the frame it happened in
    // Alpha3 is still down, yet the select flag falls, while LeftShift stays a hold for as long as
    // its key is down.
    EXPECT_FALSE(in->selectWeap3Press);
    EXPECT_TRUE(in->sprintHold);
}

// Counts the fixed steps in which the hub's press flags are up.
class StepPressCounter : public Behaviour<StepPressCounter> {
public:
    Handle<InputControl> in;
    int reload = 0, jump = 0, deadzone = 0, select2 = 0;
    void fixedUpdate() override {
        const InputControl* c = in.get();
        // The handle is filled only after buildRig has run its first frame, so the counter sits
        // that frame out.
        if (!c) return;
        // A flag adds 1 for each step that finds it up, so a total of 1 means exactly one step saw
        // the press.
        reload += c->reloadPress;
        jump += c->jumpHold;
        deadzone += c->deadzonePress;
        select2 += c->selectWeap2Press;
    }
};

// The real frame loop at a high refresh rate, where most frames run no fixed step.
class InputControlFrameTest : public PlayerRigFixture {
protected:
    // A frame is about 4.17 ms against a step of 20 ms, so roughly one frame in five runs a step.
    static constexpr double kFast = 1.0 / 240.0;

    void SetUp() override {
        PlayerRigFixture::SetUp();
        // The second weapon gives key 2 something to switch to. It is added in the tweak so that
        // it is already in the weapons list when the first frame runs set-up.
        buildRig([this](Rig& r) {
            GameObject& second = engine.createObject("Second", r.weaponRig);
            second.addComponent<KitWeapon>();
            second.setActive(false);
            r.S->weapons.push_back(Handle<GameObject>(&second));
            counter = &engine.createObject("Counter").addComponent<StepPressCounter>();
        });
        rig.in->useSystem_Controls = true;
        counter->in = rig.in;
        // One bullet is missing so that there is something to reload, and the long reload time
        // keeps reloading true until expectOnce looks.
        rig.G->bulletsLeft = rig.G->bulletsPerClip - 1;
        rig.G->reloadTime = 100;
    }
    // Runs fast frames until one has just run a fixed step: the next two fast frames run none.
    void justAfterStep() {
        // fixedTime moves only when a step runs. The step leaves less than one fast frame of time
        // over, so with two more frames under 12.5 ms have gathered, short of the next 20 ms.
        const double before = engine.time().fixedTime;
        while (engine.time().fixedTime == before) engine.frame(kFast);
    }
    // The counters tell how many steps saw each press, the rig's state that it was acted on. Jump
    // is left to the callers, since it is also a hold and its count differs between them.
    void expectOnce(const char* what) {
        EXPECT_EQ(counter->reload, 1) << what;
        EXPECT_EQ(counter->deadzone, 1) << what;
        EXPECT_EQ(counter->select2, 1) << what;
        EXPECT_TRUE(rig.G->reloading) << what;
        EXPECT_TRUE(rig.pivot->deadzoneLooking) << what;
        EXPECT_EQ(rig.S->currentWeapon, 2) << what;
    }
    // The keys behind the counter's four flags: reload, jump, deadzone and the second weapon.
    void setKeys(bool down) {
        for (Key k : {Key::R, Key::Space, Key::Y, Key::Alpha2}) engine.rawInput().setKey(k, down);
    }

    StepPressCounter* counter = nullptr;
};

TEST_F(InputControlFrameTest, TapInAFrameWithoutAStepActsInTheNextStepOnce) {
    justAfterStep();
    const double stepsAt = engine.time().fixedTime;
    // The keys go down in one frame and up in the next with no step between, so a step that looked
    // only at the current key state would miss the tap.
    setKeys(true);
    engine.frame(kFast);
    setKeys(false);
    engine.frame(kFast);
    ASSERT_EQ(engine.time().fixedTime, stepsAt) << "the tap must fall between two steps";
    EXPECT_EQ(counter->reload + counter->jump + counter->deadzone + counter->select2, 0);
    frames(24, kFast);  // five more steps
    expectOnce("tap between steps");
    EXPECT_EQ(counter->jump, 1);  // a tap rises for one step
}

TEST_F(InputControlFrameTest, PressInAFrameWithSeveralStepsActsOnce) {
    setKeys(true);
    const double before = engine.time().fixedTime;
    engine.frame(0.045);
    // The difference of two times divided by 0.02 is only close to a whole number, so it is
    // rounded, not cut off.
    const int steps = static_cast<int>(std::lround((engine.time().fixedTime - before) / 0.02));
    ASSERT_GE(steps, 2) << "the frame must run several steps";
    setKeys(false);
    frames(24, kFast);
    expectOnce("slow frame");
    EXPECT_GE(counter->jump, steps - 1);  // Jump is also a hold: the steps of that frame rise
}

// The counterpart of the tap between steps: there a press waits for the next step, here it must be
// dropped because the controls were hidden when it came. The five steps after play resumes would
// show any press that had been kept.
TEST_F(InputControlFrameTest, KeysPressedWhileTheControlsAreHiddenAreForgotten) {
    // Behind the pause dialog the game is frozen: no step runs until play resumes.
    MyGameConstants::buttons_Visible = false;
    engine.setTimeScale(0);
    setKeys(true);
    engine.frame(kFast);
    setKeys(false);
    frames(3, kFast);
    MyGameConstants::buttons_Visible = true;
    engine.setTimeScale(1);
    frames(24, kFast);
    EXPECT_EQ(counter->reload + counter->jump + counter->deadzone + counter->select2, 0);
    EXPECT_EQ(rig.S->currentWeapon, 1);
}

TEST_F(InputControlTest, HoldButtonsMatchExactCase) {
    // Called by name, the way the on-screen widgets reach them.
    struct Case {
        const char* op;
        const char* flag;
    };
    const Case cases[] = {{"moveForward", "forwardHold"},
                          {"moveBackWards", "backHold"},
                          {"moveLeft", "leftHold"},
                          {"moveRight", "rightHold"},
                          {"jumpButton_State", "jumpHold"}};
    // Reads the flag through the published field table, so a case can name it as text. std::get
    // throws if the field is not a bool, which fails the test.
    auto flag = [this](const char* name) {
        return std::get<bool>(in->bindings().findField(name)->get(*in));
    };
    for (const Case& c : cases) {
        auto call = [&](const char* arg) { engine.invoke(*in, c.op, std::string(arg)); };
        call("down");
        EXPECT_FALSE(flag(c.flag)) << c.op;
        call("Down");
        // Holds are flags, not counts: after two Downs a single Up is enough.
        call("Down");
        EXPECT_TRUE(flag(c.flag)) << c.op;
        call("UP");
        EXPECT_TRUE(flag(c.flag)) << c.op;
        call("Up");
        EXPECT_FALSE(flag(c.flag)) << c.op;
        call("Up");
        EXPECT_FALSE(flag(c.flag)) << c.op;
    }
    in->fireWeapon("DOWN");
    // A touch on fire shows in the latch until a step turns it into fireHold, so the latch is what
    // tells that the wrongly cased word was ignored.
    EXPECT_FALSE(in->fireLatch());
}

TEST_F(InputControlTest, SprintReleasesForwardAndJumpVariants) {
    in->moveForward("Down");
    in->sprintState("Down");
    // Letting go of sprint also ends the forward hold, even though moveForward raised it.
    in->sprintState("Up");
    EXPECT_FALSE(in->forwardHold);
    EXPECT_FALSE(in->sprintHold);

    in->jump_Button_PointerDown();
    EXPECT_TRUE(in->jumpHold);
    EXPECT_FALSE(in->jumpPress);
    // jumpHold is already up from the pointer call, which leaves jumpPress alone; this variant
    // raises the press too, and its Up clears both.
    in->jumpButton_State("Down");
    EXPECT_TRUE(in->jumpPress);
    in->jumpButton_State("Up");
    EXPECT_FALSE(in->jumpHold || in->jumpPress);

    in->crouchHold = false;
    in->changeCrouch_State();
    in->changeCrouch_State();
    EXPECT_FALSE(in->crouchHold);
    in->crouch_Button_PointerDown();
    EXPECT_TRUE(in->crouchHold);
    in->crouch_Button_PointerUp();
    EXPECT_FALSE(in->crouchHold);
}

// currentWeapon tells which slot is picked next: 0 picks slot 1 and stores 4, 4 picks slot 4 and
// stores 0.
TEST_F(InputControlTest, WeaponChangeAlternatesSlotsOneAndFour) {
    // Raised beforehand to show that picking a slot clears a select flag left over from another
    // one.
    in->selectWeap7Press = true;
    in->changeWeapon();
    EXPECT_TRUE(logged("Temp Val:1"));
    EXPECT_TRUE(in->selectWeap1Press);
    EXPECT_FALSE(in->selectWeap7Press);
    EXPECT_EQ(in->currentWeapon, 4);
    in->changeWeapon();
    EXPECT_TRUE(logged("Temp Val:4"));
    EXPECT_TRUE(in->selectWeap4Press);
    EXPECT_FALSE(in->selectWeap1Press);
    EXPECT_EQ(in->currentWeapon, 0);
    in->changeWeapon();
    EXPECT_EQ(loggedCount("Temp Val:1"), 2);
    // Any other state is inert.
    in->currentWeapon = 2;
    const size_t before = logLines().size();
    in->changeWeapon();
    EXPECT_EQ(logLines().size(), before);
    // Still up from the third call: with currentWeapon at 2 the call neither logs nor touches the
    // select flags.
    EXPECT_TRUE(in->selectWeap1Press);
}

TEST_F(InputControlFrameTest, EveryAimTapFlipsTheZoomInEveryMode) {
    struct Case {
        Ironsights::zoomType mode;
        double gap;  // seconds between taps
    };
    const Case cases[] = {{Ironsights::both, 0.2},   {Ironsights::both, 0.6},
                          {Ironsights::toggle, 0.2}, {Ironsights::hold, 0.2},
                          {Ironsights::both, 0.05}};
    for (const Case& c : cases) {
        rig.sights->zoomMode = c.mode;
        // Each case starts unzoomed, and two frames let the rig settle in the new mode before the
        // first tap.
        rig.P->zoomed = false;
        frames(2);
        for (int tap = 1; tap <= 4; ++tap) {
            rig.in->zoomWeapon();
            // The shortest gap, 0.05 s, holds only two or three fixed steps, and each tap must
            // still flip the zoom by itself.
            advance(c.gap, kFast);
            EXPECT_EQ(rig.P->zoomed, tap % 2 == 1)
                << "mode " << c.mode << ", taps " << c.gap << " s apart, tap " << tap;
        }
    }
}

// The zoomed rate depends on whether the sniper object is active as the zoom begins: 0.8 if it is,
// 2.0 if not. Ending the zoom sets 5.0, not the 15.0 the pad came with.
TEST_F(InputControlFrameTest, TouchpadTurnsSlowerWhileZoomed) {
    GameObject& padObj = engine.createObject("Pad");
    auto& pad = padObj.addComponent<TouchpadCamera>();
    GameObject& sniper = engine.createObject("Sniper");
    rig.in->rc = &pad;
    rig.in->sniper = &sniper;
    frames(2);
    EXPECT_EQ(pad.RotationSpeed, 15.0f);  // the scene's rate until the zoom first changes
    rig.in->zoomWeapon();
    EXPECT_TRUE(rig.in->zoomTapPending());
    frames(2);
    ASSERT_TRUE(rig.P->zoomed);
    EXPECT_FLOAT_EQ(pad.RotationSpeed, 0.8f);
    sniper.setActive(false);
    frames(2);
    EXPECT_FLOAT_EQ(pad.RotationSpeed, 0.8f);  // taken when the zoom began
    rig.in->zoomWeapon();
    frames(2);
    EXPECT_FLOAT_EQ(pad.RotationSpeed, 5.0f);
    rig.in->zoomWeapon();
    frames(2);
    EXPECT_FLOAT_EQ(pad.RotationSpeed, 2.0f);
    // A reload lowers the sights; the pad turns at the unzoomed rate again, and the next tap
    // zooms rather than undoing a latch the view no longer shows.
    rig.G->bulletsLeft = 0;
    // The set-up's long reload time keeps the reload running, so the sights are still down at the
    // checks.
    frames(2);
    ASSERT_FALSE(rig.P->zoomed);
    EXPECT_FLOAT_EQ(pad.RotationSpeed, 5.0f);
}

// A pulse lasts one second of game time. The second reload comes at 0.5 s and its own second would
// end at 1.5 s, but the flag is already down at 1.05 s: the first pulse's end clears it for both.
TEST_F(InputControlTest, PulsesOverlapAndHoldWhileTimeIsFrozen) {
    setTime(0.0);
    in->reloadGun();
    EXPECT_TRUE(in->reloadPress);
    advance(0.5);
    in->reloadGun();
    advance(0.55);  // the first routine's second is over
    EXPECT_FALSE(in->reloadPress);

    in->throwGernade();
    EXPECT_TRUE(in->grenadeHold);
    engine.setTimeScale(0);
    // Three seconds go by with the time scale at 0 and the pulse does not age; it ends only once
    // more than a second has run after the scale is back at 1.
    advance(3.0);
    EXPECT_TRUE(in->grenadeHold);
    engine.setTimeScale(1);
    advance(1.1);
    EXPECT_FALSE(in->grenadeHold);
}

// The widgets reach these methods by text, so a renamed or unpublished one would still compile and
// only fail when its button is touched.
TEST_F(InputControlTest, TouchOperationsArePublished) {
    for (const char* op : {"moveForward", "moveBackWards", "moveLeft", "moveRight", "fireWeapon",
                           "sprintState", "jumpButton_State", "jump_Button_PointerDown",
                           "jump_Button_PointerUp", "crouch_Button_PointerDown",
                           "crouch_Button_PointerUp", "changeCrouch_State", "reloadGun",
                           "throwGernade", "zoomWeapon", "changeWeapon"}) {
        EXPECT_NE(in->bindings().findOperation(op), nullptr) << op;
    }
    EXPECT_TRUE(engine.invoke(*in, "moveLeft", std::string("Down")));
    EXPECT_TRUE(in->leftHold);
}

// The shipped bindings file parses and defines every name the rig reads, the same as the
// built-in fallback; a broken file is reported and the fallback used.
TEST_F(InputControlTest, BindingsFileAndFallback) {
    const char* src = std::getenv("RH_SOURCE_DIR");
    const std::string dir = src ? src : ".";
    ASSERT_TRUE(loadGameInputSettings(engine, dir + "/data/input_settings.txt"));
    for (std::string_view name : gameInputNames()) {
        EXPECT_TRUE(engine.input().hasAxis(name)) << name;
    }

    const std::string bad = ::testing::TempDir() + "/bad_input_settings.txt";
    {
        // The inner scope closes the stream, so the line is on disk before the loader opens the
        // file.
        std::ofstream f(bad);
        f << "name=Fire positive=\"no such key\"\n";
    }
    // False reports that the file was not used; bindings are in place all the same, as the loop
    // below checks.
    EXPECT_FALSE(loadGameInputSettings(engine, bad));
    EXPECT_TRUE(logged("Input settings " + bad +
                       ": line 1: unknown button \"no such key\" for positive, using the built-in "
                       "bindings"));
    for (std::string_view name : gameInputNames()) {
        EXPECT_TRUE(engine.input().hasAxis(name)) << name;
    }

    EXPECT_FALSE(loadGameInputSettings(engine, dir + "/data/missing_file.txt"));
    EXPECT_TRUE(engine.input().hasAxis("Select Weapon 0"));
}

}  // namespace
}  // namespace rh::test
