/*
 * Feeds hand-made device states to the input manager and checks what the game reads back by name.
 * Settings go in first, then beginFrame takes one RawInputState and a frame time, and the getters
 * answer for that frame until the next. Smoothed axes, press edges and presses waiting for a fixed
 * step carry over between frames, so the rows of a table often build on the rows before. The
 * parser tests cover the text form of the same settings, and the fixture gathers log lines to show
 * that a fault is reported once rather than every frame.
 */
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rh {
namespace {

// An axis driven by two keys; an empty button name leaves that direction unbound. Sensitivity
// comes before gravity, both in units per second, and the fields not set here keep AxisSetting's
// defaults.
AxisSetting keyAxis(std::string name, std::string pos, std::string neg, float sensitivity,
                    float gravity, bool snap = false) {
    AxisSetting s;
    s.name = std::move(name);
    s.positiveButton = std::move(pos);
    s.negativeButton = std::move(neg);
    s.sensitivity = sensitivity;
    s.gravity = gravity;
    s.snap = snap;
    return s;
}

// An axis read from the mouse or a stick. The number picks the source within its type: 0, 1 and 2
// are mouse x, mouse y and the wheel, while sticks go from 0 to 9. Here the value after
// sensitivity is the dead zone, not gravity as in keyAxis.
AxisSetting analogAxis(std::string name, AxisSetting::Type type, int axis, float sensitivity,
                       float dead, bool invert = false) {
    AxisSetting s;
    s.name = std::move(name);
    s.type = type;
    s.axis = axis;
    s.sensitivity = sensitivity;
    s.dead = dead;
    s.invert = invert;
    return s;
}

// Holds one manager and one device state for a test. The state is not reset between frames: a key
// stays down, and a mouse movement repeats, until the test changes it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any settings, so complaints made while they load are caught too. Each line is
        // copied into a string, because the view need not outlive the call.
        input.setLogger([this](std::string_view line) { logs.emplace_back(line); });
    }
    // Binary fractions keep the smoothing arithmetic exact.
    void frame(float dt = 0.125f) { input.beginFrame(raw, dt); }

    InputManager input;
    RawInputState raw;
    std::vector<std::string> logs;
};

// The round trip over all keys also proves the names are unique: two keys sharing one would fail
// for at least one of them.
TEST(KeyNames, NamesRoundTripAndMatchTheBindingsVocabulary) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(keyName(k).empty()) << i;
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    const std::pair<const char*, Key> cases[] = {
        {"w", Key::W},           {"W", Key::W},
        {"1", Key::Alpha1},      {"space", Key::Space},
        {"Left Shift", Key::LeftShift}, {"left ctrl", Key::LeftControl},
        {"escape", Key::Escape}, {"return", Key::Return},
        {"up", Key::Up},         {"f12", Key::F12},
        {"[0]", Key::Keypad0},   {"mouse 0", Key::Mouse0},
        {"joystick button 0", Key::JoystickButton0},
        {"joystick button 19", Key::JoystickButton19},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(keyFromName(name), key) << name;
    // A modifier has to name its side, numbers past the last button are refused, and a trailing
    // space is not trimmed.
    for (const char* bad : {"", "shift", "mouse 5", "joystick button 20", "space "}) {
        EXPECT_EQ(keyFromName(bad), std::nullopt) << bad;
    }
    // Count is a bound, not a key, so it gets an empty name, which keyFromName in turn refuses.
    EXPECT_EQ(keyName(Key::Count), "");
}

