#include "platform/kit/touchpad_camera.h"

#include <cmath>

void TouchpadCamera::onDrag(rh::Vec2 pad) {
    deflection.x = std::isfinite(pad.x) ? rh::clamp(pad.x, -1.0f, 1.0f) : 0;
    deflection.y = std::isfinite(pad.y) ? rh::clamp(pad.y, -1.0f, 1.0f) : 0;
}

void TouchpadCamera::onPointerUp() { deflection = {}; }

void TouchpadCamera::update() {
    if (deflection.x == 0 && deflection.y == 0) return;
    rh::GameObject* target = origin ? origin.get() : &gameObject();
    const float step = RotationSpeed * engine().deltaTime();
    rh::Vec3 e = target->transform().localEulerAngles();
    // Pad right turns right (yaw up), pad up looks up (pitch down in the engine's convention).
    e.y += deflection.x * step;
    e.x -= deflection.y * step;
    target->transform().setLocalEulerAngles(e);
}

void TouchpadCamera::bind(rh::Binder<TouchpadCamera>& b) {
    b.op("onPointerUp", &TouchpadCamera::onPointerUp)
        .field("RotationSpeed", &TouchpadCamera::RotationSpeed);
}
