/*
 * Vector forms of the scalar helpers; SmoothFollow runs each axis through the scalar version, so
 * one axis can hit the overshoot guard and stop while the others keep moving.
 */
#include "shared/smoothing.h"

rh::Vec3 StepToward(rh::Vec3 current, rh::Vec3 target, float maxStep) {
    return rh::moveTowards(current, target, maxStep);
}

rh::Vec3 SmoothFollow(rh::Vec3 current, rh::Vec3 target, rh::Vec3& velocity, float smoothTime,
                      float dt) {
    return rh::Vec3{SmoothFollow(current.x, target.x, velocity.x, smoothTime, dt),
                    SmoothFollow(current.y, target.y, velocity.y, smoothTime, dt),
                    SmoothFollow(current.z, target.z, velocity.z, smoothTime, dt)};
}
