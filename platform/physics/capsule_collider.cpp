/*
 * Treats the capsule as a core segment with a radius around it. Every query first calls
 * worldSegment, which derives both from the current pose, so the rules for scale, axis and short
 * heights are kept in one place. Ray and sphere casts then share the same geometry test.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace rh {

void CapsuleCollider::worldSegment(Vec3& a, Vec3& b, float& worldRadius) const {
    const Pose pose = transform().worldPose();
    const Vec3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    // An unknown direction falls back to the upright capsule rather than a broken shape.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0   ? std::max(s.y, s.z)
                         : axis == 1 ? std::max(s.x, s.z)
                                     : std::max(s.x, s.y);
    const Vec3 localAxis = axis == 0 ? Vec3::right() : axis == 1 ? Vec3::up() : Vec3::forward();
    worldRadius = std::max(radius, 0.0f) * across;
    // Height includes the round ends, so the radius comes off each half: height 2 and radius 0.5
    // at scale 1 leave 0.5. A height below the diameter clamps to 0, and the capsule becomes a
    // sphere.
    const float half = std::max(height * along * 0.5f - worldRadius, 0.0f);
    const Vec3 c = worldCenter(pose);
    const Vec3 u = pose.rotation * localAxis;
    a = c - u * half;
    b = c + u * half;
}

Vec3 CapsuleCollider::closestPoint(Vec3 point) const {
    Vec3 a, b;
    float r;
    worldSegment(a, b, r);
    const Vec3 onAxis = geom::closestPointOnSegment(point, a, b);
    const Vec3 d = point - onAxis;
    const float len2 = dot(d, d);
    // Returning here also covers a point exactly on the axis, where the division below would be by
    // zero.
    if (len2 <= r * r) return point;
    return onAxis + d * (r / std::sqrt(len2));
}

bool CapsuleCollider::raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance) const {
    const Vec3 d = normalized(dir);
    if (sqrLength(d) == 0.0f || !(maxDistance >= 0.0f)) return false;
    Vec3 a, b, n;
    float r, t;
    worldSegment(a, b, r);
    if (!geom::rayCapsule(origin, d, a, b, r, maxDistance, t, n)) return false;
    hit.collider = const_cast<CapsuleCollider*>(this);
    hit.distance = t;
    hit.point = origin + d * t;
    hit.normal = n;
    return true;
}

bool CapsuleCollider::sphereCast(Vec3 origin, float castRadius, Vec3 dir, RaycastHit& hit,
                                 float maxDistance) const {
    const Vec3 d = normalized(dir);
    if (sqrLength(d) == 0.0f || !(maxDistance >= 0.0f) || !(castRadius >= 0.0f)) return false;
    Vec3 a, b, n;
    float r, t;
    worldSegment(a, b, r);
    // Sweeping a sphere is the same as casting its centre at a capsule grown by the sphere's
    // radius.
    if (!geom::rayCapsule(origin, d, a, b, r + castRadius, maxDistance, t, n)) return false;
    hit.collider = const_cast<CapsuleCollider*>(this);
    hit.distance = t;
    // The centre stops castRadius off the real surface, so step back along the normal: with radii
    // 0.5 and 0.25 it stops 0.75 from the axis and the point lies at 0.5.
    hit.point = origin + d * t - n * castRadius;
    hit.normal = n;
    return true;
}

Bounds CapsuleCollider::bounds() const {
    Vec3 a, b;
    float r;
    worldSegment(a, b, r);
    const Vec3 e{r, r, r};
    return {min(a, b) - e, max(a, b) + e};
}

ColliderShape CapsuleCollider::worldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // Fills both ends first, since the centre is their midpoint.
    worldSegment(s.a, s.b, s.radius);
    s.center = (s.a + s.b) * 0.5f;
    return s;
}

}  // namespace rh
