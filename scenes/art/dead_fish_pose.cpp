/*
 * Eases the object's local rotation about z from zero to rollDegrees, starting over at each
 * enable.
 */
#include "scenes/art/dead_fish_pose.h"

void DeadFishPose::onEnable() {
    elapsed_ = 0;
    transform().setLocalRotation(rh::Quat::identity());
}

void DeadFishPose::update() {
    if (elapsed_ >= rollSeconds) return;
    // The last step may overshoot rollSeconds; the clamp then lands exactly on rollDegrees.
    elapsed_ += engine().deltaTime();
    const float t = rollSeconds > 0 ? rh::clamp01(elapsed_ / rollSeconds) : 1.0f;
    transform().setLocalRotation(rh::fromEuler(0, 0, rh::smoothStep(0, rollDegrees, t)));
}

void DeadFishPose::bind(rh::Binder<DeadFishPose>& b) {
    b.field("rollDegrees", &DeadFishPose::rollDegrees).field("rollSeconds", &DeadFishPose::rollSeconds);
}
