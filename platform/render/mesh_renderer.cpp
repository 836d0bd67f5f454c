/*
 * Lists the renderer in the render world while it is enabled, and binds its layer and motion
 * settings; mesh, material and tint are not bound.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_world.h"

namespace rh {

void MeshRenderer::onEnable() { RenderWorld::of(engine()).add(*this); }

void MeshRenderer::onDisable() {
    if (RenderWorld* world = RenderWorld::find(engine())) world->remove(*this);
}

void MeshRenderer::bind(Binder<MeshRenderer>& b) {
    b.field("layer", &MeshRenderer::layer)
        .field("motionPhase", &MeshRenderer::motionPhase)
        .field("motionSpeed", &MeshRenderer::motionSpeed);
}

}  // namespace rh
