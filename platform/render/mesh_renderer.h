#pragma once
// Draws one mesh with one material at its object's transform. Joins the render world when
// enabled and leaves it when disabled, as a collider does the physics world.
#include "platform/core/engine.h"
#include "platform/render/render_types.h"

namespace rh {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshId mesh = 0;
    MaterialId material = 0;
    uint32_t layer = kLayerWorld;
    Color tint{1, 1, 1, 1};
    float motionPhase = 0;
    float motionSpeed = 1;

    void onEnable() override;
    void onDisable() override;

    static void bind(Binder<MeshRenderer>& b);

private:
    friend class RenderWorld;
    int32_t worldIndex_ = -1;  // position in the render world's list while enabled
};

}  // namespace rh
