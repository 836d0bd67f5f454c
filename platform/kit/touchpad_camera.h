#pragma once
// Touch-pad camera rotator: turns its origin object by the pad's deflection. RotationSpeed is
// degrees per second per unit of deflection; the zoom button lowers it while aiming. An origin
// carrying the kit's look component is turned through that component's yaw and pitch.
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

class TouchpadCamera : public rh::Behaviour<TouchpadCamera, rh::PointerTarget> {
public:
    // Pitch limit of an origin without a look component, degrees either side of level.
    static constexpr float kMaxPitch = 85;

    float RotationSpeed = 15;
    rh::Handle<rh::GameObject> origin;  // the object turned; this object when empty
    rh::Vec2 deflection{};              // the pad's current deflection, -1..1 per axis
    // A finger dragged across the pad turns the view by the distance it moved: degrees per
    // canvas pixel for each unit of RotationSpeed, so aiming (a lower speed) turns finer.
    float dragDegreesPerPixel = 0.01f;
    // A drag up looks down (the player's invert-look setting).
    bool invertY = false;

    // Pointer events of the pad's widget; the drag gives the deflection directly.
    void onDrag(rh::Vec2 pad);
    void onPointerUp();
    // A drag of this many canvas pixels, right and up positive; turned at the next frame.
    void onDragDelta(rh::Vec2 pixels);
    void update() override;

    void pointerDrag(const rh::PointerEvent& e) override { onDragDelta(e.delta); }
    void pointerUp(const rh::PointerEvent&) override { onPointerUp(); }

    static void bind(rh::Binder<TouchpadCamera>& b);

private:
    void turn(rh::Vec2 degrees);
    rh::Vec2 pendingDrag_{};  // canvas pixels dragged since the last frame
};
