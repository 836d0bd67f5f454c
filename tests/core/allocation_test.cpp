// Per-step and per-wait paths must not touch the heap once the engine is warm; the test programs'
// counting allocator watches them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "shared/smoothing.h"
#include "support/allocation_counter.h"


namespace {

// Gives the fixed step smoothing work that does not settle: once current is within 0.001 of the
// target the sign flips, so it heads for 1, then -1, then back.
class Follower : public rh::Behaviour<Follower> {
public:
    float current = 0, velocity = 0, target = 1;
    void fixedUpdate() override {
        current = SmoothFollow(current, target, velocity, 0.2f, engine().deltaTime());
        if (std::abs(current - target) < 0.001f) target = -target;
    }
    void update() override { current += 0; }
};

class Looper : public rh::Behaviour<Looper> {
public:
    int resumes = 0;
    // One lap passes through a scaled wait, a frame wait, a fixed-step wait and a real-time wait,
    // so all four are exercised while allocations are counted.
    rh::Routine loop(double period) {
        while (true) {
            co_await rh::waitSeconds(period);
            ++resumes;
            co_await rh::nextFrame();
            co_await rh::nextFixedStep();
            co_await rh::waitRealSeconds(0.01);
        }
    }
    // Ends after a single frame wait, so restarting it keeps creating and finishing coroutines.
    rh::Routine brief() {
        co_await rh::nextFrame();
        ++resumes;
    }
};

TEST(AllocationTest, WarmStepsWaitsAndRoutineRestartsAllocateNothing) {
    rh::Engine engine;
    engine.setStore(std::make_unique<rh::MemoryStore>());
    engine.registerScene("A", [](rh::Scene& s) {
        for (int i = 0; i < 200; ++i) {
            auto& o = s.createObject("o");
            o.addComponent<Follower>();
            o.addComponent<Looper>();
        }
    });
    engine.loadSceneNow(0);
    std::vector<Looper*> loopers = engine.findObjectsOfType<Looper>();
    for (size_t i = 0; i < loopers.size(); ++i) loopers[i]->startRoutine(loopers[i]->loop(0.05));
    auto restart = [&] {
        for (Looper* l : loopers) l->startRoutine(l->brief());
    };
    // 1200 frames of 1/60 s make 20 s with 120 restarts, so storage that grows on first use has
    // grown before the count is read.
    for (int i = 0; i < 1200; ++i) {  // a few laps of the timing wheel
        if (i % 10 == 0) restart();
        engine.frame(1.0 / 60.0);
    }
    long before = rh::test::allocationCount();
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0) restart();
        engine.frame(1.0 / 60.0);
    }
    long during = rh::test::allocationCount() - before;
    EXPECT_EQ(during, 0);
    // Guards against a zero count that came from routines no longer resuming.
    EXPECT_GT(loopers[0]->resumes, 10);
}

}  // namespace
