#pragma once
// Colours of the interface, lights and cameras: straight (not premultiplied) RGBA in 0..1.
namespace rh {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
    // Same colour, different opacity: fades keep the tint the artist picked.
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace rh
