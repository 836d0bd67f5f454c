// The desktop backend's input without a window: GLFW codes to keys, events to the raw state of
// one frame, and gamepads in the documented axis layout.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/backend/desktop/desktop_input.h"
#include "platform/backend/desktop/gamepad_state.h"
#include "platform/backend/desktop/glfw_keys.h"

namespace {

using rh::Key;
using rh::desktop::DesktopInput;

TEST(GlfwKeys, MapsEveryFamilyAndDropsKeysWithoutAName) {
    // The optional lets one table hold both the codes that map to a key and the ones that must be
    // dropped.
    const std::pair<int, std::optional<Key>> cases[] = {
        {GLFW_KEY_W, Key::W},           {GLFW_KEY_Z, Key::Z},
        {GLFW_KEY_0, Key::Alpha0},      {GLFW_KEY_9, Key::Alpha9},
        {GLFW_KEY_KP_5, Key::Keypad5},  {GLFW_KEY_KP_ENTER, Key::KeypadEnter},
        {GLFW_KEY_F1, Key::F1},         {GLFW_KEY_F12, Key::F12},
        {GLFW_KEY_ESCAPE, Key::Escape}, {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_LEFT_CONTROL, Key::LeftControl}, {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_LEFT_BRACKET, Key::LeftBracket}, {GLFW_KEY_GRAVE_ACCENT, Key::BackQuote},
        {GLFW_KEY_F13, std::nullopt},   {GLFW_KEY_MENU, std::nullopt},
        {GLFW_KEY_UNKNOWN, std::nullopt},
    };
    for (const auto& [code, key] : cases) EXPECT_EQ(rh::desktop::keyFromGlfw(code), key) << code;
    EXPECT_EQ(rh::desktop::mouseButtonFromGlfw(GLFW_MOUSE_BUTTON_LEFT), Key::Mouse0);
    EXPECT_EQ(rh::desktop::mouseButtonFromGlfw(GLFW_MOUSE_BUTTON_RIGHT), Key::Mouse1);
    // GLFW numbers these names from 1 and Key::Mouse0 starts at 0, so button 5 is Mouse4, the last
    // one mapped here.
    EXPECT_EQ(rh::desktop::mouseButtonFromGlfw(GLFW_MOUSE_BUTTON_5), Key::Mouse4);
    EXPECT_EQ(rh::desktop::mouseButtonFromGlfw(GLFW_MOUSE_BUTTON_6), std::nullopt);
}

// Both Escape events arrive before the first fill, so the key is already up when the frame is
// read. The press has to be remembered until one fill has reported it, or quick taps would be lost
// at low frame rates.
TEST(DesktopInput, AKeyTappedBetweenFramesIsHeldForOneFrame) {
    DesktopInput in;
    rh::RawInputState raw;
    in.onKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    in.onKey(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    in.onKey(GLFW_KEY_W, GLFW_PRESS);
    in.onKey(GLFW_KEY_W, GLFW_REPEAT);
    in.fill(raw);
    EXPECT_TRUE(raw.key(Key::Escape));
    EXPECT_TRUE(raw.key(Key::W));
    // The same raw is passed again, so fill must also clear a key it set last time, not just add
    // new ones.
    in.fill(raw);
    EXPECT_FALSE(raw.key(Key::Escape));
    EXPECT_TRUE(raw.key(Key::W)) << "still held";
    in.onKey(GLFW_KEY_W, GLFW_RELEASE);
    in.fill(raw);
    EXPECT_FALSE(raw.key(Key::W));
}

TEST(DesktopInput, PointerInFramebufferPixelsFromTheBottomLeftAndOneFingerWhenFree) {
    DesktopInput in;
    rh::RawInputState raw;
    in.setSizes(640, 360, 1280, 720);  // a high-dpi screen: two pixels per screen coordinate
    in.onCursorInside(true);
    in.onCursor(10, 20);
    // The second move makes the zero mouseDelta below mean something: the cursor did travel 100
    // units, yet a free cursor reports none of it.
    in.onCursor(110, 20);
    in.onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    in.onScroll(-2);
    in.fill(raw);
    EXPECT_TRUE(raw.pointerPresent);
    // Window coordinates are doubled and y is flipped: x is 110 * 2 = 220, and y is 720 - 20 * 2 =
    // 680.
    EXPECT_FLOAT_EQ(raw.pointerPosition.x, 220);
    EXPECT_FLOAT_EQ(raw.pointerPosition.y, 680);
    EXPECT_TRUE(raw.key(Key::Mouse0));
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 0) << "a free cursor does not turn the view";
    EXPECT_FLOAT_EQ(raw.mouseWheel, -2);
    // The wheel is a per-frame amount, so a fill with no new scroll event must bring it back to 0
    // instead of repeating -2.
    in.fill(raw);
    EXPECT_FLOAT_EQ(raw.mouseWheel, 0);
    in.onCursorInside(false);
    in.fill(raw);
    EXPECT_FALSE(raw.pointerPresent);
}

// The first position after capture only sets the starting point, and later moves add up until fill
// hands them over. While captured there is no pointer, but buttons still count.
TEST(DesktopInput, CapturedMouseMovesTheViewWithYUpAndPointsAtNothing) {
    DesktopInput in;
    rh::RawInputState raw;
    in.setSizes(1280, 720, 1280, 720);
    in.onCursorInside(true);
    in.onCursor(100, 100);
    in.setCaptured(true);
    // GLFW moves the hidden cursor when it captures it; that jump is not the player's.
    in.onCursor(640, 360);
    in.onCursor(650, 340);
    // Measured from (640, 360), the two moves give 10 + 5 = 15 in x and -20 - 10 = -30 in y.
    // Window y grows downwards, so the view gets +30.
    in.onCursor(655, 330);
    in.onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    in.fill(raw);
    EXPECT_FALSE(raw.pointerPresent);
    EXPECT_TRUE(raw.key(Key::Mouse0)) << "the button still fires";
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 15);
    EXPECT_FLOAT_EQ(raw.mouseDelta.y, 30);
    // Movement is used up by the fill that reports it; a still mouse must not keep turning the
    // view.
    in.fill(raw);
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 0);
    EXPECT_FLOAT_EQ(raw.mouseDelta.y, 0);
    in.setCaptured(false);
    // The jump from (655, 330) back to (100, 100) comes after release, so it must place the
    // pointer without leaking into mouseDelta.
    in.onCursor(100, 100);
    in.fill(raw);
    EXPECT_TRUE(raw.pointerPresent);
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 0);
}

