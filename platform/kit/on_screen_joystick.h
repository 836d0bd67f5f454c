#pragma once
// The on-screen movement stick. A drag reports the stick's offset from rest; the values are that
// offset over the movement range, each axis clamped to -1..1, and stay put after release.
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

class OnScreenJoystick : public rh::Behaviour<OnScreenJoystick, rh::PointerTarget> {
public:
    float movementRange = 100;  // pixels from rest to full deflection
    float horizontalJoyStick_Movement = 0;
    float verticalJoyStick_Movement = 0;
    bool joystickUp = true;

    // Pointer events of the stick's widget; offset in pixels, positive right and up.
    void onDrag(rh::Vec2 offset);
    void onPointerUp();

    // A finger on the stick's widget pushes the stick from the widget's centre.
    void pointerDown(const rh::PointerEvent& e) override { onDrag(e.position - e.rect.center()); }
    void pointerDrag(const rh::PointerEvent& e) override { onDrag(e.position - e.rect.center()); }
    void pointerUp(const rh::PointerEvent&) override { onPointerUp(); }

    static void bind(rh::Binder<OnScreenJoystick>& b);
};
