#pragma once
// The kit's rigid-body walker: moves and swims the player's body from the input flags. The
// movement itself comes with the walker's own issue; until then this is the state the game and
// the weapon view read and write, with the values a standing, dry, idle player has.
#include "platform/core/engine.h"

class KitWalker : public rh::Behaviour<KitWalker> {
public:
    // Movement input the walker acts on, -1 … 1 on each axis.
    float inputX = 0;
    float inputY = 0;
    // Set to end a running sprint; the walker clears it once the sprint has stopped.
    bool cancelSprint = false;

    bool moving = false;
    bool sprintActive = false;
    bool canRun = false;
    bool forwardSprintOnly = true;
    bool sprintReload = false;
    bool crouched = false;
    bool prone = false;
    bool proneRisen = false;
    bool allowProne = true;
    bool jumping = false;
    bool grounded = true;
    bool climbing = false;
    bool swimming = false;
    // Under water with no air left; the player's death sound depends on it.
    bool drowning = false;
    bool zoomSpeed = false;

    float midPos = 0.9f;  // current camera height above the body's centre
    float standingCamHeight = 0.9f;
    float crouchingCamHeight = 0.45f;
    float fallingDistance = 0;
    float airTime = 0;
    float leanAmt = 0;
    float leanPos = 0;

    static void bind(rh::Binder<KitWalker>& b);
};
