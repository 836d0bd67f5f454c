/*
 * Lists the light in the render world while it is enabled, and binds intensity but neither of its
 * colours.
 */
#include "platform/render/light.h"

#include "platform/render/render_world.h"

namespace rh {

void Light::onEnable() { RenderWorld::of(engine()).add(*this); }

void Light::onDisable() {
    if (RenderWorld* world = RenderWorld::find(engine())) world->remove(*this);
}

void Light::bind(Binder<Light>& b) { b.field("intensity", &Light::intensity); }

}  // namespace rh
