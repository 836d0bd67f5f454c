/*
 * Turns a camera pose and lens into matrices, world-space axes and side-plane slopes, and measures
 * spheres and points against them. makeViewFrustum fills everything the tests read, so a changed
 * camera needs a new frustum. Matrices are stored column by column, with the translation in
 * elements 12 to 14.
 */
#include "platform/backend/gl/gl_view_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rh::gl {

Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(std::clamp(fovYDegrees, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    const float n = nearPlane, fa = farPlane;
    Mat4 p;
    p.m[0] = f / aspect;
    p.m[5] = f;
    // Depth runs from -1 at the near plane to 1 at the far one: with planes 1 and 3 the terms are
    // 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    p.m[10] = (fa + n) / (fa - n);
    p.m[11] = 1;  // w = view z: the camera looks along +z
    p.m[14] = -2 * fa * n / (fa - n);
    p.m[15] = 0;
    return p;
}

Mat4 viewMatrix(const Pose& pose) {
    const Quat inv = inverse(pose.rotation);
    const Vec3 x = inv * Vec3{1, 0, 0}, y = inv * Vec3{0, 1, 0}, z = inv * Vec3{0, 0, 1};
    const Vec3 t = inv * (pose.position * -1.0f);
    Mat4 v;
    v.m[0] = x.x, v.m[1] = x.y, v.m[2] = x.z;
    v.m[4] = y.x, v.m[5] = y.y, v.m[6] = y.z;
    v.m[8] = z.x, v.m[9] = z.y, v.m[10] = z.z;
    v.m[12] = t.x, v.m[13] = t.y, v.m[14] = t.z;
    return v;
}

float maxScale(const Mat4& m) {
    auto len2 = [&](int c) { return m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] + m.m[c * 4 + 2] * m.m[c * 4 + 2]; };
    return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

float boundsPixelsTall(float radius, float depth, const ViewFrustum& frustum, int viewportHeight) {
    // The negated tests also catch NaN. A centre level with or behind the eye counts as infinitely
    // tall.
    if (!(depth > 0) || !(frustum.tanHalfY > 0)) return std::numeric_limits<float>::infinity();
    return radius * float(viewportHeight) / (depth * frustum.tanHalfY);
}

ViewFrustum makeViewFrustum(const CameraView& camera, float aspect) {
    ViewFrustum f;
    f.nearPlane = std::max(camera.nearPlane, 1e-4f);
    // Keeps far beyond near, since perspective divides by their difference.
    f.farPlane = std::max(camera.farPlane, f.nearPlane * 1.01f);
    f.view = viewMatrix(camera.pose);
    f.projection = perspective(camera.fieldOfView, aspect, f.nearPlane, f.farPlane);
    f.viewProjection = f.projection * f.view;
    f.eye = camera.pose.position;
    f.right = camera.pose.rotation * Vec3{1, 0, 0};
    f.up = camera.pose.rotation * Vec3{0, 1, 0};
    f.forward = camera.pose.rotation * Vec3{0, 0, 1};
    // The same clamp as in perspective, or culling would disagree with the picture.
    f.tanHalfY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    f.tanHalfX = f.tanHalfY * aspect;
    f.invLenX = 1.0f / std::sqrt(1 + f.tanHalfX * f.tanHalfX);
    f.invLenY = 1.0f / std::sqrt(1 + f.tanHalfY * f.tanHalfY);
    return f;
}

// Each plane is tested alone, so a sphere just outside a corner may still pass; a false result is
// certain.
bool ViewFrustum::intersectsSphere(Vec3 c, float r) const {
    const Vec3 v = transformPoint(view, c);
    if (v.z + r < nearPlane || v.z - r > farPlane) return false;
    // Distance outside each side plane x = z * tan (and its mirror), measured along its normal.
    if ((std::fabs(v.x) - v.z * tanHalfX) * invLenX > r) return false;
    if ((std::fabs(v.y) - v.z * tanHalfY) * invLenY > r) return false;
    return true;
}

float ViewFrustum::viewDepth(Vec3 p) const {
    return dot(p - eye, forward);
}

}  // namespace rh::gl