TEST_F(InputTest, KeyAndButtonEdgesLastExactlyOneFrame) {
    // At 1000 units per second a single frame of 1/8 s is more than enough to reach 1, so the axis
    // acts as an on-off button.
    AxisSetting fire = keyAxis("Fire", "mouse 0", "", 1000, 1000);
    fire.altPositiveButton = "left ctrl";
    input.setSettings({fire});

    // held, down and up belong to the button Fire, which joins both bindings; mouseDown and
    // mouseUp belong to the mouse key alone. The two part ways when the mouse is released with
    // ctrl still held: the key goes up, the button does not.
    struct Step {
        bool mouse, ctrl;
        bool held, down, up;
        bool mouseDown, mouseUp;
    };
    // The button's edges come from comparing whether any binding is held in this frame and in the
    // last, so pressing goes unheld to held once, however many bindings join in.
    const Step steps[] = {
        {false, false, false, false, false, false, false},
        {true, false, true, true, false, true, false},
        {true, false, true, false, false, false, false},
        // A second binding going down while the first is held is not a new press.
        {true, true, true, false, false, false, false},
        // Nor is letting go of one of two held bindings a release.
        {false, true, true, false, false, false, true},
        {false, false, false, false, true, false, false},
        {false, false, false, false, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        raw.setKey(Key::Mouse0, s.mouse);
        raw.setKey(Key::LeftControl, s.ctrl);
        frame();
        EXPECT_EQ(input.getButton("Fire"), s.held) << "frame " << n;
        EXPECT_EQ(input.getButtonDown("Fire"), s.down) << "frame " << n;
        EXPECT_EQ(input.getButtonUp("Fire"), s.up) << "frame " << n;
        EXPECT_EQ(input.getKey(Key::Mouse0), s.mouse) << "frame " << n;
        EXPECT_EQ(input.getKeyDown(Key::Mouse0), s.mouseDown) << "frame " << n;
        EXPECT_EQ(input.getKeyUp(Key::Mouse0), s.mouseUp) << "frame " << n;
        ++n;
    }
    EXPECT_TRUE(logs.empty());
}

// A press waits for the next fixed step, which reads it once; frames without a step in between
// change nothing, and a consumed key is no press for the steps either.
TEST_F(InputTest, StepPressesWaitForTheNextStepAndCountOnce) {
    // Two bindings, so the table can also check that a second one going down adds no press for the
    // steps.
    AxisSetting reload = keyAxis("Reload", "r", "", 1000, 1000);
    reload.altPositiveButton = "joystick button 2";
    input.setSettings({reload, keyAxis("Pause", "escape", "", 1000, 1000)});

    struct Frame {
        bool r, pad;
        bool steps;      // a fixed step runs in this frame
        bool stepPress;  // what that step (or a step now) would read
    };
    // R goes down in frame 0, is released in frame 1, and the press still waits for the step in
    // frame 2. That step uses it up, so frame 3 reads nothing. In frame 5 the pad button joins a
    // held R, which is no edge and leaves nothing waiting.
    const Frame frames[] = {
        {true, false, false, true},   // down in a frame with no step
        {false, false, false, true},  // released before any step
        {false, false, true, true},   // the next step reads it
        {false, false, true, false},  // and no other
        {true, false, true, true},    // down in a frame with a step: read there
        {true, true, true, false},    // a second binding while the first is held is no press
        {false, false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        raw.setKey(Key::R, f.r);
        raw.setKey(Key::JoystickButton2, f.pad);
        frame();
        // Read before endFixedStep, as a step would; reading does not use the press up, ending the
        // step does.
        EXPECT_EQ(input.getButtonDownForStep("Reload"), f.stepPress) << "frame " << n;
        if (f.steps) {
            input.endFixedStep();
            // Stands for a second step in the same frame: a slow frame that runs several steps
            // must not fire the button in each.
            EXPECT_FALSE(input.getButtonDownForStep("Reload")) << "second step of frame " << n;
        }
        ++n;
    }

    // The back key answered by an overlay is not a press for the steps either, but a press kept
    // from an earlier frame survives it.
    raw.setKey(Key::Escape, true);
    frame();
    // Called in the frame where Escape went down, so the press is taken back before any step has
    // read it.
    input.consumeKeyDown(Key::Escape);
    EXPECT_FALSE(input.getButtonDownForStep("Pause"));
    // Escape has to come up before it can be pressed again. The second press lands in one frame
    // and the consume call in the next, when the key is already up, so there is no press of that
    // frame to take back.
    raw.setKey(Key::Escape, false);
    frame();
    raw.setKey(Key::Escape, true);
    frame();
    raw.setKey(Key::Escape, false);
    frame();
    input.consumeKeyDown(Key::Escape);
    EXPECT_TRUE(input.getButtonDownForStep("Pause"));
    // Empties what waits without a step having run, so the press is lost rather than delivered
    // late.
    input.dropStepPresses();
    EXPECT_FALSE(input.getButtonDownForStep("Pause"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(InputTest, BackIsEscapeGoingDown) {
    // No bindings at all: back reads the Escape key itself and works without a Cancel axis.
    input.setSettings({});
    frame();
    EXPECT_FALSE(input.backPressed());
    raw.setKey(Key::Escape, true);
    frame();
    EXPECT_TRUE(input.backPressed());
    frame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.getKey(Key::Escape));
    raw.setKey(Key::Escape, false);
    frame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.getKeyUp(Key::Escape));
}

// One frame of a key axis: the two keys held, then the smoothed value and the unsmoothed one
// expected at the end of it.
struct SmoothStep {
    bool pos, neg;
    float value, raw;
};

// Plays the rows as consecutive frames of 1/8 s on keys D and A, so the axis has to be bound to
// those. The manager's smoothed value carries from row to row: a row inserted or moved changes
// what the later ones should expect.
void runSmoothing(const std::vector<SmoothStep>& steps, InputManager& input, RawInputState& raw,
                  const char* axis) {
    int n = 0;
    for (const SmoothStep& s : steps) {
        raw.setKey(Key::D, s.pos);
        raw.setKey(Key::A, s.neg);
        input.beginFrame(raw, 0.125f);
        EXPECT_FLOAT_EQ(input.getAxis(axis), s.value) << "frame " << n;
        EXPECT_FLOAT_EQ(input.getAxisRaw(axis), s.raw) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, KeyAxisRisesAtSensitivityAndFallsAtGravity) {
    // 2 units/s up and 4 units/s down, in frames of 1/8 s: steps of 0.25 and 0.5.
    input.setSettings({keyAxis("H", "d", "a", 2, 4)});
    // From 0 to 1 takes four frames, and the fall starts with 1 - 0.5 = 0.5. Raw values jump
    // straight to -1, 0 or 1. Reversing from -0.5 gives -0.25, then 0, then 0.25.
    runSmoothing({
                     {true, false, 0.25f, 1},
                     {true, false, 0.5f, 1},
                     {true, false, 0.75f, 1},
                     {true, false, 1, 1},
                     {true, false, 1, 1},   // holds at the target
                     {false, false, 0.5f, 0},
                     {true, true, 0, 0},    // both directions cancel and gravity applies
                     {false, true, -0.25f, -1},
                     {false, true, -0.5f, -1},
                     // Without snap, reversing walks back through 0 at sensitivity.
                     {true, false, -0.25f, 1},
                     {true, false, 0, 1},
                     {true, false, 0.25f, 1},
                 },
                 input, raw, "H");
}

TEST_F(InputTest, SnapRestartsFromZeroWhenReversing) {
    input.setSettings({keyAxis("H", "d", "a", 2, 4, true)});
    // At the reversal the -0.5 is dropped to 0 before the step of 0.25 is added, giving 0.25 where
    // an axis without snap would read -0.25. In the last row gravity could move 0.5 but only 0.25
    // is left, so it stops at 0 instead of overshooting.
    runSmoothing({
                     {false, true, -0.25f, -1},
                     {false, true, -0.5f, -1},
                     {true, false, 0.25f, 1},
                     {true, false, 0.5f, 1},
                     {false, true, -0.25f, -1},
                     {false, false, 0, 0},
                 },
                 input, raw, "H");
}

TEST_F(InputTest, InvertFlipsKeyAxes) {
    AxisSetting s = keyAxis("H", "d", "a", 2, 4);
    s.invert = true;
    input.setSettings({s});
    // The sign changes on the smoothed and the raw value alike, and smoothing goes on as usual: D
    // leads to -0.25, then A walks back through 0 to 0.25.
    runSmoothing({{true, false, -0.25f, -1}, {false, true, 0, 1}, {false, true, 0.25f, 1}},
                 input, raw, "H");
}

TEST_F(InputTest, InvalidFrameTimeHoldsAxesStillAndLogsOnce) {
    input.setSettings({keyAxis("H", "d", "a", 2, 4)});
    raw.setKey(Key::D, true);
    // One good frame first, so there is a value of 0.25 to hold: resting at 0 would not show
    // whether the axis was held or reset.
    frame();
    // D stays down throughout, so a time let through would show: infinity would run the axis to
    // its end, -1 would move it backwards and NaN would stick in the value. The three bad frames
    // share one log line.
    for (float dt : {std::numeric_limits<float>::quiet_NaN(), -1.0f,
                     std::numeric_limits<float>::infinity()}) {
        input.beginFrame(raw, dt);
        EXPECT_FLOAT_EQ(input.getAxis("H"), 0.25f);
    }
    EXPECT_EQ(logs, std::vector<std::string>{
                        "Input: invalid frame time, axes held still for the frame"});
}

TEST_F(InputTest, JoystickAxisDeadZoneSensitivityAndInvert) {
    using T = AxisSetting::Type;
    // Three axes on the same stick, so each input checks plain, scaled and inverted reading at
    // once.
    input.setSettings({
        analogAxis("Stick", T::JoystickAxis, int(GamepadAxis::RightStickX), 1, 0.2f),
        analogAxis("Fast", T::JoystickAxis, int(GamepadAxis::RightStickX), 2, 0.2f),
        analogAxis("Flipped", T::JoystickAxis, int(GamepadAxis::RightStickX), 1, 0.2f, true),
    });
    struct Case {
        float in, stick, fast, flipped;
    };
    // The dead zone is tested on the stick before sensitivity: -0.19 doubled is -0.38, past the
    // edge of 0.2, yet Fast reads 0. Past the edge the value is not rescaled, so 0.2 reads 0.2,
    // and it is not clamped either, so full tilt on Fast reads 2.
    const Case cases[] = {
        {0.0f, 0, 0, 0},
        {0.1f, 0, 0, 0},
        {-0.19f, 0, 0, 0},
        {0.2f, 0.2f, 0.4f, -0.2f},  // the dead zone is strictly below its edge
        {-0.5f, -0.5f, -1.0f, 0.5f},
        {1.0f, 1.0f, 2.0f, -1.0f},
    };
    for (const Case& c : cases) {
        raw.setAxis(GamepadAxis::RightStickX, c.in);
        frame();
        EXPECT_FLOAT_EQ(input.getAxis("Stick"), c.stick) << c.in;
        EXPECT_FLOAT_EQ(input.getAxisRaw("Stick"), c.stick) << c.in;
        EXPECT_FLOAT_EQ(input.getAxis("Fast"), c.fast) << c.in;
        EXPECT_FLOAT_EQ(input.getAxis("Flipped"), c.flipped) << c.in;
    }
}

TEST_F(InputTest, MouseAxesScaleThisFramesMovementOnly) {
    using T = AxisSetting::Type;
    // Mouse movement is already an amount per frame, so it is scaled by sensitivity alone and not
    // by the frame time: 4 * 0.5 = 2, -6 * 0.5 inverted = 3, and 2 * 0.25 = 0.5 for the wheel.
    input.setSettings({analogAxis("MX", T::MouseMovement, 0, 0.5f, 0),
                       analogAxis("MY", T::MouseMovement, 1, 0.5f, 0, true),
                       analogAxis("Wheel", T::MouseMovement, 2, 0.25f, 0)});
    raw.mouseDelta = {4, -6};
    raw.mouseWheel = 2;
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("MX"), 2);
    EXPECT_FLOAT_EQ(input.getAxisRaw("MX"), 2);
    EXPECT_FLOAT_EQ(input.getAxis("MY"), 3);
    EXPECT_FLOAT_EQ(input.getAxis("Wheel"), 0.5f);
    // Cleared by hand, because the fixture would repeat the movement. The axes drop to 0 at once,
    // with no gravity to fade them out.
    raw.mouseDelta = {};
    raw.mouseWheel = 0;
    frame();
    EXPECT_EQ(input.getAxis("MX"), 0);
    EXPECT_EQ(input.getAxis("MY"), 0);
    EXPECT_EQ(input.getAxis("Wheel"), 0);
}

TEST_F(InputTest, LargestMagnitudeWinsAmongSharedNames) {
    using T = AxisSetting::Type;
    // Two settings under one name. The smoothed and the raw reading each choose their own winner,
    // so in one frame getAxis can answer from the stick, 0.6, and getAxisRaw from the key, 1.
    input.setSettings({keyAxis("H", "d", "a", 2, 4),
                       analogAxis("H", T::JoystickAxis, 0, 1, 0.1f)});
    struct Case {
        bool d, a;
        float stick;
        float value, raw;
    };
    // Each row is one more frame of 1/8 s, so the key part keeps its smoothed history.
    const Case cases[] = {
        {false, false, 0.6f, 0.6f, 0.6f},
        {true, false, 0.6f, 0.6f, 1},       // key smoothed 0.25 < stick, key raw 1 > stick
        {true, false, 0.6f, 0.6f, 1},       // 0.5
        {true, false, 0.6f, 0.75f, 1},      // 0.75 overtakes
        {false, false, -0.8f, -0.8f, -0.8f},  // a negative stick wins on magnitude; key 0.25
        {true, false, 0.05f, 0.5f, 1},        // stick in its dead zone; key back up to 0.5
    };
    int n = 0;
    for (const Case& c : cases) {
        raw.setKey(Key::D, c.d);
        raw.setKey(Key::A, c.a);
        raw.joystickAxes[0] = c.stick;
        frame();
        EXPECT_FLOAT_EQ(input.getAxis("H"), c.value) << "frame " << n;
        EXPECT_FLOAT_EQ(input.getAxisRaw("H"), c.raw) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, UnknownNameReadsNothingAndIsLoggedOncePerName) {
    // Jump is left out of the settings while Space is held, so a hit would mean the manager had
    // fallen back on a binding nobody gave it.
    input.setSettings({analogAxis("Mouse X", AxisSetting::Type::MouseMovement, 0, 1, 0)});
    raw.setKey(Key::Space, true);
    frame();
    // Fifteen reads through five getters and over three frames make one log line, so a misspelt
    // name in a game loop cannot flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.getAxis("Jump"), 0);
        EXPECT_EQ(input.getAxisRaw("Jump"), 0);
        EXPECT_FALSE(input.getButton("Jump"));
        EXPECT_FALSE(input.getButtonDown("Jump"));
        EXPECT_FALSE(input.getButtonUp("Jump"));
        frame();
    }
    // A second unknown name gets its own line; the limit is per name, not one for the whole
    // manager.
    EXPECT_FALSE(input.getButton("Reload"));
    EXPECT_FALSE(input.hasAxis("Crouch"));  // asking whether it exists is not an error
    // A known axis without buttons is simply never held.
    EXPECT_FALSE(input.getButton("Mouse X"));
    EXPECT_TRUE(input.hasAxis("Mouse X"));
    EXPECT_EQ(logs, (std::vector<std::string>{"Input: unknown axis or button \"Jump\"",
                                              "Input: unknown axis or button \"Reload\""}));
}

TEST_F(InputTest, NonFiniteAxisReadsZeroAndIsLoggedOncePerName) {
    using T = AxisSetting::Type;
    // Look has two sources, the broken stick and a working mouse, while Other has the stick alone;
    // this shows that a bad value is dropped per source and reported per name.
    input.setSettings({analogAxis("Look", T::JoystickAxis, 3, 1, 0.1f),
                       analogAxis("Look", T::MouseMovement, 0, 1, 0),
                       analogAxis("Other", T::JoystickAxis, 3, 1, 0.1f)});
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float b : bad) {
        // Infinity would win any contest of magnitudes and NaN compares false with everything, so
        // bad values have to go before the sources sharing a name are compared.
        raw.joystickAxes[3] = b;
        frame();
        EXPECT_EQ(input.getAxis("Look"), 0);
        EXPECT_EQ(input.getAxisRaw("Look"), 0);
        EXPECT_EQ(input.getAxis("Other"), 0);
    }
    // The bad source does not hide a good one sharing the name, and recovery is immediate.
    raw.mouseDelta.x = 0.5f;
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Look"), 0.5f);
    // The mouse movement of 0.5 is still in the state, so the recovered stick wins on magnitude,
    // 0.75 against 0.5.
    raw.joystickAxes[3] = -0.75f;
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Look"), -0.75f);
    EXPECT_FLOAT_EQ(input.getAxis("Other"), -0.75f);
    EXPECT_EQ(logs,
              (std::vector<std::string>{"Input: axis \"Look\" read a non-finite value, using 0",
                                        "Input: axis \"Other\" read a non-finite value, using 0"}));
}

TEST_F(InputTest, BadSettingsAreLoggedOnceAndReadAsNothing) {
    using T = AxisSetting::Type;
    // Goes in as a number because settings built in code skip the parser, which would have refused
    // it.
    AxisSetting nanGravity = keyAxis("Slow", "d", "", 2, std::nanf(""));
    input.setSettings({keyAxis("Odd", "shift", "a", 2, 4),
                       analogAxis("Far", T::JoystickAxis, 10, 1, 0),
                       analogAxis("Wheel2", T::MouseMovement, 3, 1, 0), nanGravity});
    // Reported when the settings are loaded, in their order, and not when an axis is read; a bad
    // setting costs its own part and the others still load.
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "Input: axis \"Odd\" has unknown button \"shift\"",
                        "Input: axis \"Far\" reads axis 10, which does not exist",
                        "Input: axis \"Wheel2\" reads axis 3, which does not exist",
                        "Input: axis \"Slow\" has an invalid gravity, using the default"}));
    logs.clear();
    raw.setKey(Key::A, true);
    raw.setKey(Key::D, true);
    // Every stick axis is pushed full and the wheel turned, so an axis number that strayed onto a
    // real source would not read 0.
    raw.joystickAxes.fill(1);
    raw.mouseWheel = 5;
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Odd"), -0.25f);  // the known half of the binding still works
    EXPECT_EQ(input.getAxis("Far"), 0);
    EXPECT_EQ(input.getAxis("Wheel2"), 0);
    raw.setKey(Key::D, false);
    raw.setKey(Key::A, false);
    frame();
    // Gravity fell back to 3, so 0.375 in one frame takes 0.25 to rest (a NaN would stick).
    EXPECT_EQ(input.getAxis("Slow"), 0);
    EXPECT_TRUE(logs.empty());
}

