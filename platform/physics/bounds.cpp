/*
 * Clips a ray against the box one axis at a time, keeping the range of travel that lies inside the
 * slabs tested so far.
 */
#include "platform/physics/bounds.h"

#include <algorithm>
#include <cmath>

namespace rh {

bool Bounds::intersectsRay(Vec3 origin, Vec3 direction, float maxDistance) const {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    // Starting at 0 ignores boxes behind the origin and lets an origin inside count as a hit.
    float tMin = 0.0f, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab, so the origin alone decides.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

}  // namespace rh
