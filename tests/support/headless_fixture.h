#pragma once
// Engine fixture with the headless device services installed: screen, quality, video,
// vibration, URLs, network, web text and application info answer from platform() and record
// their calls in the trace. The physics world is there too, as the game's set-up installs it.
#include "platform/backend/headless/headless_platform.h"
#include "platform/physics/physics_world.h"
#include "support/engine_fixture.h"

namespace rh::test {

class HeadlessFixture : public EngineFixture {
protected:
    HeadlessFixture() : headless_(&HeadlessPlatform::installServices(engine)) { PhysicsWorld::install(engine); }

    FallbackSettings& platform() { return headless_->settings(); }
    HeadlessPlatform& headless() { return *headless_; }

private:
    HeadlessPlatform* headless_;
};

}  // namespace rh::test
