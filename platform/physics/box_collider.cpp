/*
 * Answers box queries in the box's own frame, where it is axis-aligned and centred on zero, then
 * turns the results back to world space. Each query rebuilds its WorldBox from the current pose.
 * Scale goes into the half extents, so the change of frame only moves and rotates, and distances
 * found there are world distances.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace rh {

namespace {

struct WorldBox {
    Vec3 center;
    Quat rotation;
    Vec3 half;
};

Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Absolute values keep the half extents from going negative under a mirrored scale: size x of 2
// with scale x of -3 gives a half of 3.
WorldBox worldBox(const Pose& pose, Vec3 center, Vec3 size) {
    return {transformPoint(pose, center), pose.rotation,
            scale(absv(pose.scale), absv(size)) * 0.5f};
}

}  // namespace

Vec3 BoxCollider::worldHalfExtents() const {
    return scale(absv(transform().worldPose().scale), absv(size)) * 0.5f;
}

Vec3 BoxCollider::closestPoint(Vec3 point) const {
    const WorldBox b = worldBox(transform().worldPose(), center, size);
    const Vec3 local = inverse(b.rotation) * (point - b.center);
    const Vec3 onBox = geom::closestPointOnLocalBox(local, b.half);
    // Inside: the point itself, not a rotated round trip of it.
    if (onBox.x == local.x && onBox.y == local.y && onBox.z == local.z) return point;
    return b.center + b.rotation * onBox;
}

bool BoxCollider::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
    const Vec3 dir = normalized(direction);
    // The negated comparison also turns away a NaN distance.
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f)) return false;
    const WorldBox b = worldBox(transform().worldPose(), center, size);
    const Quat inv = inverse(b.rotation);
    float t;
    Vec3 n;
    if (!geom::rayLocalBox(inv * (origin - b.center), inv * dir, b.half, maxDistance, t, n))
        return false;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = b.rotation * n;
    return true;
}

bool BoxCollider::sphereCast(Vec3 origin, float castRadius, Vec3 direction, RaycastHit& hit,
                             float maxDistance) const {
    const Vec3 dir = normalized(direction);
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f) || !(castRadius >= 0.0f)) return false;
    const WorldBox b = worldBox(transform().worldPose(), center, size);
    const Quat inv = inverse(b.rotation);
    const Vec3 localOrigin = inv * (origin - b.center);
    const Vec3 localDir = inv * dir;
    float t;
    Vec3 n;
    if (!geom::rayLocalRoundedBox(localOrigin, localDir, b.half, castRadius, maxDistance, t, n))
        return false;
    // At travel t this is the sphere's centre, not the contact, so the box point nearest to it is
    // taken as the touching point.
    const Vec3 localContact = geom::closestPointOnLocalBox(localOrigin + localDir * t, b.half);
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = t;
    hit.point = b.center + b.rotation * localContact;
    hit.normal = b.rotation * n;
    return true;
}

Bounds BoxCollider::bounds() const {
    const WorldBox b = worldBox(transform().worldPose(), center, size);
    // Along each world axis the turned box reaches as far as its three half edges' absolute
    // components added up. Halves of 1 turned 45 degrees about y reach about 1.414 in x and z, and
    // still 1 in y.
    const Vec3 ax = b.rotation * Vec3{b.half.x, 0, 0};
    const Vec3 ay = b.rotation * Vec3{0, b.half.y, 0};
    const Vec3 az = b.rotation * Vec3{0, 0, b.half.z};
    return Bounds::fromCenterExtents(b.center, absv(ax) + absv(ay) + absv(az));
}

ColliderShape BoxCollider::worldShape() const {
    const WorldBox b = worldBox(transform().worldPose(), center, size);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = b.center;
    s.rotation = b.rotation;
    s.halfExtents = b.half;
    // A box has no core segment, so both ends rest at its centre.
    s.a = s.b = b.center;
    return s;
}

}  // namespace rh
