/*
 * Enabling joins the engine's render world, creating it if needed; disabling leaves it.
 */
#include "platform/render/render_settings.h"

#include "platform/render/render_world.h"

namespace rh {

void RenderSettings::onEnable() { RenderWorld::of(engine()).add(*this); }

void RenderSettings::onDisable() {
    // Uses find, not of, so disabling never creates a world.
    if (RenderWorld* world = RenderWorld::find(engine())) world->remove(*this);
}

void RenderSettings::bind(Binder<RenderSettings>& b) {
    b.field("fogDensity", &RenderSettings::fogDensity)
        .field("causticsStrength", &RenderSettings::causticsStrength)
        .field("surfaceHeight", &RenderSettings::surfaceHeight);
}

}  // namespace rh
