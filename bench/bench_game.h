#pragma once
// The real game on a headless engine for benchmarks: in-memory store, no log echo, headless
// services, physics, the SDK stand-ins, the built-in bindings and every scene, consent answered.
#include <memory>

#include "platform/backend/headless/headless_platform.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/sdk_services.h"
#include "player_control/game_input_settings.h"
#include "scenes/game_scenes.h"

namespace bench {

inline void setUpGame(rh::Engine& engine) {
    engine.setStore(std::make_unique<rh::MemoryStore>());
    engine.log().setEcho(false);
    rh::HeadlessPlatform::installServices(engine);
    rh::PhysicsWorld::install(engine);
    rh::SdkServices::install(engine, "");
    engine.input().setSettings(builtInGameInputSettings());
    scenes::registerGameScenes(engine);
    engine.store().setInt("ConsentValue", 2);
}

// Whole fixed steps of game time, one frame each.
inline void advance(rh::Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += 0.02) engine.frame(0.02);
}

}  // namespace bench
