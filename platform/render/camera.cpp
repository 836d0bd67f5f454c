/*
 * Keeps a camera listed in the render world while it is enabled, and exposes its settings to the
 * binder. The main camera lookup goes straight to that world.
 */
#include "platform/render/camera.h"

#include "platform/render/render_world.h"

namespace rh {

Camera* Camera::main(Engine& engine) { return RenderWorld::of(engine).mainCamera(); }

void Camera::onEnable() { RenderWorld::of(engine()).add(*this); }

void Camera::onDisable() {
    // Looked up with find, whose result may be null; then there is no list to leave.
    if (RenderWorld* world = RenderWorld::find(engine())) world->remove(*this);
}

namespace {
// The names a bound clearMode is matched with, tied to the enumerators rather than to literal
// numbers.
constexpr EnumName kClearModes[] = {
    {"ColorAndDepth", static_cast<int>(CameraView::Clear::ColorAndDepth)},
    {"DepthOnly", static_cast<int>(CameraView::Clear::DepthOnly)},
    {"Nothing", static_cast<int>(CameraView::Clear::Nothing)},
};
}  // namespace

void Camera::bind(Binder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .enumField("clearMode", &Camera::clearMode, kClearModes);
}

}  // namespace rh
