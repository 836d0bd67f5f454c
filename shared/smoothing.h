#pragma once
// Critically damped smoothing and fixed-step moves. Every camera, weapon-view and look
// component runs these each frame or physics step, so the scalar forms live here to inline.
#include "platform/core/math.h"

namespace smoothing_detail {

constexpr int signOf(float v) { return (v > 0.0f) - (v < 0.0f); }

}  // namespace smoothing_detail

// Moves current toward target as a critically damped spring with no speed limit, reaching it in
// about smoothTime seconds. velocity is the caller's per-quantity state between calls.
inline float SmoothFollow(float current, float target, float& velocity, float smoothTime,
                          float dt) {
    // A zero smoothing time would divide by zero; a tiny one snaps almost at once instead.
    const float t = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float w = 2.0f / t;
    const float x = w * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float d = current - target;
    const float k = (velocity + w * d) * dt;
    velocity = (velocity - w * k) * e;
    float result = target + (d + k) * e;
    // Overshoot guard: the three-way signs of (target - current) and (target - result) must agree.
    // A zero on exactly one side also counts as passing, so a quantity sitting on its target with
    // leftover velocity snaps to it and stops, and one landing exactly on it stops there.
    if (smoothing_detail::signOf(target - current) != smoothing_detail::signOf(target - result)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Angles in degrees: takes the short way round, so 350 toward 10 climbs through 360. The result
// is not wrapped back into [0, 360); callers feed it to Euler angles, which do not care.
inline float SmoothFollowAngle(float current, float target, float& velocity, float smoothTime,
                               float dt) {
    return SmoothFollow(current, current + rh::deltaAngle(current, target), velocity, smoothTime,
                        dt);
}

// Lands exactly on target once it is within maxStep.
inline float StepToward(float current, float target, float maxStep) {
    return rh::moveTowards(current, target, maxStep);
}

// Along the straight line from current to target.
rh::Vec3 StepToward(rh::Vec3 current, rh::Vec3 target, float maxStep);

// Each component smoothed on its own, with one velocity component each.
rh::Vec3 SmoothFollow(rh::Vec3 current, rh::Vec3 target, rh::Vec3& velocity, float smoothTime,
                      float dt);
