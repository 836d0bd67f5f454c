#pragma once
// Colour arithmetic for the procedural look: mixing, shading and a few named tones shared by
// the fish and the reef.
#include "platform/core/math.h"
#include "platform/core/color.h"

namespace scenes::art {

constexpr rh::Color rgb(float r, float g, float b) { return {r, g, b, 1}; }

inline rh::Color mix(rh::Color a, rh::Color b, float t) {
    t = rh::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Brighter for f > 1, darker for f < 1; alpha kept.
inline rh::Color shade(rh::Color c, float f) {
    return {rh::clamp01(c.r * f), rh::clamp01(c.g * f), rh::clamp01(c.b * f), c.a};
}

}  // namespace scenes::art
