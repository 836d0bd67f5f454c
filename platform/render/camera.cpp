#include "platform/render/camera.h"

namespace rh {

Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::bind(Binder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth);
}

}  // namespace rh
