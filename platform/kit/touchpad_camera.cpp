#include "platform/kit/touchpad_camera.h"

#include <cmath>

#include "platform/kit/kit_mouse_look.h"

void TouchpadCamera::onDrag(rh::Vec2 pad) {
    deflection.x = std::isfinite(pad.x) ? rh::clamp(pad.x, -1.0f, 1.0f) : 0;
    deflection.y = std::isfinite(pad.y) ? rh::clamp(pad.y, -1.0f, 1.0f) : 0;
}

void TouchpadCamera::onPointerUp() { deflection = {}; }

void TouchpadCamera::update() {
    if (deflection.x == 0 && deflection.y == 0) return;
    rh::GameObject* target = origin ? origin.get() : &gameObject();
    const float step = RotationSpeed * engine().deltaTime();
    // A view driven by the look component turns through it, so the pad and the mouse add up
    // and the look's pitch limits hold for both.
    if (KitMouseLook* look = target->getComponent<KitMouseLook>()) {
        look->rotationX += deflection.x * step;
        look->rotationY = rh::clamp(look->rotationY + deflection.y * step, look->minimumY,
                                    look->maximumY);
        return;
    }
    rh::Vec3 e = target->transform().localEulerAngles();
    // Pad right turns right (yaw up), pad up looks up (pitch down in the engine's convention).
    e.y += deflection.x * step;
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    e.x = rh::clamp(pitch - deflection.y * step, -kMaxPitch, kMaxPitch);
    target->transform().setLocalEulerAngles(e);
}

void TouchpadCamera::bind(rh::Binder<TouchpadCamera>& b) {
    b.op("onPointerUp", &TouchpadCamera::onPointerUp)
        .field("RotationSpeed", &TouchpadCamera::RotationSpeed);
}
