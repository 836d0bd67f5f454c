#pragma once
// The kit's camera control on the main camera: knows the player and the look component, and
// switches between first- and third-person views.
#include "platform/core/engine.h"

class KitMouseLook;

class KitCameraControl : public rh::Behaviour<KitCameraControl> {
public:
    rh::Handle<rh::GameObject> playerObj;
    rh::Handle<KitMouseLook> MouseLookComponent;
    bool thirdPersonActive = false;

    static void bind(rh::Binder<KitCameraControl>& b);
};
