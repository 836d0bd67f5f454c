#include "platform/core/math.h"

#include <algorithm>
#include <ostream>

namespace rh {

float angle(Vec3 from, Vec3 to) {
    if (sqrLength(from) < 1e-12f || sqrLength(to) < 1e-12f) return 0.0f;
    // atan2 keeps precision for tiny and near-opposite angles, where acos of a dot does not.
    return std::atan2(length(cross(from, to)), dot(from, to)) * kRad2Deg;
}

float angle(Quat a, Quat b) {
    const Quat r = normalized(inverse(normalized(a)) * normalized(b));
    const float s = length(Vec3{r.x, r.y, r.z});
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) {
        b = Quat{-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by, and a straight blend is
        // indistinguishable.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(std::min(d, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return normalized(Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                           a.w * wa + b.w * wb});
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    const float sb = dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return normalized(
        Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

namespace {

// Rotation from an orthonormal basis given as the images of +x, +y, +z (the matrix columns).
Quat fromBasis(Vec3 c0, Vec3 c1, Vec3 c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Branch on the largest diagonal term so the square root never sees a small number.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalized(q);
}

}  // namespace

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (sqrLength(a) == 0.0f || sqrLength(b) == 0.0f) return Quat::identity();
    const float d = dot(a, b);
    if (d >= 1.0f - kEpsilon) return Quat::identity();
    if (d <= -1.0f + kEpsilon) {
        // Opposite: any axis perpendicular to a works; pick one that is not parallel to it.
        Vec3 axis = cross(Vec3::right(), a);
        if (sqrLength(axis) < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = cross(a, b);
    return normalized(Quat{c.x, c.y, c.z, 1.0f + d});
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (sqrLength(f) == 0.0f) return Quat::identity();
    Vec3 r = cross(normalized(up), f);
    if (sqrLength(r) < 1e-10f) return fromToRotation(Vec3::forward(), f);
    r = normalized(r);
    return fromBasis(r, cross(f, r), f);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float a = angle(from, to);
    if (a == 0.0f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / a));
}

Vec3 toEuler(Quat qf) {
    // Decompose in double: near the poles the split between yaw and roll hangs on small
    // differences that float would lose.
    double x = qf.x, y = qf.y, z = qf.z, w = qf.w;
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12) return {};
    x /= len;
    y /= len;
    z /= len;
    w /= len;

    // Rotation matrix of q = qy * qx * qz, i.e. R = Ry * Rx * Rz:
    //   m02 = sy cp,  m12 = -sp,  m22 = cy cp,  m10 = cp sr,  m11 = cp cr.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double sp = std::clamp(-m12, -1.0, 1.0);
    // Both terms are at most 1, so the plain root cannot overflow and hypot's care buys nothing.
    const double cp = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(sp, cp);
    double yaw;
    double roll;
    if (cp > 1e-4) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so only their
        // difference (pitch +90) or sum (pitch -90) is defined. Give it all to yaw.
        roll = 0.0;
        yaw = sp > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    // Wrap after narrowing to float: 359.99999999 in double rounds up to 360.0f.
    return {repeat(static_cast<float>(pitch * kToDeg), 360.0f),
            repeat(static_cast<float>(yaw * kToDeg), 360.0f),
            repeat(static_cast<float>(roll * kToDeg), 360.0f)};
}

std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, Vec4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace rh
