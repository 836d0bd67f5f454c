#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rh {

namespace geom {

Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = dot(ab, ab);
    if (len2 <= 0.0f) return a;
    return a + ab * clamp01(dot(p - a, ab) / len2);
}

float segmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) return sqrLength(p0 - q0);
    if (a <= 1e-12f) {
        t = clamp01(f / e);
    } else {
        const float c = dot(d1, r);
        if (e <= 1e-12f) {
            s = clamp01(-c / a);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works, the clamp of t below finds the matching point.
            s = denom > 1e-12f ? clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp01((b - c) / a);
            }
        }
    }
    return sqrLength((p0 + d1 * s) - (q0 + d2 * t));
}

Vec3 closestPointOnLocalBox(Vec3 p, Vec3 h) {
    return {clamp(p.x, -h.x, h.x), clamp(p.y, -h.y, h.y), clamp(p.z, -h.z, h.z)};
}

bool raySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float maxDistance, float& t,
               Vec3& normal) {
    const Vec3 m = origin - center;
    const float r2 = radius * radius;
    const float c = dot(m, m) - r2;
    if (c < 0.0f) return false;  // starts inside
    const float b = dot(m, dir);
    if (b > 0.0f) return false;  // outside and heading away
    // Distance of closest approach measured directly, which keeps long rays accurate where
    // b*b - c would cancel.
    const Vec3 closest = m - dir * b;
    const float disc = r2 - dot(closest, closest);
    if (disc < 0.0f) return false;
    const float hit = std::max(-b - std::sqrt(disc), 0.0f);
    if (hit > maxDistance) return false;
    t = hit;
    normal = normalized(m + dir * hit);
    return true;
}

bool rayCapsule(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, float radius, float maxDistance, float& t,
                Vec3& normal) {
    if (sqrLength(origin - closestPointOnSegment(origin, a, b)) < radius * radius) return false;
    const Vec3 ab = b - a;
    const float len = length(ab);
    if (len <= 1e-7f) return raySphere(origin, dir, a, radius, maxDistance, t, normal);
    const Vec3 u = ab / len;

    bool found = false;
    float best = maxDistance;
    Vec3 bestNormal{};
    // The curved side. Hits through the flat ends of the cylinder lie inside the end spheres,
    // which are tested below, so only the side counts here.
    const Vec3 m = origin - a;
    const Vec3 mp = m - u * dot(m, u);
    const Vec3 dp = dir - u * dot(dir, u);
    const float A = dot(dp, dp);
    if (A > 1e-12f) {
        const float t0 = -dot(mp, dp) / A;
        const Vec3 closest = mp + dp * t0;
        const float disc = radius * radius - dot(closest, closest);
        if (disc >= 0.0f) {
            const float hit = t0 - std::sqrt(disc / A);
            if (hit >= 0.0f && hit <= best) {
                const float s = dot(m + dir * hit, u);
                if (s >= 0.0f && s <= len) {
                    found = true;
                    best = hit;
                    bestNormal = normalized(mp + dp * hit);
                }
            }
        }
    }
    float ts;
    Vec3 ns;
    if (raySphere(origin, dir, a, radius, best, ts, ns) && (!found || ts < best)) {
        found = true;
        best = ts;
        bestNormal = ns;
    }
    if (raySphere(origin, dir, b, radius, best, ts, ns) && (!found || ts < best)) {
        found = true;
        best = ts;
        bestNormal = ns;
    }
    if (!found) return false;
    t = best;
    normal = bestNormal;
    return true;
}

bool rayLocalBox(Vec3 origin, Vec3 dir, Vec3 h, float maxDistance, float& t, Vec3& normal) {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float e[3] = {h.x, h.y, h.z};
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = maxDistance;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-e[i] - o[i]) * inv;
        float t2 = (e[i] - o[i]) * inv;
        float s = -1.0f;  // entering through the -e face when moving towards +
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            side = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // No entering face ahead: the origin is inside (or the box is behind).
    if (axis < 0 || tEnter < 0.0f || tExit < 0.0f) return false;
    if (tEnter > maxDistance) return false;
    t = tEnter;
    normal = Vec3{};
    (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = side;
    return true;
}

