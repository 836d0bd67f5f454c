#pragma once
// What every procedural mesh must satisfy before a device sees it, as one readable list of
// problems (empty when the mesh is sound): whole triangles, indices in range, finite positions,
// unit normals, a body with extent, and triangles wound to face the way their normals point.
#include <cmath>
#include <string>

#include "platform/render/procedural/mesh_builder.h"

namespace rh::test {

// Fraction of the mesh's triangle area whose winding (counter-clockwise seen from outside, in
// this left-handed frame) agrees with the mean normal of its three vertices.
inline float windingAgreement(const MeshData& m) {
    double agree = 0, total = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = cross(c.position - a.position, b.position - a.position);
        const double area = length(face);
        total += area;
        if (dot(face, a.normal + b.normal + c.normal) > 0) agree += area;
    }
    return total > 0 ? static_cast<float>(agree / total) : 0.0f;
}

// `flat` allows a sheet: extent in two axes instead of three.
inline std::string meshProblems(const MeshData& m, float minAgreement = 0.97f, bool flat = false) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    if (m.vertices.empty() || m.indices.empty()) add("empty");
    if (m.indices.size() % 3 != 0) add("index count not a multiple of 3");
    for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) {
            add("index " + std::to_string(i) + " out of range");
            break;
        }
    if (!out.empty()) return out;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const MeshVertex& v = m.vertices[i];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.position.z)) {
            add("vertex " + std::to_string(i) + " not finite");
            break;
        }
        if (std::fabs(length(v.normal) - 1) > 1e-3f) {
            add("normal " + std::to_string(i) + " not unit");
            break;
        }
        if (v.motion < 0 || v.motion > 1) {
            add("motion " + std::to_string(i) + " outside 0..1");
            break;
        }
    }
    const procedural::Aabb b = procedural::meshBounds(m);
    const Vec3 s = b.size();
    const int extents = (s.x > 1e-4f) + (s.y > 1e-4f) + (s.z > 1e-4f);
    if (extents < (flat ? 2 : 3)) add("degenerate bounds");
    const float agreement = windingAgreement(m);
    if (agreement < minAgreement)
        add("winding agrees with normals over only " + std::to_string(agreement) + " of the area");
    if (m.boundsRadius <= 0) add("no bounding sphere");
    for (const MeshVertex& v : m.vertices)
        if (distance(v.position, m.boundsCenter) > m.boundsRadius * 1.0001f + 1e-5f) {
            add("vertex outside the bounding sphere");
            break;
        }
    return out;
}

}  // namespace rh::test
