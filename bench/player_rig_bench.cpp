// One fixed step of the whole player rig: input mapping, weapon view, pivot and sway, with the
// player walking, turning and firing. Also reports the heap allocations per step, which must
// stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "allocation_count.h"
#include "platform/core/memory_store.h"
#include "player_control/game_input_settings.h"
#include "player_control/player_rig.h"  // tests/player_control: the rig as the scene lays it out
#include "shared/my_game_constants.h"

namespace {

using bench::allocationsAreCounted;

struct RigBench {
    rh::Engine engine;
    rh::test::PlayerRig rig;

    RigBench() {
        engine.setStore(std::make_unique<rh::MemoryStore>());
        MyGameConstants::resetForTests();
        engine.input().setSettings(builtInGameInputSettings());
        engine.registerScene("Rig", [this](rh::Scene&) { buildPlayerRigObjects(engine, rig); });
        engine.loadSceneNow(0);
        engine.frame(1.0 / 60.0);
        rig.W->moving = true;
        rig.W->inputY = 1;
        rig.in->moveForward("Down");
        rig.in->fireWeapon("Down");
        rig.L->playerMovedTime = -100;
        rig.H->waveslice = 0.3f;
        engine.rawInput().mouseDelta = {4, 1};
        engine.rawInput().setAxis(rh::GamepadAxis::RightStickX, 0.6f);
        engine.input().beginFrame(engine.rawInput(), 1.0f / 60.0f);
        engine.setDeltaTime(0.02f);
        engine.setSmoothDeltaTime(1.0f / 60.0f);
    }

    double t = 10.0;
    void step() {
        t += 0.02;
        engine.setGameTime(t);
        rig.camera->transform().setEulerAngles({2, static_cast<float>(t * 45.0), 0});
        rig.in->fixedUpdate();
        rig.sights->fixedUpdate();
        rig.pivot->fixedUpdate();
        rig.sway->fixedUpdate();
    }
};

void BM_PlayerRigFixedStep(benchmark::State& state) {
    RigBench b;
    for (int i = 0; i < 200; ++i) b.step();  // warm up: first-miss logs, lazy tables
    const bool counted = allocationsAreCounted();
    long allocations = 0;
    long steps = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load(std::memory_order_relaxed);
        b.step();
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++steps;
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_step"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(steps) : -1.0;
    benchmark::DoNotOptimize(b.rig.sights->newPosX);
}
BENCHMARK(BM_PlayerRigFixedStep);

}  // namespace
