// The busiest level as the game builds it (level 8, every fish of its school swimming): one
// 0.02 s frame, which runs exactly one fixed step (player rig, fish, physics, triggers) and the
// frame's call-ins and snapshots. `fixed_step_us` is the fixed step alone: from the first fixed
// call-in to the end of the physics step. Also reports the heap allocations per frame, which
// must stay 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "allocation_count.h"
#include "bench_game.h"
#include "level_play/time_script.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_player.h"
#include "platform/ui/button.h"

namespace {

constexpr int kBusiestLevel = 8;

using Clock = std::chrono::steady_clock;
Clock::time_point gStepBegan;
double gFixedStepNs = 0;

// Enabled before everything else in the level, so its fixed call-in opens the step.
class StepClock : public rh::Behaviour<StepClock> {
public:
    static constexpr int kExecutionOrder = -1000000;
    void fixedUpdate() override { gStepBegan = Clock::now(); }
};

struct LevelBench {
    rh::Engine engine;
    TimeScript* timer = nullptr;
    KitPlayer* player = nullptr;
    int fish = 0;

    LevelBench() {
        bench::setUpGame(engine);
        engine.addSceneBuiltHook([](rh::Scene& s) { s.createObject("StepClock").addComponent<StepClock>(); });
        engine.store().setInt("unlockLevel", kBusiestLevel);
        engine.store().setInt("Selected_level", kBusiestLevel);
        engine.loadSceneNow(engine.sceneIndex("Level1"));
        // Added after the physics world's, so it runs once the physics step is done.
        engine.addFixedStepHook([](float) {
            gFixedStepNs += std::chrono::duration<double, std::nano>(Clock::now() - gStepBegan).count();
        });
        advance(2.5);
        if (auto* ok = engine.findPath("//ObjectiveOkButton")) {
            if (auto* b = ok->getComponent<rh::Button>()) b->click();
        }
        advance(2.5);
        timer = engine.findObjectOfType<TimeScript>();
        player = engine.findObjectOfType<KitPlayer>();
        fish = static_cast<int>(engine.findObjectsOfType<KitCharacterDamage>().size());
    }
    void advance(double seconds) { bench::advance(engine, seconds); }
    // Keeps the dive going for as long as the benchmark runs: no time-over, no death.
    void holdTheLevelOpen() {
        if (timer) timer->TimerVal = 60;
        if (player) player->hitPoints = 100;
    }
};

void BM_BusiestLevelFrame(benchmark::State& state) {
    LevelBench b;
    for (int i = 0; i < 200; ++i) {  // warm up: first-miss logs, lazy tables, list growth
        b.holdTheLevelOpen();
        b.engine.frame(0.02);
    }
    const bool counted = bench::allocationsAreCounted();
    long allocations = 0;
    long frames = 0;
    gFixedStepNs = 0;
    for (auto _ : state) {
        b.holdTheLevelOpen();
        const long before = bench::allocations.load(std::memory_order_relaxed);
        b.engine.frame(0.02);
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
    state.counters["live_fish"] = b.fish;
    state.counters["fixed_step_us"] = gFixedStepNs / 1000.0 / static_cast<double>(frames);
}
BENCHMARK(BM_BusiestLevelFrame);

}  // namespace
