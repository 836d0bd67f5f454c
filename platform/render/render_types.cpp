/*
 * Poses become matrices here, which chain by multiplication and then carry points from one space
 * to another.
 */
#include "platform/render/render_types.h"

namespace rh {

Mat4 Mat4::fromPose(const Pose& pose) {
    // Each column is an axis scaled first, then rotated: unrotated with scale.x 2, column 0 is (2,
    // 0, 0).
    const Vec3 x = pose.rotation * Vec3{pose.scale.x, 0, 0};
    const Vec3 y = pose.rotation * Vec3{0, pose.scale.y, 0};
    const Vec3 z = pose.rotation * Vec3{0, 0, pose.scale.z};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = pose.position.x, r.m[13] = pose.position.y, r.m[14] = pose.position.z, r.m[15] = 1;
    return r;
}

// The product applies b first, then a, so a parent's matrix goes on the left.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Takes w as 1 and ignores the bottom row, so translation applies but there is no perspective
// divide.
Vec3 transformPoint(const Mat4& m, Vec3 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

}  // namespace rh
