#pragma once
// A camera: what the renderer looks through. Pose comes from the object's transform.
#include "platform/core/engine.h"
#include "platform/ui/color.h"

namespace rh {

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first active and enabled camera on an object named "Main Camera", else the first
    // active and enabled camera, else nullptr.
    static Camera* main(Engine& engine);

    static void bind(Binder<Camera>& b);
};

}  // namespace rh
