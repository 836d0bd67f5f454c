#include "platform/kit/on_screen_joystick.h"

#include <cmath>

void OnScreenJoystick::onDrag(rh::Vec2 offset) {
    // A zero or broken range would divide into infinities the input mapping cannot use.
    const float range = (std::isfinite(movementRange) && movementRange > 0) ? movementRange : 1;
    const float h = std::isfinite(offset.x) ? offset.x / range : 0;
    const float v = std::isfinite(offset.y) ? offset.y / range : 0;
    horizontalJoyStick_Movement = rh::clamp(h, -1.0f, 1.0f);
    verticalJoyStick_Movement = rh::clamp(v, -1.0f, 1.0f);
    joystickUp = false;
}

// The values stay: the input mapping ignores them once the finger is up, and a sprint that was
// on keeps going until the next push decides otherwise.
void OnScreenJoystick::onPointerUp() { joystickUp = true; }

void OnScreenJoystick::bind(rh::Binder<OnScreenJoystick>& b) {
    b.op("onPointerUp", &OnScreenJoystick::onPointerUp)
        .field("movementRange", &OnScreenJoystick::movementRange)
        .field("horizontalJoyStick_Movement", &OnScreenJoystick::horizontalJoyStick_Movement)
        .field("verticalJoyStick_Movement", &OnScreenJoystick::verticalJoyStick_Movement)
        .field("joystickUp", &OnScreenJoystick::joystickUp);
}
