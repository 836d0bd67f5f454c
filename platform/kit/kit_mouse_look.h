#pragma once
// The kit's smoothed look: accumulates yaw (rotationX) and pitch (rotationY) and applies them
// to its object each frame. The weapon view adds to the rotations between frames.
#include "platform/core/engine.h"

class KitMouseLook : public rh::Behaviour<KitMouseLook> {
public:
    float sensitivity = 4;
    float sensitivityAmt = 4;  // the sensitivity in use: lower while aiming
    float rotationX = 0;       // yaw, degrees
    float rotationY = 0;       // pitch, degrees, positive up
    float horizontalDelta = 0; // yaw turned by the last programmatic turn
    float minimumY = -85;
    float maximumY = 85;
    bool thirdPerson = false;
    bool dzAiming = false;
    // Game time at which the kit last re-oriented the view or moved the player.
    double playerMovedTime = -10;

    void update() override;
    // The kit calls this whenever it teleports the player or snaps the view.
    void markPlayerMoved();

    static void bind(rh::Binder<KitMouseLook>& b);
};
