#pragma once
// The wave both camera bobs share: it advances while the walker moves, scaled by how hard the
// player pushes, and rests at exactly 0 the moment the walker stops.
#include <cmath>

#include "platform/core/math.h"
#include "platform/kit/kit_walker.h"

namespace rh {

// 0 at rest, up to 1 at a full push on any axis.
inline float kitBobDrive(const KitWalker& w) {
    if (!w.moving) return 0.0f;
    return clamp(std::fabs(w.inputX) + std::fabs(w.inputY) + std::fabs(w.inputRise), 0.0f, 1.0f);
}

// One frame of the wave; true when it has just completed a cycle (one stroke of the fins).
inline bool kitBobStep(float& timer, float& wave, float& translate, float speed, float amount,
                       float drive, float dt) {
    constexpr float kTwoPi = 6.28318530718f;
    if (!(drive > 0) || !std::isfinite(speed) || !std::isfinite(amount)) {
        timer = 0;
        wave = 0;
        translate = moveTowards(translate, 0.0f, std::fabs(amount) * dt * 4.0f);
        return false;
    }
    timer += speed * dt;
    const bool wrapped = timer > kTwoPi;
    if (wrapped) timer = std::fmod(timer, kTwoPi);
    wave = std::sin(timer);
    translate = wave * amount * drive;
    return wrapped;
}

// Frame-rate independent ease of `value` toward `target`.
inline float kitEase(float value, float target, float rate, float dt) {
    return value + (target - value) * clamp01(rate * dt);
}

}  // namespace rh
