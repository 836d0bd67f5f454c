// Extracting the frame's render and audio snapshots from the busiest level (level 8, every fish
// swimming), apart from the rest of the frame; with the heap allocations per extraction, which
// must stay 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_count.h"
#include "level_play/time_script.h"
#include "platform/audio/audio_world.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/physics/physics_world.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "platform/kit/kit_player.h"
#include "platform/render/render_world.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "player_control/game_input_settings.h"
#include "scenes/game_scenes.h"

namespace {

struct PlayingLevel {
    rh::Engine engine;

    PlayingLevel() {
        engine.setStore(std::make_unique<rh::MemoryStore>());
        engine.log().setEcho(false);
        rh::HeadlessPlatform::installServices(engine);
        rh::PhysicsWorld::install(engine);
        rh::SdkServices::install(engine, "");
        engine.input().setSettings(builtInGameInputSettings());
        scenes::registerGameScenes(engine);
        engine.store().setInt("ConsentValue", 2);
        engine.store().setInt("unlockLevel", 8);
        engine.store().setInt("Selected_level", 8);
        engine.loadSceneNow(engine.sceneIndex("Level1"));
        advance(2.5);
        if (auto* ok = engine.findPath("//ObjectiveOkButton"))
            if (auto* b = ok->getComponent<rh::Button>()) b->click();
        advance(5);
    }
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) engine.frame(0.02);
    }
};

template <class Extract>
void run(benchmark::State& state, Extract extract) {
    PlayingLevel level;
    for (int i = 0; i < 50; ++i) extract(level.engine);
    const bool counted = bench::allocationsAreCounted();
    long allocations = 0, n = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load(std::memory_order_relaxed);
        extract(level.engine);
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++n;
    }
    state.counters["allocs"] = counted ? static_cast<double>(allocations) / static_cast<double>(n) : -1.0;
}

void BM_RenderSnapshotBusiestLevel(benchmark::State& state) {
    size_t draws = 0, ui = 0;
    run(state, [&](rh::Engine& e) {
        const rh::RenderSnapshot& s = rh::RenderWorld::of(e).extract(e);
        draws = s.draws.size();
        ui = s.ui.size();
        benchmark::DoNotOptimize(&s);
    });
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["ui_items"] = static_cast<double>(ui);
}
BENCHMARK(BM_RenderSnapshotBusiestLevel);

void BM_AudioSnapshotBusiestLevel(benchmark::State& state) {
    run(state, [](rh::Engine& e) { benchmark::DoNotOptimize(&rh::AudioWorld::of(e).extract(e)); });
}
BENCHMARK(BM_AudioSnapshotBusiestLevel);

}  // namespace
