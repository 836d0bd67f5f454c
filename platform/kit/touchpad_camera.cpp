#include "platform/kit/touchpad_camera.h"

#include <cmath>

#include "platform/kit/kit_mouse_look.h"

void TouchpadCamera::onDrag(rh::Vec2 pad) {
    deflection.x = std::isfinite(pad.x) ? rh::clamp(pad.x, -1.0f, 1.0f) : 0;
    deflection.y = std::isfinite(pad.y) ? rh::clamp(pad.y, -1.0f, 1.0f) : 0;
}

void TouchpadCamera::onPointerUp() { deflection = {}; }

void TouchpadCamera::onDragDelta(rh::Vec2 pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
    pendingDrag_ = pendingDrag_ + pixels;
}

void TouchpadCamera::update() {
    if (deflection.x == 0 && deflection.y == 0 && pendingDrag_.x == 0 && pendingDrag_.y == 0) return;
    const float step = RotationSpeed * engine().deltaTime();
    rh::Vec2 degrees{deflection.x * step, deflection.y * step};
    // A drag is a distance, not a rate: it turns the same however long the frame was.
    const float perPixel = RotationSpeed * dragDegreesPerPixel;
    degrees = degrees + pendingDrag_ * perPixel;
    pendingDrag_ = {};
    if (invertY) degrees.y = -degrees.y;
    if (degrees.x == 0 && degrees.y == 0) return;
    turn(degrees);
}

void TouchpadCamera::turn(rh::Vec2 degrees) {
    rh::GameObject* target = origin ? origin.get() : &gameObject();
    // A view driven by the look component turns through it, so the pad and the mouse add up
    // and the look's pitch limits hold for both.
    if (KitMouseLook* look = target->getComponent<KitMouseLook>()) {
        look->rotationX += degrees.x;
        look->rotationY = rh::clamp(look->rotationY + degrees.y, look->minimumY, look->maximumY);
        return;
    }
    rh::Vec3 e = target->transform().localEulerAngles();
    // Pad right turns right (yaw up), pad up looks up (pitch down in the engine's convention).
    e.y += degrees.x;
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    e.x = rh::clamp(pitch - degrees.y, -kMaxPitch, kMaxPitch);
    target->transform().setLocalEulerAngles(e);
}

void TouchpadCamera::bind(rh::Binder<TouchpadCamera>& b) {
    b.op("onPointerUp", &TouchpadCamera::onPointerUp)
        .field("RotationSpeed", &TouchpadCamera::RotationSpeed)
        .field("dragDegreesPerPixel", &TouchpadCamera::dragDegreesPerPixel)
        .field("invertY", &TouchpadCamera::invertY);
}
