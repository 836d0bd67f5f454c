#pragma once
// World-space shapes and the geometry on them. Spheres and capsules are a segment with a radius
// (a sphere's segment has both ends at its centre); boxes are oriented boxes.
#include "platform/core/math.h"

namespace rh {

struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vec3 a{}, b{};       // sphere and capsule: the core segment
    float radius = 0;    // sphere and capsule
    Vec3 center{};       // box
    Quat rotation{};     // box
    Vec3 halfExtents{};  // box, along its own axes
};

bool shapesOverlap(const ColliderShape& s, const ColliderShape& t);

namespace geom {

Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
// Squared distance between segments p0-p1 and q0-q1.
float segmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);
// Closest point of an axis-aligned box centred on the origin.
Vec3 closestPointOnLocalBox(Vec3 p, Vec3 halfExtents);

// Ray (unit direction) against primitives. Each returns the entry distance in [0, maxDistance]
// and the outward normal there; a ray starting inside reports no hit.
bool raySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float maxDistance, float& t,
               Vec3& normal);
bool rayCapsule(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, float radius, float maxDistance, float& t,
                Vec3& normal);
// Box centred on the origin, axis-aligned (callers transform the ray into the box's frame).
bool rayLocalBox(Vec3 origin, Vec3 dir, Vec3 halfExtents, float maxDistance, float& t,
                 Vec3& normal);
// Same box grown by `radius` with rounded edges and corners: a sphere sweep against the box.
bool rayLocalRoundedBox(Vec3 origin, Vec3 dir, Vec3 halfExtents, float radius, float maxDistance,
                        float& t, Vec3& normal);

}  // namespace geom

}  // namespace rh
