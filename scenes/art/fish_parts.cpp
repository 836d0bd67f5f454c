#include "scenes/art/fish_parts.h"

#include <cmath>
#include <vector>

#include "scenes/art/art_color.h"

namespace scenes::art {

MeshRange fishBody(MeshBuilder& b, std::initializer_list<LoftStation> stations, float exponent,
                   int segments) {
    const std::vector<rh::Vec2> profile = rh::procedural::superellipseProfile(segments, exponent);
    const std::vector<LoftStation> st(stations);
    return b.loft(st, profile);
}

MeshRange midFin(MeshBuilder& b, rh::Vec3 a, rh::Vec3 c, rh::Vec3 d, float thickness) {
    a.x = c.x = d.x = 0;
    return b.fin(a, c, d, thickness);
}

MeshRange pairedFin(MeshBuilder& b, rh::Vec3 a, rh::Vec3 c, rh::Vec3 d, float thickness) {
    const rh::procedural::MeshMark m = b.mark();
    b.fin(a, c, d, thickness);
    b.fin({-a.x, a.y, a.z}, {-c.x, c.y, c.z}, {-d.x, d.y, d.z}, thickness);
    return b.since(m);
}

MeshRange eyes(MeshBuilder& b, rh::Vec3 rightEye, float radius) {
    const rh::procedural::MeshMark m = b.mark();
    const rh::Color keep = b.color();
    b.setColor(rgb(0.03f, 0.03f, 0.04f));
    b.sphere(rightEye, radius, 8, 6);
    b.sphere({-rightEye.x, rightEye.y, rightEye.z}, radius, 8, 6);
    b.setColor(keep);
    return b.since(m);
}

void countershade(MeshBuilder& b, MeshRange r, rh::Color back, rh::Color belly, float splitY,
                  float softness) {
    b.paint(r, [&](rh::MeshVertex& v) {
        const float t = rh::smoothStep(0, 1, (v.position.y - splitY) / softness * 0.5f + 0.5f);
        v.color = mix(belly, back, t);
    });
}

void tailWeights(MeshBuilder& b, MeshRange r, float zHead, float zTail, float stiff) {
    b.paint(r, [&](rh::MeshVertex& v) {
        const float t = rh::inverseLerp(zHead, zTail, v.position.z);
        const float w = rh::clamp01((t - stiff) / (1 - stiff));
        v.motion = std::pow(w, 1.4f);
    });
}

}  // namespace scenes::art
