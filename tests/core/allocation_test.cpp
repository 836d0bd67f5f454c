// Per-step and per-wait paths must not touch the heap once the engine is warm. A counting global
// allocator (this test program only) watches them.
#include <gtest/gtest.h>

// The replacement pair below is matched (malloc/free); g++ cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "shared/smoothing.h"

namespace {
std::atomic<long> gAllocations{0};
bool gAbortOnAllocation = false;
}

void* operator new(std::size_t size) {
    ++gAllocations;
    if (gAbortOnAllocation) std::abort();  // set by hand in a debugger to find the caller
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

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
    rh::Routine loop(double period) {
        while (true) {
            co_await rh::waitSeconds(period);
            ++resumes;
            co_await rh::nextFrame();
            co_await rh::nextFixedStep();
            co_await rh::waitRealSeconds(0.01);
        }
    }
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
    for (int i = 0; i < 1200; ++i) {  // a few laps of the timing wheel
        if (i % 10 == 0) restart();
        engine.frame(1.0 / 60.0);
    }
    gAbortOnAllocation = std::getenv("RH_ABORT_ON_ALLOCATION") != nullptr;
    long before = gAllocations.load();
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0) restart();
        engine.frame(1.0 / 60.0);
    }
    long during = gAllocations.load() - before;
    gAbortOnAllocation = false;
    EXPECT_EQ(during, 0);
    EXPECT_GT(loopers[0]->resumes, 10);
}

}  // namespace