TEST(ParseInputSettings, ReadsFieldsQuotesCommentsAndBlankLines) {
    // Mixes CRLF and LF endings, leaves the last line without one, and indents a line.
    // Neighbouring literals without a newline join up, so the Horizontal line spans two of them.
    const std::string text =
        "# bindings\r\n"
        "\n"
        "name=Horizontal type=key positive=d negative=a altPositive=right altNegative=left "
        "gravity=2.5 dead=0.01 sensitivity=4 snap=1 invert=0\r\n"
        "   name=\"Mouse X\" type=mouse axis=1 sensitivity=0.1  # trailing comment\n"
        "name=\"Joystick Move Y\" type=JOYSTICK axis=1 invert=true\n"
        "name=Sprint positive=\"left shift\" altPositive=\"joystick button 8\"";
    // Starts out filled to check that a successful parse empties it, since callers tell success by
    // an empty error.
    std::string error = "stale";
    const std::vector<AxisSetting> s = parseInputSettings(text, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(s.size(), 4u);

    EXPECT_EQ(s[0].name, "Horizontal");
    EXPECT_EQ(s[0].type, AxisSetting::Type::KeyOrMouseButton);
    EXPECT_EQ(s[0].positiveButton, "d");
    EXPECT_EQ(s[0].negativeButton, "a");
    EXPECT_EQ(s[0].altPositiveButton, "right");
    EXPECT_EQ(s[0].altNegativeButton, "left");
    EXPECT_FLOAT_EQ(s[0].gravity, 2.5f);
    EXPECT_FLOAT_EQ(s[0].dead, 0.01f);
    EXPECT_FLOAT_EQ(s[0].sensitivity, 4);
    EXPECT_TRUE(s[0].snap);
    EXPECT_FALSE(s[0].invert);

    EXPECT_EQ(s[1].name, "Mouse X");
    // Type names are read in any case, as JOYSTICK shows below, and flags take true as well as 1.
    EXPECT_EQ(s[1].type, AxisSetting::Type::MouseMovement);
    EXPECT_EQ(s[1].axis, 1);
    EXPECT_FLOAT_EQ(s[1].sensitivity, 0.1f);
    EXPECT_FLOAT_EQ(s[1].gravity, 3);  // omitted fields keep their defaults
    EXPECT_FLOAT_EQ(s[1].dead, 0.001f);

    EXPECT_EQ(s[2].name, "Joystick Move Y");
    EXPECT_EQ(s[2].type, AxisSetting::Type::JoystickAxis);
    EXPECT_TRUE(s[2].invert);

    // No type was given, and buttons are accepted, so a line without one describes a key axis.
    // Names with spaces come out without their quotes.
    EXPECT_EQ(s[3].name, "Sprint");
    EXPECT_EQ(s[3].positiveButton, "left shift");
    EXPECT_EQ(s[3].altPositiveButton, "joystick button 8");
}

TEST(ParseInputSettings, ErrorsNameTheLineAndYieldNothing) {
    // Comments and blank lines count towards the line number, so the third line is reported as 3.
    // Unquoted, left shift splits at the space: left becomes the value and shift is left over as a
    // word with no field.
    const std::pair<const char*, const char*> cases[] = {
        {"name=Jump positive=space\nname=Fire positive=mouse9",
         "line 2: unknown button \"mouse9\" for positive"},
        {"# c\n\nname=Fire positive=left shift",
         "line 3: expected field=value, got \"shift\" (put values with spaces in double quotes)"},
        {"positive=space", "line 1: missing name="},
        {"name=", "line 1: name must not be empty"},
        {"name=A colour=red", "line 1: unknown field \"colour\""},
        {"name=A type=wheel", "line 1: type must be key, mouse or joystick, got \"wheel\""},
        {"name=A gravity=fast", "line 1: gravity must be a number of at least 0, got \"fast\""},
        {"name=A sensitivity=-1",
         "line 1: sensitivity must be a number of at least 0, got \"-1\""},
        {"name=A dead=nan", "line 1: dead must be a number of at least 0, got \"nan\""},
        {"name=A snap=yes", "line 1: snap must be 0 or 1, got \"yes\""},
        {"name=A type=joystick axis=10", "line 1: axis 10 is out of range 0..9"},
        {"name=A type=mouse axis=-1", "line 1: axis -1 is out of range 0..2"},
        {"name=A type=mouse axis=1.5", "line 1: axis must be a whole number, got \"1.5\""},
        {"name=A axis=2", "line 1: axis is only meaningful for type=mouse or type=joystick"},
        {"name=\"Mouse X", "line 1: unterminated quote after name="},
        {"name=\"A\"B", "line 1: expected a space after the closing quote of name"},
        {"name=A name=B", "line 1: field \"name\" given twice"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        // All or nothing: in the first case the Jump line is good, yet the Fire line after it
        // empties the whole result. This is stricter than setSettings, which logs a bad part and
        // keeps the rest.
        EXPECT_TRUE(parseInputSettings(text, error).empty()) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

TEST_F(InputTest, DefaultBindingsDriveTheConventionalNames) {
    input.setSettings(defaultInputSettings());
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
                             "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"}) {
        EXPECT_TRUE(input.hasAxis(name)) << name;
    }
    // Stick pushed up reads as forward.
    raw.setAxis(GamepadAxis::LeftStickY, -1);
    raw.setAxis(GamepadAxis::LeftStickX, 0.1f);  // inside the stick's dead zone
    raw.setKey(Key::Mouse0, true);
    raw.setKey(Key::Escape, true);
    raw.mouseDelta = {10, -20};
    frame();
    // The mouse figures imply a default sensitivity of 0.1: 10 gives 1 and -20 gives -2. Fire1
    // reaches 1 within a single frame of 1/8 s, unlike the direction keys further down.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(input.getAxis("Fire1"), 1);  // buttons jump straight to full
    EXPECT_TRUE(input.getButtonDown("Cancel"));
    EXPECT_FALSE(input.getButton("Submit"));
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -2);

    // Lets go of everything at once, then presses pad button 0, which is bound to both Fire1 and
    // Submit. In the same frame it carries on a hold for Fire1 and starts a new press for Submit.
    raw = {};
    raw.setKey(Key::JoystickButton0, true);
    raw.setKey(Key::Left, true);
    frame();
    // Still held through the pad's button 0, so letting go of the mouse is no release.
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getButtonDown("Submit"));
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.375f);  // 3 units/s over 1/8 s
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(logs.empty());
}

