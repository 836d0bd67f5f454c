// Extracting the interface alone (canvas walk, looks, text fitting) for the screens with the
// most on them: the main menu under the settings dialog, and the gameplay HUD in play; with the
// heap allocations per extraction, which must stay 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_count.h"
#include "bench_game.h"
#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_snapshot.h"

namespace {

// Engine and snapshot live together, so every extraction of a run reads the same settled screen
// and writes into the same snapshot.
struct Screen {
    rh::Engine engine;
    rh::RenderSnapshot snapshot;

    explicit Screen(bool gameplay) {
        bench::setUpGame(engine);
        engine.loadSceneNow(gameplay ? engine.sceneIndex("Level1") : 1);
        advance(6);
        if (gameplay) {
            if (auto* ok = engine.findPath("//ObjectiveOkButton"))
                if (auto* b = ok->getComponent<rh::Button>()) b->click();
            // About 150 frames of 0.02 s, so what the click sets off plays out before anything is
            // measured.
            advance(3);
        } else if (auto* settings = engine.findPath("//settings_Dialoug")) {
            settings->setActive(true);
        }
        snapshot.screenWidth = 1920;
        snapshot.screenHeight = 1080;
    }
    void advance(double seconds) { bench::advance(engine, seconds); }
    // Empties both lists in place instead of making a new snapshot, so storage they keep can serve
    // the next call.
    void extract() {
        snapshot.ui.clear();
        snapshot.textPool.clear();
        rh::extractInterface(engine, snapshot);
    }
};

void run(benchmark::State& state, bool gameplay) {
    Screen screen(gameplay);
    // Untimed rounds, so first-use allocations and list growth stay out of the count.
    for (int i = 0; i < 20; ++i) screen.extract();
    const bool counted = bench::allocationsAreCounted();
    long allocations = 0, n = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load(std::memory_order_relaxed);
        screen.extract();
        // The counter is process-wide, so only the difference across this one call is added.
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++n;
        benchmark::DoNotOptimize(screen.snapshot.ui.data());
    }
    // A mean, not rounded: 5 allocations in 1000 rounds show as 0.005. -1 marks an unknown count,
    // which 0 would hide.
    state.counters["allocs"] = counted ? static_cast<double>(allocations) / static_cast<double>(n) : -1.0;
    state.counters["ui_items"] = static_cast<double>(screen.snapshot.ui.size());
}

void BM_InterfaceMenuWithSettings(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_InterfaceMenuWithSettings);

// The library may call this several times; each call builds a fresh game before its timed loop.
void BM_InterfaceGameplayHud(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_InterfaceGameplayHud);

}  // namespace
