#pragma once
// Camera matrices and view-frustum tests for the GL renderer. The scene's frame is left-handed
// (+z forward) like GL's clip space, so the projection maps view +z to depth without a flip.
#include "platform/render/render_snapshot.h"

namespace rh::gl {

struct ViewFrustum {
    Mat4 view;        // world to view
    Mat4 projection;  // view to clip
    Mat4 viewProjection;
    Vec3 eye;
    Vec3 right, up, forward;  // camera axes in world space
    float nearPlane = 0.3f, farPlane = 1000;
    float tanHalfX = 1, tanHalfY = 1;  // side-plane slopes
    float invLenX = 1, invLenY = 1;    // 1 / |side-plane normal| before normalising

    // Is a world-space sphere at least partly inside?
    bool intersectsSphere(Vec3 center, float radius) const;
    // Distance along the view direction (the sort key of opaque and transparent draws).
    float viewDepth(Vec3 p) const;
};

ViewFrustum makeViewFrustum(const CameraView& camera, float aspect);
Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
// World-to-view for a camera pose; its scale is ignored.
Mat4 viewMatrix(const Pose& pose);
// The largest axis scale of a world matrix, to grow a mesh's bounding radius with it.
float maxScale(const Mat4& m);
// How many pixels tall a bounding sphere of `radius` at view depth `depth` stands in a viewport
// `viewportHeight` pixels tall.
float boundsPixelsTall(float radius, float depth, const ViewFrustum& frustum, int viewportHeight);

}  // namespace rh::gl