TEST_F(InputTest, GameNamesAreAddedAsData) {
    // The game's own axes are joined to the defaults and handed over in one call, so both kinds go
    // through the same loading and lookup.
    std::vector<AxisSetting> settings = defaultInputSettings();
    std::string error;
    const std::vector<AxisSetting> extra = parseInputSettings(
        "name=\"Joystick Look X\" type=joystick axis=3 sensitivity=1 dead=0.05\n"
        "name=Reload positive=r altPositive=\"joystick button 2\" sensitivity=1000 gravity=1000",
        error);
    // Stops here on a parse error, since the list would be empty and the reads below would fail
    // without saying why.
    ASSERT_EQ(error, "");
    settings.insert(settings.end(), extra.begin(), extra.end());
    input.setSettings(settings);
    raw.setAxis(GamepadAxis::RightStickX, 0.5f);
    raw.setKey(Key::R, true);
    frame();
    // 0.5 is past the dead zone of 0.05 and sensitivity is 1, so the stick comes through
    // unchanged.
    EXPECT_FLOAT_EQ(input.getAxis("Joystick Look X"), 0.5f);
    EXPECT_TRUE(input.getButtonDown("Reload"));
    EXPECT_TRUE(logs.empty());
}

}  // namespace
}  // namespace rh

// A scripted value is set between frames and takes effect at the next beginFrame, even though the
// device state stays empty throughout. A scripted button stays held until it is set to false, so
// its press and release give the usual edges of one frame.
TEST(InputScriptedTest, ScriptedButtonsAndAxesActLikeDevices) {
    rh::InputManager input;
    input.setSettings(rh::defaultInputSettings());
    rh::RawInputState raw;
    EXPECT_TRUE(input.setScriptedButton("Jump", true));
    input.beginFrame(raw, 0.1f);
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getButton("Jump"));
    input.beginFrame(raw, 0.1f);
    EXPECT_FALSE(input.getButtonDown("Jump"));
    input.setScriptedButton("Jump", false);
    input.beginFrame(raw, 0.1f);
    EXPECT_TRUE(input.getButtonUp("Jump"));
    // Smoothed and raw agree at once: the value is not ramped as a key's would be, which at 3
    // units per second would have reached only 0.3 in this 0.1 s frame.
    EXPECT_TRUE(input.setScriptedAxis("Horizontal", -0.5f));
    input.beginFrame(raw, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -0.5f);
    // Hands the names back to the devices. Without it the -0.5 would stay, as scripted values last
    // across frames.
    input.clearScripted();
    input.beginFrame(raw, 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    // The return value tells a script that the name is not in the settings, so a misspelt button
    // does not pass unnoticed.
    EXPECT_FALSE(input.setScriptedButton("No Such Button", true));
}
