/*
 * Answers distance, ray and sweep queries against a sphere whose world centre and radius are
 * worked out afresh from the transform on each call. Both casts reduce to the same ray-sphere test
 * and fill in the hit only when they succeed, so a miss leaves the caller's value untouched.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace rh {

namespace {
float maxAbs(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::worldSphere(Vec3& c, float& r) const {
    const Pose pose = transform().worldPose();
    c = worldCenter(pose);
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5; a negative radius becomes a point.
    r = std::max(radius, 0.0f) * maxAbs(pose.scale);
}

Vec3 SphereCollider::closestPoint(Vec3 point) const {
    Vec3 c;
    float r;
    worldSphere(c, r);
    const Vec3 d = point - c;
    const float len2 = dot(d, d);
    // Inside points come back unchanged, which also keeps a zero length out of the division below.
    if (len2 <= r * r) return point;
    return c + d * (r / std::sqrt(len2));
}

bool SphereCollider::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                             float maxDistance) const {
    const Vec3 dir = normalized(direction);
    // The negated comparison also turns away a NaN distance.
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f)) return false;
    Vec3 c, n;
    float r, t;
    worldSphere(c, r);
    if (!geom::raySphere(origin, dir, c, r, maxDistance, t, n)) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

bool SphereCollider::sphereCast(Vec3 origin, float castRadius, Vec3 direction, RaycastHit& hit,
                                float maxDistance) const {
    const Vec3 dir = normalized(direction);
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f) || !(castRadius >= 0.0f)) return false;
    Vec3 c, n;
    float r, t;
    worldSphere(c, r);
    // Sweeping a ball equals casting a ray at a sphere grown by the ball's radius, so t is how far
    // the ball's centre moves.
    if (!geom::raySphere(origin, dir, c, r + castRadius, maxDistance, t, n)) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    // The contact lies on the real sphere: with r 1 and castRadius 0.5 the ray stops 1.5 from c,
    // the point 1 from c.
    hit.point = c + n * r;
    hit.normal = n;
    return true;
}

Bounds SphereCollider::bounds() const {
    Vec3 c;
    float r;
    worldSphere(c, r);
    return Bounds::fromCenterExtents(c, {r, r, r});
}

ColliderShape SphereCollider::worldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    worldSphere(s.a, s.radius);
    s.b = s.a;
    s.center = s.a;
    return s;
}

}  // namespace rh
