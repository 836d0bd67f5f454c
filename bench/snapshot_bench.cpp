// Extracting the frame's render and audio snapshots from the busiest level (level 8, every fish
// swimming), apart from the rest of the frame; with the heap allocations per extraction, which
// must stay 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_count.h"
#include "bench_game.h"
#include "level_play/time_script.h"
#include "platform/audio/audio_world.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_player.h"
#include "platform/render/render_world.h"
#include "platform/ui/button.h"

namespace {

// Building one of these leaves an engine mid-level with the objective button already clicked if it
// was found, so both benchmarks start from the same steps.
struct PlayingLevel {
    rh::Engine engine;

    PlayingLevel() {
        bench::setUpGame(engine);
        // Both keys are stored before the scene load because the gameplay scene plays the level
        // held in Selected_level.
        engine.store().setInt("unlockLevel", 8);
        engine.store().setInt("Selected_level", 8);
        engine.loadSceneNow(engine.sceneIndex("Level1"));
        advance(2.5);
        if (auto* ok = engine.findPath("//ObjectiveOkButton"))
            if (auto* b = ok->getComponent<rh::Button>()) b->click();
        advance(5);
    }
    void advance(double seconds) { bench::advance(engine, seconds); }
};

template <class Extract>
void run(benchmark::State& state, Extract extract) {
    PlayingLevel level;
    // Fifty extractions run ahead of the timed loop, which keeps allocations made by first uses
    // out of the count. The game isn't advanced after this, so the iterations all extract the same
    // moment of play.
    for (int i = 0; i < 50; ++i) extract(level.engine);
    const bool counted = bench::allocationsAreCounted();
    long allocations = 0, n = 0;
    for (auto _ : state) {
        // The counter is read right around the extraction, so allocations made elsewhere in the
        // loop aren't charged to it.
        const long before = bench::allocations.load(std::memory_order_relaxed);
        extract(level.engine);
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++n;
    }
    // -1 marks a build that doesn't count allocations; reporting 0 there would look like a passed
    // check.
    state.counters["allocs"] = counted ? static_cast<double>(allocations) / static_cast<double>(n) : -1.0;
}

void BM_RenderSnapshotBusiestLevel(benchmark::State& state) {
    // Captured by reference and overwritten on every call, so the counters report the last
    // snapshot's sizes.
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
