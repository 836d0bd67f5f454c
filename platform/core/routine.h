#pragma once
// Routines: C++20 coroutines started on a component. Creating one runs nothing; starting it runs it
// at once up to its first wait. A routine ends when it returns or when its owner's object is
// deactivated or destroyed. Frames come from a pool, so waiting allocates nothing once warm.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/coroutine.h"

namespace rh {

class Component;
class RoutineScheduler;

// Pool for coroutine frames: size classes with free lists, grown on demand and never shrunk.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* p, std::size_t size);

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
        static void operator delete(void* p, std::size_t size) { freeRoutineFrame(p, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, nullptr); }

private:
    Handle h_;
};

// Identifies a started routine; reads as finished once it has ended for any reason.
struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Returns its id (finished at once if it never waits).
    RoutineId start(Component& owner, Routine routine);
    bool running(RoutineId id) const;
    // Ends every routine of this component (its object was deactivated or destroyed).
    void stopAll(Component& owner);
    size_t liveCount() const { return live_; }
    size_t pendingScaledWaits() const { return wheelCount_ + scaled_.size(); }

    // Called by the frame loop.
    void resumeDue(double gameTime, double realTime);
    void resumeFixedStep();

    // Used by the waits.
    void waitScaled(uint32_t slot, double due);
    void waitReal(uint32_t slot, double due);
    void waitNextFrame(uint32_t slot);
    void waitNextFixed(uint32_t slot);
    void waitPredicate(uint32_t slot, void* state, bool (*test)(void*));

    double gameTime = 0;  // the clocks the waits count from, kept current by the engine
    double realTime = 0;

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t ticket = 0;  // bumped on every wait, so stale queue entries are skipped
        int32_t prevOfOwner = -1;
        int32_t nextOfOwner = -1;
        bool running = false;
        bool cancelled = false;
        bool used = false;
    };
    struct Timed {
        double due;
        uint64_t order;
        uint32_t slot;
        uint32_t ticket;
    };
    struct Pending {
        uint32_t slot;
        uint32_t ticket;
    };
    struct Predicate {
        uint32_t slot;
        uint32_t ticket;
        void* state;
        bool (*test)(void*);
    };

    void resume(uint32_t slot);
    void finish(uint32_t slot);
    void resumeTimed(std::vector<Timed>& heap, double now);
    void resumeWheel(double now);
    void addToWheel(const Timed& t);
    void pruneStale(std::vector<Timed>& heap);
    void resumeList(std::vector<Pending>& list);
    bool current(uint32_t slot, uint32_t ticket) const {
        const Slot& s = slots_[slot];
        return s.used && !s.cancelled && s.ticket == ticket;
    }
    uint32_t nextTicket(uint32_t slot) { return ++slots_[slot].ticket; }

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Scaled waits: a timing wheel of kWheelBuckets buckets kWheelWidth seconds wide covers the
    // next kWheelBuckets * kWheelWidth seconds; later waits sit in a heap until they come into
    // range. Adding a wait is O(1) and a frame only looks at the buckets it has passed.
    static constexpr size_t kWheelBuckets = 512;
    // Frame times summed in floating point land a hair short of round numbers; a wait this close
    // to its end counts as done.
    static constexpr double kDueTolerance = 1e-9;
    static constexpr double kWheelWidth = 1.0 / 128.0;
    std::vector<std::vector<Timed>> wheel_;
    int64_t wheelCursor_ = 0;  // tick of the last bucket scanned
    size_t wheelCount_ = 0;
    std::vector<Timed> scaled_, real_;  // scaled_: the far-future heap
    std::vector<Pending> nextFrame_, nextFixed_;
    std::vector<Predicate> predicates_;
    std::vector<Timed> dueScratch_;
    uint64_t order_ = 0;
    size_t live_ = 0;
};

namespace detail {
struct SchedulerAwait {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    void bind(Routine::Handle h) {
        scheduler = h.promise().scheduler;
        slot = h.promise().slot;
    }
};
}  // namespace detail

// Waits this many seconds of scaled game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.scheduler->waitScaled(p.slot, p.scheduler->gameTime + seconds);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.scheduler->waitReal(p.slot, p.scheduler->realTime + seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().scheduler->waitNextFrame(h.promise().slot); }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().scheduler->waitNextFixed(h.promise().slot); }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is tested once per frame, in the routine phase.
template <class F>
struct WaitUntil {
    F test;
    bool await_ready() { return test(); }
    void await_suspend(Routine::Handle h) {
        h.promise().scheduler->waitPredicate(h.promise().slot, &test,
                                             [](void* s) { return (*static_cast<F*>(s))(); });
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) { return {s}; }
inline WaitRealSeconds waitRealSeconds(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
inline NextFixedStep nextFixedStep() { return {}; }
template <class F>
WaitUntil<F> waitUntil(F f) {
    return {std::move(f)};
}

}  // namespace rh