// GLFW triggers run from -1 released to 1 fully pulled, so a zeroed state would read as both
// triggers half pulled. Tests start from this pad to avoid that.
GLFWgamepadstate restingPad() {
    GLFWgamepadstate pad{};
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1;
    return pad;
}

// Relies on the GamepadAxis values being the indices of joystickAxes.
float axis(const rh::RawInputState& raw, rh::GamepadAxis a) { return raw.joystickAxes[static_cast<size_t>(a)]; }

TEST(GamepadState, SticksTriggersDpadAndButtonsInTheDocumentedLayout) {
    using A = rh::GamepadAxis;
    rh::RawInputState raw;
    GLFWgamepadstate pad = restingPad();
    rh::desktop::addGamepad(pad, raw);
    for (size_t i = 0; i < rh::kJoystickAxisCount; ++i) EXPECT_EQ(raw.joystickAxes[i], 0) << "axis " << i << " at rest";

    // addGamepad merges into what raw already holds, so it is emptied before the second reading.
    raw = {};
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.5f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1;  // pushed up
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -0.25f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 0.75f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = 0;   // half pulled
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1;  // fully pulled
    pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_GUIDE] = GLFW_PRESS;
    pad.buttons[GLFW_GAMEPAD_BUTTON_LEFT_THUMB] = GLFW_PRESS;
    rh::desktop::addGamepad(pad, raw);
    EXPECT_FLOAT_EQ(axis(raw, A::LeftStickX), 0.5f);
    EXPECT_FLOAT_EQ(axis(raw, A::LeftStickY), -1) << "Y stays positive down";
    EXPECT_FLOAT_EQ(axis(raw, A::RightStickX), -0.25f);
    EXPECT_FLOAT_EQ(axis(raw, A::RightStickY), 0.75f);
    // The -1 to 1 range becomes 0 to 1: a raw 0 gives (0 + 1) / 2 = 0.5.
    EXPECT_FLOAT_EQ(axis(raw, A::LeftTrigger), 0.5f);
    EXPECT_FLOAT_EQ(axis(raw, A::RightTrigger), 1);
    // The shared axis matches right minus left, 1 - 0.5; a sum would give 1.5 and the larger of
    // the two 1.
    EXPECT_FLOAT_EQ(axis(raw, A::Triggers), 0.5f);
    EXPECT_FLOAT_EQ(axis(raw, A::DpadX), -1);
    // Up is +1 on the d-pad but -1 on the stick, so the two Y axes have opposite signs.
    EXPECT_FLOAT_EQ(axis(raw, A::DpadY), 1);
    EXPECT_TRUE(raw.key(Key::JoystickButton0));
    EXPECT_TRUE(raw.key(Key::JoystickButton10)) << "guide";
    EXPECT_TRUE(raw.key(Key::JoystickButton8)) << "left stick press";
    // Stays up although its neighbours 8 and 10 are pressed, which would catch a mapping that is
    // off by one.
    EXPECT_FALSE(raw.key(Key::JoystickButton9));
}

TEST(GamepadState, TwoPadsMergeByLargestDeflectionAndAnyButton) {
    rh::RawInputState raw;
    GLFWgamepadstate a = restingPad(), b = restingPad();
    a.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.3f;
    b.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = -0.8f;
    b.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    rh::desktop::addGamepad(a, raw);
    rh::desktop::addGamepad(b, raw);
    EXPECT_FLOAT_EQ(axis(raw, rh::GamepadAxis::LeftStickX), -0.8f);
    EXPECT_TRUE(raw.key(Key::JoystickButton7));
}

}  // namespace
