#pragma once
// Axis-aligned boxes in world space, used by the broad phase and to reject queries early.
#include "platform/core/math.h"

namespace rh {

struct Bounds {
    Vec3 min{};
    Vec3 max{};

    static Bounds fromCenterExtents(Vec3 center, Vec3 extents) {
        return {center - extents, center + extents};
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    // Slab test: does the ray (unit or not) enter the box within maxDistance of its origin?
    bool intersectsRay(Vec3 origin, Vec3 direction, float maxDistance) const;
};

}  // namespace rh
