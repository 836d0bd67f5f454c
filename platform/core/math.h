#pragma once
// The engine's maths: vectors, quaternions, scalar helpers and the pose algebra the scene graph
// is built on. Float precision throughout.
//
// Frame: left-handed, +x right, +y up, +z forward. Positive angles follow the left-hand rule:
// yaw +90 turns forward into right, pitch +90 turns forward into down, roll +90 turns up into
// left. That is exactly what the textbook quaternion algebra (q v q*) and cross product give when
// read in a left-handed frame, so no formula below carries an extra sign.
//
// Vector and quaternion == are tolerant (a hair of float drift still compares equal), because
// gameplay code compares positions it computed against targets it stored.
#include <cmath>
#include <iosfwd>

namespace rh {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

// ---------------------------------------------------------------------------------------------
// Scalars

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Where v sits between a and b, clamped to [0, 1]; 0 when the range is empty.
constexpr float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// 1 for zero as well: callers use it to pick a direction and zero must still pick one.
constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Steps current towards target by at most maxDelta and lands exactly on it (no overshoot).
// A negative maxDelta moves away.
constexpr float moveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0.0f ? -d : d) <= maxDelta) return target;
    return current + sign(d) * maxDelta;
}

// t wrapped into [0, length). A non-positive length gives 0 rather than NaN.
inline float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t; that is the same place as 0.
    if (r >= length || r < 0.0f) r = 0.0f;
    return r;
}

// Bounces t between 0 and length.
inline float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed turn from current to target in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Like lerp but takes the short way round the circle.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// Relative near the magnitude of the inputs, absolute near zero, so both 1e6 vs 1e6+0.5 and
// 1e-8 vs 0 read as equal.
inline bool approximately(float a, float b) {
    const float mag = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::fmax(kEpsilon * mag, kEpsilon);
}

constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// ---------------------------------------------------------------------------------------------
// Vec2

struct Vec2 {
    float x = 0.0f, y = 0.0f;

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }

    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float sqrLength(Vec2 a) { return dot(a, a); }
// Tolerant: equal when less than about 1e-5 apart.
constexpr bool operator==(Vec2 a, Vec2 b) { return sqrLength(a - b) < 1e-10f; }
constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }
inline float length(Vec2 a) { return std::sqrt(sqrLength(a)); }
inline float distance(Vec2 a, Vec2 b) { return length(a - b); }
inline Vec2 normalized(Vec2 a) {
    const float len = length(a);
    return len > 1e-5f ? a / len : Vec2{};
}
constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
inline Vec2 clampLength(Vec2 a, float maxLength) {
    const float sq = sqrLength(a);
    return sq > maxLength * maxLength ? a * (maxLength / std::sqrt(sq)) : a;
}

// ---------------------------------------------------------------------------------------------
// Vec3

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// In this left-handed frame cross(right, up) == forward.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float sqrLength(Vec3 a) { return dot(a, a); }
// Tolerant: equal when less than about 1e-5 apart.
constexpr bool operator==(Vec3 a, Vec3 b) { return sqrLength(a - b) < 1e-10f; }
constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }
inline float length(Vec3 a) { return std::sqrt(sqrLength(a)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
inline Vec3 normalized(Vec3 a) {
    const float len = length(a);
    return len > 1e-5f ? a / len : Vec3{};
}
// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d * (maxDelta / len);
}
inline Vec3 clampLength(Vec3 a, float maxLength) {
    const float sq = sqrLength(a);
    return sq > maxLength * maxLength ? a * (maxLength / std::sqrt(sq)) : a;
}
// Unsigned angle between two directions in degrees; 0 when either is zero.
float angle(Vec3 from, Vec3 to);
inline Vec3 project(Vec3 v, Vec3 onNormal) {
    const float sq = sqrLength(onNormal);
    return sq < 1e-12f ? Vec3{} : onNormal * (dot(v, onNormal) / sq);
}
inline Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }
constexpr Vec3 reflect(Vec3 v, Vec3 unitNormal) { return v - 2.0f * dot(v, unitNormal) * unitNormal; }

// ---------------------------------------------------------------------------------------------
// Vec4

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    static constexpr Vec4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr float sqrLength(Vec4 a) { return dot(a, a); }
constexpr bool operator==(Vec4 a, Vec4 b) { return sqrLength(a - b) < 1e-10f; }
constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }
inline float length(Vec4 a) { return std::sqrt(sqrLength(a)); }
inline float distance(Vec4 a, Vec4 b) { return length(a - b); }
inline Vec4 normalized(Vec4 a) {
    const float len = length(a);
    return len > 1e-5f ? a / len : Vec4{};
}
constexpr Vec4 lerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// ---------------------------------------------------------------------------------------------
// Quat: unit quaternions as rotations. Default-constructed is the identity.

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
};

