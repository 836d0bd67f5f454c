// Hot paths of the engine: fixed-step dispatch, routine start and resume, and a frame with many
// pending timed waits. bench/peer.sh runs the same workloads in a peer engine for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/require_game_data.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "shared/smoothing.h"

namespace {

using Clock = std::chrono::steady_clock;

// One smoothed float per object, flipping its target when it arrives: the peer's fish.gd.
class SmoothFish : public rh::Behaviour<SmoothFish> {
public:
    float current = 0;
    float velocity = 0;
    float target = 1;
    void fixedUpdate() override {
        current = SmoothFollow(current, target, velocity, 0.2f, engine().deltaTime());
        if (std::abs(current - target) < 0.001f) target = -target;
    }
};

class TimerFish : public rh::Behaviour<TimerFish> {
public:
    int count = 0;
    rh::Routine loop(double firstWait) {
        co_await rh::waitSeconds(firstWait);
        while (true) {
            ++count;
            co_await rh::waitSeconds(0.5);
        }
    }
};

class OneShot : public rh::Behaviour<OneShot> {
public:
    int done = 0;
    rh::Routine waitOneFrame() {
        co_await rh::nextFrame();
        ++done;
    }
};

struct BenchEngine {
    rh::Engine engine;
    BenchEngine() { engine.setStore(std::make_unique<rh::MemoryStore>()); }
    template <class T>
    void build(int n) {
        engine.registerScene("Bench", [n](rh::Scene& s) {
            auto& root = s.createObject("Root");
            for (int i = 0; i < n; ++i) s.createObject("o", &root).addComponent<T>();
        });
        engine.loadSceneNow(0);
    }
};

void BM_FixedStepSmoothFollow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchEngine b;
    b.build<SmoothFish>(n);
    for (int i = 0; i < 10; ++i) b.engine.frame(0.02);  // warm up: start pass, list growth
    int64_t steps = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        b.engine.frame(0.02);  // exactly one fixed step per frame
        ++steps;
    }
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    state.counters["ns_per_node_step"] = ns / (static_cast<double>(steps) * n);
}
BENCHMARK(BM_FixedStepSmoothFollow)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWithPendingWaits(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchEngine b;
    b.build<TimerFish>(n);
    auto* root = b.engine.find("Root");
    for (int i = 0; i < n; ++i) {
        auto* fish = root->child(i)->getComponent<TimerFish>();
        // Staggered, so each 1/60 s frame finds about n/30 of the waits due.
        fish->startRoutine(fish->loop(0.5 * i / n));
    }
    for (int i = 0; i < 60; ++i) b.engine.frame(1.0 / 60.0);
    int64_t frames = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        b.engine.frame(1.0 / 60.0);
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    state.counters["us_per_frame"] = us / static_cast<double>(frames);
    state.counters["pending_waits"] = static_cast<double>(b.engine.routines().pendingScaledWaits());
}
BENCHMARK(BM_FrameWithPendingWaits)->Arg(10000);

void BM_StartAndResumeRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchEngine b;
    b.build<OneShot>(n);
    auto* root = b.engine.find("Root");
    std::vector<OneShot*> shots;
    for (int i = 0; i < n; ++i) shots.push_back(root->child(i)->getComponent<OneShot>());
    auto t0 = Clock::now();
    int64_t rounds = 0;
    for (auto _ : state) {
        for (OneShot* s : shots) s->startRoutine(s->waitOneFrame());
        b.engine.frame(0.0);  // resumes and ends every one of them
        ++rounds;
    }
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    state.counters["ns_per_routine"] = ns / (static_cast<double>(rounds) * n);
}
BENCHMARK(BM_StartAndResumeRoutines)->Arg(100)->Arg(1000)->Arg(10000);

// Components reached through handles of their own type, of a base the engine knows (Component)
// and of an intermediate base, as colliders and kit interfaces are.
class BaseProbe : public rh::Component {
public:
    using rh::Component::Component;
    int value = 1;
};
class DerivedProbe : public rh::Behaviour<DerivedProbe, BaseProbe> {};

void BM_HandleDereference(benchmark::State& state) {
    const int n = 1000;
    BenchEngine b;
    b.build<DerivedProbe>(n);
    auto* root = b.engine.find("Root");
    std::vector<rh::Handle<DerivedProbe>> own;
    std::vector<rh::Handle<BaseProbe>> base;
    std::vector<rh::Handle<rh::Component>> any;
    for (int i = 0; i < n; ++i) {
        auto* p = root->child(i)->getComponent<DerivedProbe>();
        own.emplace_back(p);
        base.emplace_back(p);
        any.emplace_back(p);
    }
    int64_t gets = 0;
    long sum = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            sum += own[i]->value;
            sum += base[i]->value;
            if (any[i]) ++sum;
        }
        gets += 3 * n;
    }
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(sum);
    state.counters["ns_per_get"] = ns / static_cast<double>(gets);
}
BENCHMARK(BM_HandleDereference);

}  // namespace

// The level, interface and card benchmarks play the real game, so the program checks for its data
// before running any.
int main(int argc, char** argv) {
    bench::requireGameData("engine_bench");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