bool rayLocalRoundedBox(Vec3 origin, Vec3 dir, Vec3 h, float radius, float maxDistance, float& t,
                        Vec3& normal) {
    if (radius <= 0.0f) return rayLocalBox(origin, dir, h, maxDistance, t, normal);
    if (sqrLength(origin - closestPointOnLocalBox(origin, h)) < radius * radius) return false;
    // The grown box is the union of the box pushed out along each axis in turn and a capsule on
    // each of the twelve edges; the first entry into the union is the first entry into a part.
    bool found = false;
    float best = maxDistance;
    float tp;
    Vec3 np;
    const Vec3 grow[3] = {{radius, 0, 0}, {0, radius, 0}, {0, 0, radius}};
    for (const Vec3& g : grow) {
        if (rayLocalBox(origin, dir, h + g, best, tp, np) && (!found || tp < best)) {
            found = true;
            best = tp;
            normal = np;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            const float u = (corner & 1) ? 1.0f : -1.0f;
            const float v = (corner & 2) ? 1.0f : -1.0f;
            Vec3 a, b;
            if (axis == 0) {
                a = {-h.x, u * h.y, v * h.z};
                b = {h.x, u * h.y, v * h.z};
            } else if (axis == 1) {
                a = {u * h.x, -h.y, v * h.z};
                b = {u * h.x, h.y, v * h.z};
            } else {
                a = {u * h.x, v * h.y, -h.z};
                b = {u * h.x, v * h.y, h.z};
            }
            if (rayCapsule(origin, dir, a, b, radius, best, tp, np) && (!found || tp < best)) {
                found = true;
                best = tp;
                normal = np;
            }
        }
    }
    if (found) t = best;
    return found;
}

namespace {

// Squared distance from a segment to an axis-aligned box centred on the origin. The distance
// to a convex set along a line is convex, so a ternary search finds its minimum.
float segmentLocalBoxDistanceSq(Vec3 p0, Vec3 p1, Vec3 h) {
    const Vec3 d = p1 - p0;
    const float len = length(d);
    if (len > 1e-7f) {
        float t;
        Vec3 n;
        // A segment that passes through the box, or starts inside it, is at distance zero.
        if (std::fabs(p0.x) <= h.x && std::fabs(p0.y) <= h.y && std::fabs(p0.z) <= h.z) return 0.0f;
        if (rayLocalBox(p0, d / len, h, len, t, n)) return 0.0f;
    }
    auto dist = [&](float s) {
        const Vec3 p = p0 + d * s;
        return sqrLength(p - closestPointOnLocalBox(p, h));
    };
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 60; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (dist(m1) <= dist(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min({dist(0.0f), dist(1.0f), dist((lo + hi) * 0.5f)});
}

Vec3 axisOf(Quat q, int i) {
    return q * (i == 0 ? Vec3::right() : i == 1 ? Vec3::up() : Vec3::forward());
}

// Separating axis test for two oriented boxes.
bool boxesOverlap(const ColliderShape& s, const ColliderShape& t) {
    Vec3 A[3], B[3];
    for (int i = 0; i < 3; ++i) {
        A[i] = axisOf(s.rotation, i);
        B[i] = axisOf(t.rotation, i);
    }
    float R[3][3], AbsR[3][3];
    // The epsilon keeps near-parallel edge pairs from producing a zero axis that separates
    // nothing but looks like it does.
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = dot(A[i], B[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    const Vec3 dw = t.center - s.center;
    const float T[3] = {dot(dw, A[0]), dot(dw, A[1]), dot(dw, A[2])};
    const float a[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
    const float b[3] = {t.halfExtents.x, t.halfExtents.y, t.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(T[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        const float rb = b[j];
        if (std::fabs(T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(T[i2] * R[i1][j] - T[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool isRound(const ColliderShape& s) { return s.kind != ColliderShape::Kind::Box; }

bool roundAgainstBox(const ColliderShape& round, const ColliderShape& box) {
    const Quat inv = inverse(box.rotation);
    const Vec3 a = inv * (round.a - box.center);
    const Vec3 b = inv * (round.b - box.center);
    return segmentLocalBoxDistanceSq(a, b, box.halfExtents) <= round.radius * round.radius;
}

}  // namespace

}  // namespace geom

bool shapesOverlap(const ColliderShape& s, const ColliderShape& t) {
    const bool rs = geom::isRound(s), rt = geom::isRound(t);
    if (rs && rt) {
        const float r = s.radius + t.radius;
        return geom::segmentSegmentDistanceSq(s.a, s.b, t.a, t.b) <= r * r;
    }
    if (rs) return geom::roundAgainstBox(s, t);
    if (rt) return geom::roundAgainstBox(t, s);
    return geom::boxesOverlap(s, t);
}

}  // namespace rh
