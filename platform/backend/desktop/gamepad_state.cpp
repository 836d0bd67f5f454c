#include "platform/backend/desktop/gamepad_state.h"

#include <cmath>

namespace rh::desktop {

namespace {

void merge(RawInputState& raw, GamepadAxis axis, float value) {
    float& slot = raw.joystickAxes[static_cast<std::size_t>(axis)];
    if (std::fabs(value) > std::fabs(slot)) slot = value;
}

// GLFW triggers rest at -1 and read 1 fully pulled.
float trigger(float glfwValue) {
    float v = (glfwValue + 1.0f) * 0.5f;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

void addGamepad(const GLFWgamepadstate& pad, RawInputState& raw) {
    // GLFW's button order, in our numbering (stick presses before the guide button).
    static constexpr int kButtonOf[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
        0, 1, 2, 3,  // A B X Y
        4, 5,        // bumpers
        6, 7,        // back, start
        10,          // guide
        8, 9,        // stick presses
        -1, -1, -1, -1,  // the D-pad is reported as two axes
    };
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b) {
        if (kButtonOf[b] < 0 || pad.buttons[b] != GLFW_PRESS) continue;
        raw.setKey(static_cast<Key>(static_cast<int>(Key::JoystickButton0) + kButtonOf[b]), true);
    }
    merge(raw, GamepadAxis::LeftStickX, pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    merge(raw, GamepadAxis::LeftStickY, pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    merge(raw, GamepadAxis::RightStickX, pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X]);
    merge(raw, GamepadAxis::RightStickY, pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]);
    float left = trigger(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
    float right = trigger(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
    merge(raw, GamepadAxis::LeftTrigger, left);
    merge(raw, GamepadAxis::RightTrigger, right);
    merge(raw, GamepadAxis::Triggers, right - left);
    auto held = [&](int b) { return pad.buttons[b] == GLFW_PRESS ? 1.0f : 0.0f; };
    merge(raw, GamepadAxis::DpadX, held(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) - held(GLFW_GAMEPAD_BUTTON_DPAD_LEFT));
    merge(raw, GamepadAxis::DpadY, held(GLFW_GAMEPAD_BUTTON_DPAD_UP) - held(GLFW_GAMEPAD_BUTTON_DPAD_DOWN));
}

}  // namespace rh::desktop