// Hamilton product: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = 2.0f * cross(u, v);
    return v + q.w * t + cross(u, t);
}

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Tolerant and rotation-aware: q and -q are the same rotation and compare equal.
constexpr bool operator==(Quat a, Quat b) {
    const float d = dot(a, b);
    return (d < 0.0f ? -d : d) > 1.0f - kEpsilon;
}
constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

// A zero quaternion is no rotation at all; identity is the only safe thing to hand back.
inline Quat normalized(Quat q) {
    const float len = std::sqrt(dot(q, q));
    if (len < 1e-8f) return Quat::identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

constexpr Quat inverse(Quat q) {
    const float sq = dot(q, q);
    if (sq < 1e-16f) return Quat::identity();
    return {-q.x / sq, -q.y / sq, -q.z / sq, q.w / sq};
}

// Rotation by `degrees` about `axis` (any length; a zero axis gives identity).
inline Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = normalized(axis);
    if (sqrLength(n) == 0.0f) return Quat::identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Smallest angle in degrees that turns a into b.
float angle(Quat a, Quat b);

// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
Quat slerpUnclamped(Quat a, Quat b, float t);
// Normalised linear blend along the shorter arc: cheaper than slerp, fine for small steps.
Quat lerp(Quat a, Quat b, float t);

// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives identity; an up parallel to forward falls back to the shortest turn
// from +z.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

// Shortest rotation taking direction `from` onto direction `to`.
Quat fromToRotation(Vec3 from, Vec3 to);

// Turns from towards to by at most maxDegrees, landing exactly on to.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Euler angles in degrees: roll about z first, then pitch about x, then yaw about y
// (q = qy * qx * qz).
inline Quat fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
           angleAxis(degrees.z, Vec3::forward());
}
inline Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }

// Inverse of fromEuler, each angle in [0, 360). At pitch ±90 yaw and roll turn about the same
// axis; the roll is then reported as 0 and the yaw carries the whole turn.
Vec3 toEuler(Quat q);

// ---------------------------------------------------------------------------------------------
// Poses: translation, rotation, scale, applied as scale first, then rotation, then translation.

struct Pose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// Point in pose's local space to world space.
inline Vec3 transformPoint(const Pose& pose, Vec3 p) {
    return pose.position + pose.rotation * rh::scale(pose.scale, p);
}

// Direction: rotation only, so a unit direction stays unit.
inline Vec3 transformDirection(const Pose& pose, Vec3 d) { return pose.rotation * d; }
inline Vec3 inverseTransformDirection(const Pose& pose, Vec3 d) {
    return inverse(pose.rotation) * d;
}

// Vector (offset): scale and rotation, no translation.
inline Vec3 transformVector(const Pose& pose, Vec3 v) {
    return pose.rotation * rh::scale(pose.scale, v);
}

// Divides by scale component-wise; a zero scale axis collapses that axis to 0 instead of
// producing infinities.
inline Vec3 divideScale(Vec3 v, Vec3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
            s.z != 0.0f ? v.z / s.z : 0.0f};
}

inline Vec3 inverseTransformPoint(const Pose& pose, Vec3 p) {
    return divideScale(inverse(pose.rotation) * (p - pose.position), pose.scale);
}

inline Vec3 inverseTransformVector(const Pose& pose, Vec3 v) {
    return divideScale(inverse(pose.rotation) * v, pose.scale);
}

// World pose of a child given its parent's world pose and its own local pose. Scale composes
// component-wise, which is exact unless a rotated child sits under a non-uniformly scaled
// parent (then the world scale is the usual lossy approximation).
inline Pose combine(const Pose& parentWorld, const Pose& local) {
    return {transformPoint(parentWorld, local.position),
            normalized(parentWorld.rotation * local.rotation),
            rh::scale(parentWorld.scale, local.scale)};
}

// Local pose that, under parentWorld, yields world: combine(parent, relativeTo(parent, w)) == w.
inline Pose relativeTo(const Pose& parentWorld, const Pose& world) {
    return {inverseTransformPoint(parentWorld, world.position),
            normalized(inverse(parentWorld.rotation) * world.rotation),
            divideScale(world.scale, parentWorld.scale)};
}

// Swings a world position and rotation about `point` by `degrees` around world `axis`.
inline void rotateAround(Vec3& position, Quat& rotation, Vec3 point, Vec3 axis, float degrees) {
    const Quat q = angleAxis(degrees, axis);
    position = point + q * (position - point);
    rotation = normalized(q * rotation);
}

// ---------------------------------------------------------------------------------------------
// Printing, for logs and readable test failures.

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec3 v);
std::ostream& operator<<(std::ostream& os, Vec4 v);
std::ostream& operator<<(std::ostream& os, Quat q);

}  // namespace rh
