/*
 * Turns the movement input into a smoothed swimming velocity and moves the body by it once per
 * physics step. A step reads the input, or clears it for a dead or restarting player, then settles
 * the posture and sprint flags, and only then computes the motion. The order matters: the speed
 * depends on the sprint flag decided just before, and the flags are refreshed even when the body
 * is out of water and stays put.
 */
#include "platform/kit/kit_walker.h"

#include <cmath>

#include "platform/kit/kit_camera_control.h"
#include "platform/kit/kit_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

// Limits an axis to -1 … 1, so 1.7 becomes 1. NaN and infinity become 0, since a NaN would pass
// through the velocity into the body's position.
float axisValue(float v) { return std::isfinite(v) ? rh::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

void KitWalker::start() {
    if (!cameraObj) {
        for (KitCameraControl* cc : engine().findObjectsOfType<KitCameraControl>(true)) {
            if (cc->playerObj.get() == &gameObject()) {
                cameraObj = &cc->gameObject();
                break;
            }
        }
    }
    input_.bind(engine(), &gameObject());
}

void KitWalker::readInput() {
    const rh::KitControls* controls = input_.get();
    if (!controls) return;
    inputX = axisValue(controls->moveX);
    inputY = axisValue(controls->moveY);
    const bool up = controls->jumpHold;
    const bool down = controls->crouchHold;
    // Rise and sink held together cancel out, the same as neither held.
    inputRise = up == down ? 0.0f : (up ? 1.0f : -1.0f);
    sprintHold = controls->sprintHold;
}

void KitWalker::fixedUpdate() {
    const float dt = engine().deltaTime();
    if (dt <= 0) return;
    const KitPlayer* player = player_.on(gameObject());
    const bool disabled = player && (player->dead() || player->restarting);
    if (disabled) {
        // The death handler has cleared the input; it stays cleared.
        inputX = inputY = inputRise = 0;
        sprintHold = false;
    } else {
        readInput();
    }
    // Checked again because the fields can be set from outside, and readInput leaves them alone
    // when there are no controls.
    inputX = axisValue(inputX);
    inputY = axisValue(inputY);
    inputRise = axisValue(inputRise);

    // These are rewritten every step, so a posture set from outside lasts only until the next one.
    // With prone held at false here, the player's canZoom isn't blocked by it.
    swimming = inWater;
    grounded = true;
    jumping = false;
    crouched = false;
    prone = false;
    airTime = 0;
    fallingDistance = 0;
    midPos = standingCamHeight;

    moving = std::fabs(inputX) > 0.01f || std::fabs(inputY) > 0.01f || std::fabs(inputRise) > 0.01f;
    // A cancelled sprint stays off until the sprint control is let go.
    if (cancelSprint && !sprintHold) cancelSprint = false;
    // With forwardSprintOnly, strafing, backing up or rising alone doesn't sprint; it takes a
    // forward push above 0.1.
    const bool pushing = forwardSprintOnly ? inputY > 0.1f : moving;
    sprintActive = sprintHold && pushing && !cancelSprint && !zoomSpeed && !disabled;
    canRun = sprintActive;

    if (!inWater) {
        velocity = {};
        currentSpeed = 0;
        return;
    }

    rh::GameObject* cam = cameraObj.get();
    const rh::Transform& view = cam ? cam->transform() : transform();
    rh::Vec3 right = view.right();
    // Flattened so that a rolled view doesn't turn strafing into rise or sink.
    right.y = 0;
    right = rh::normalized(right);
    rh::Vec3 wish = view.forward() * inputY + right * inputX;
    // A full diagonal push of 1 and 1 has length 1.41 and is cut to 1, so it is no faster than
    // straight ahead. Shorter pushes keep their length and swim slower.
    if (rh::sqrLength(wish) > 1) wish = rh::normalized(wish);
    float speed = swimSpeed * (sprintActive ? sprintMultiplier : 1.0f);
    if (zoomSpeed) speed *= zoomSpeedMultiplier;
    // The rise is added after the speed factors, so neither sprint nor zoom changes it. With a
    // level view, 3 m/s forward and 2 m/s up give about 3.6 m/s together.
    const rh::Vec3 target = wish * speed + rh::Vec3::up() * (inputRise * verticalSpeed);
    // At 12 m/s² the default 3 m/s is reached from rest in 0.25 s, and stopping takes as long.
    velocity = rh::moveTowards(velocity, target, acceleration * dt);

    rh::Vec3 next = transform().position() + velocity * dt;
    if (rh::GameObject* vol = swimVolume.get()) {
        if (const auto* box = volumeBox_.on(vol)) {
            const rh::Bounds b = box->bounds();
            const rh::Vec3 kept{rh::clamp(next.x, b.min.x, b.max.x),
                                rh::clamp(next.y, b.min.y, b.max.y),
                                rh::clamp(next.z, b.min.z, b.max.z)};
            // Against a wall the stroke into it is lost, not stored up.
            if (kept.x != next.x) velocity.x = 0;
            if (kept.y != next.y) velocity.y = 0;
            if (kept.z != next.z) velocity.z = 0;
            next = kept;
        }
    }
    // Measured after the box has removed the blocked axes, so swimming straight into a wall reads
    // as 0.
    currentSpeed = rh::length(velocity);
    if (rh::Rigidbody* rb = body_.on(gameObject()); rb && rb->isKinematic) {
        // A kinematic body is moved through physics instead of having its transform set directly.
        rb->movePosition(next);
    } else {
        if (rb) {
            // A free body would sink under gravity on top of the stroke; the stroke is all.
            rb->useGravity = false;
            // The position is set by hand below; a velocity left on the body would move it a
            // second time.
            rb->velocity = {};
        }
        transform().setPosition(next);
    }
}

void KitWalker::remapReferences(const rh::Remap& remap) {
    remap.apply(cameraObj);
    remap.apply(swimVolume);
}

void KitWalker::bind(rh::Binder<KitWalker>& b) {
    b.field("inputX", &KitWalker::inputX)
        .field("inputY", &KitWalker::inputY)
        .field("cancelSprint", &KitWalker::cancelSprint)
        .field("moving", &KitWalker::moving)
        .field("sprintActive", &KitWalker::sprintActive)
        .field("canRun", &KitWalker::canRun)
        .field("forwardSprintOnly", &KitWalker::forwardSprintOnly)
        .field("sprintReload", &KitWalker::sprintReload)
        .field("crouched", &KitWalker::crouched)
        .field("prone", &KitWalker::prone)
        .field("proneRisen", &KitWalker::proneRisen)
        .field("allowProne", &KitWalker::allowProne)
        .field("jumping", &KitWalker::jumping)
        .field("grounded", &KitWalker::grounded)
        .field("climbing", &KitWalker::climbing)
        .field("swimming", &KitWalker::swimming)
        .field("drowning", &KitWalker::drowning)
        .field("zoomSpeed", &KitWalker::zoomSpeed)
        .field("midPos", &KitWalker::midPos)
        .field("standingCamHeight", &KitWalker::standingCamHeight)
        .field("crouchingCamHeight", &KitWalker::crouchingCamHeight)
        .field("fallingDistance", &KitWalker::fallingDistance)
        .field("airTime", &KitWalker::airTime)
        .field("leanAmt", &KitWalker::leanAmt)
        .field("leanPos", &KitWalker::leanPos)
        .field("inputRise", &KitWalker::inputRise)
        .field("sprintHold", &KitWalker::sprintHold)
        .field("inWater", &KitWalker::inWater)
        .field("swimSpeed", &KitWalker::swimSpeed)
        .field("sprintMultiplier", &KitWalker::sprintMultiplier)
        .field("zoomSpeedMultiplier", &KitWalker::zoomSpeedMultiplier)
        .field("verticalSpeed", &KitWalker::verticalSpeed)
        .field("acceleration", &KitWalker::acceleration)
        .field("currentSpeed", &KitWalker::currentSpeed);
}
