/*
 * Appends fish geometry to a MeshBuilder and repaints it in place. The shape functions return the
 * MeshRange they added, and the later steps work on such a range: eyes searches the body's
 * vertices, so the body comes first, while countershade and tailWeights overwrite colour and
 * motion over the range they are given.
 */
#include "scenes/art/fish_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/art/art_color.h"

namespace scenes::art {

namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope between them.
float catmullRom(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                   (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

}  // namespace

MeshRange fishBody(MeshBuilder& b, std::initializer_list<LoftStation> stations, float exponent,
                   int segments, int samples) {
    const std::vector<rh::Vec2> profile = rh::procedural::superellipseProfile(segments, exponent);
    const std::vector<LoftStation> key(stations);
    if (key.size() < 2) return b.loft(key, profile);
    // Resampled evenly along the body on a smooth curve through the key sections: enough rings
    // for painted bars and spots, and for the vertex shader to bend the body smoothly.
    std::vector<LoftStation> st;
    const float z0 = key.front().z, z1 = key.back().z;
    // The segment index only moves forward, so the stations must be listed with z ascending.
    size_t seg = 0;
    // Both ends are included, so 28 samples give 29 rings; samples must be at least 1 or the
    // division breaks.
    for (int i = 0; i <= samples; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(samples);
        while (seg + 2 < key.size() && z > key[seg + 1].z) ++seg;
        const LoftStation& p1 = key[seg];
        const LoftStation& p2 = key[seg + 1];
        // At either end the missing neighbour is replaced by the segment's own end station.
        const LoftStation& p0 = seg > 0 ? key[seg - 1] : p1;
        const LoftStation& p3 = seg + 2 < key.size() ? key[seg + 2] : p2;
        // The floor on the divisor covers two stations at the same z.
        const float t = rh::clamp01((z - p1.z) / std::max(p2.z - p1.z, 1e-5f));
        auto at = [&](float LoftStation::*f) {
            // The curve can dip below zero near a pointed end, and a size must not; yOffset is
            // signed, so it skips this clamp.
            return std::max(catmullRom(p0.*f, p1.*f, p2.*f, p3.*f, t), 0.0f);
        };
        LoftStation s{z, at(&LoftStation::halfWidth), at(&LoftStation::halfHeight), 0};
        s.yOffset = catmullRom(p0.yOffset, p1.yOffset, p2.yOffset, p3.yOffset, t);
        st.push_back(s);
    }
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

MeshRange eyes(MeshBuilder& b, MeshRange body, float y, float z, float radius) {
    // The flank's x at (y, z): the body's nearest vertex on the right side.
    float x = radius, best = 1e30f;
    for (uint32_t i = body.firstVertex; i < body.firstVertex + body.vertexCount; ++i) {
        const rh::Vec3 p = b.vertices()[i].position;
        const float d = (p.y - y) * (p.y - y) + (p.z - z) * (p.z - z);
        if (p.x > 0 && d < best) best = d, x = p.x;
    }
    // Sinks the centre by 0.4 of the radius: a flank at 0.30 with radius 0.05 gives 0.28. The
    // lower limit keeps the two eyes apart on a narrow head.
    x = std::max(x - radius * 0.4f, radius * 0.5f);
    const rh::procedural::MeshMark m = b.mark();
    const rh::Color keep = b.color();
    b.setColor(rgb(0.03f, 0.03f, 0.04f));
    b.sphere({x, y, z}, radius, 8, 6);
    b.sphere({-x, y, z}, radius, 8, 6);
    b.setColor(keep);
    return b.since(m);
}

void countershade(MeshBuilder& b, MeshRange r, rh::Color back, rh::Color belly, float splitY,
                  float softness) {
    b.paint(r, [&](rh::MeshVertex& v) {
        // The blend is half way at splitY and complete one softness above or below it, so softness
        // must not be zero.
        const float t = rh::smoothStep(0, 1, (v.position.y - splitY) / softness * 0.5f + 0.5f);
        v.color = mix(belly, back, t);
    });
}

void tailWeights(MeshBuilder& b, MeshRange r, float zHead, float zTail, float stiff) {
    b.paint(r, [&](rh::MeshVertex& v) {
        const float t = rh::inverseLerp(zHead, zTail, v.position.z);
        // With stiff at 0.25, t = 0.625 gives w = 0.5 and a motion of about 0.38. A stiff of 1
        // would divide by zero.
        const float w = rh::clamp01((t - stiff) / (1 - stiff));
        v.motion = std::pow(w, 1.4f);
    });
}

}  // namespace scenes::art
