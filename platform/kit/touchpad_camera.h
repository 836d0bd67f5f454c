#pragma once
// Touch-pad camera rotator: turns its origin object by the pad's deflection. RotationSpeed is
// degrees per second per unit of deflection; the zoom button lowers it while aiming. An origin
// carrying the kit's look component is turned through that component's yaw and pitch.
#include "platform/core/engine.h"
#include "platform/core/math.h"

class TouchpadCamera : public rh::Behaviour<TouchpadCamera> {
public:
    // Pitch limit of an origin without a look component, degrees either side of level.
    static constexpr float kMaxPitch = 85;

    float RotationSpeed = 15;
    rh::Handle<rh::GameObject> origin;  // the object turned; this object when empty
    rh::Vec2 deflection{};              // the pad's current deflection, -1..1 per axis

    // Pointer events of the pad's widget; the drag gives the deflection directly.
    void onDrag(rh::Vec2 pad);
    void onPointerUp();
    void update() override;

    static void bind(rh::Binder<TouchpadCamera>& b);
};
