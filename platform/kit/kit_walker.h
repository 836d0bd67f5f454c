#pragma once
// The kit's walker: swims the player's body from the movement input. Forward follows the view,
// pitch included, strafing stays level, rise and sink are the jump and crouch controls, and the
// sprint control speeds the stroke up. It keeps the state the game and the weapon view read:
// under water the player always counts as swimming and standing (the swim bob rows of the
// weapon view are its standing rows), never crouched, prone or jumping.
//
// Input comes from the player's input hub when there is one; without it the walker acts on its
// own input fields as they are set (inputX, inputY, inputRise, sprintHold).
#include "platform/core/component_cache.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/kit/kit_controls.h"

class KitPlayer;
namespace rh {
class BoxCollider;
class Rigidbody;
}  // namespace rh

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

    // Swimming.
    float inputRise = 0;        // -1 sink … +1 rise
    bool sprintHold = false;
    bool inWater = true;        // the whole game is under water; off leaves the body alone
    float swimSpeed = 3;        // m/s along the view at a full push
    float sprintMultiplier = 1.8f;
    float zoomSpeedMultiplier = 0.6f;  // slower while aiming down the sights
    float verticalSpeed = 2;    // m/s of rise or sink
    float acceleration = 12;    // m/s² toward the wanted velocity: water takes a moment
    float currentSpeed = 0;     // m/s, the length of velocity
    rh::Vec3 velocity{};
    // What "forward" means: the view. Found at start when not set: the camera whose camera
    // control names this player, else this object.
    rh::Handle<rh::GameObject> cameraObj;
    // Optional box the player stays inside (an object with a box collider).
    rh::Handle<rh::GameObject> swimVolume;

    void start() override;
    void fixedUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<KitWalker>& b);

private:
    rh::ComponentCache<KitPlayer> player_;
    rh::ComponentCache<rh::Rigidbody> body_;
    rh::ComponentCache<rh::BoxCollider> volumeBox_;
    void readInput();

    rh::KitControlsLink input_;
};
