#pragma once
// A camera: what the renderer looks through. Pose comes from the object's transform; it looks
// along the object's +z. Joins the render world while enabled.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"
#include "platform/render/render_types.h"
#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace rh {

class Camera : public Behaviour<Camera> {
public:
    using ClearMode = CameraView::Clear;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The world cameras see everything but the held gun and the objective preview models, which
    // have cameras of their own that set their masks to those layers. A view is fogged only when
    // its mask takes in the world layer: the gun and the preview models are seen dry.
    uint32_t cullingMask = kLayerAll & ~(kLayerWeapon | kLayerPreview);
    ClearMode clearMode = ClearMode::ColorAndDepth;
    TextureId targetTexture = 0;  // 0 draws to the screen; else RenderAssets::addRenderTarget's id
    Rect viewport{0, 0, 1, 1};    // fraction of the target, origin bottom-left

    // The first active and enabled camera on an object named "Main Camera", else the first
    // active and enabled camera, else nullptr. Cached by the render world.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;

    static void bind(Binder<Camera>& b);

private:
    friend class RenderWorld;
    int32_t worldIndex_ = -1;
};

}  // namespace rh
