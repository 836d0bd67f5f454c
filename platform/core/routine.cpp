#include "platform/core/routine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/component.h"

namespace rh {

namespace {
// Frames are carved in 64-byte classes up to 4 KiB; the free lists only grow, so a warm engine
// starts and ends routines without touching the heap.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    std::array<FreeNode*, kClasses> heads{};
    ~FramePool() {
        for (auto*& head : heads)
            while (head) {
                FreeNode* n = head->next;
                ::operator delete(head);
                head = n;
            }
    }
};

FramePool& pool() {
    static FramePool p;
    return p;
}
}  // namespace

void* allocateRoutineFrame(std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls == 0 || cls > kClasses) return ::operator new(size);
    FreeNode*& head = pool().heads[cls - 1];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(cls * kClassSize);
}

void freeRoutineFrame(void* p, std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = pool().heads[cls - 1];
    pool().heads[cls - 1] = n;
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw across a wait; if it does, the routine just ends.
}

RoutineScheduler::RoutineScheduler() {
    slots_.reserve(256);
    scaled_.reserve(256);
    wheel_.resize(kWheelBuckets);
    dueScratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && slots_[i].handle) slots_[i].handle.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = &owner;
    s.used = true;
    s.cancelled = false;
    s.running = false;
    s.prevOfOwner = -1;
    s.nextOfOwner = owner.firstRoutine_;
    if (owner.firstRoutine_ >= 0) slots_[owner.firstRoutine_].prevOfOwner = static_cast<int32_t>(slot);
    owner.firstRoutine_ = static_cast<int32_t>(slot);
    h.promise().scheduler = this;
    h.promise().slot = slot;
    ++live_;
    RoutineId id{slot, s.generation};
    resume(slot);
    return id;
}

bool RoutineScheduler::running(RoutineId id) const {
    return id.slot < slots_.size() && slots_[id.slot].used && slots_[id.slot].generation == id.generation &&
           !slots_[id.slot].cancelled;
}

void RoutineScheduler::resume(uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle h = s.handle;
    s.running = true;
    h.resume();
    Slot& after = slots_[slot];  // the vector may have grown while the routine ran
    after.running = false;
    if (h.done() || after.cancelled) finish(slot);
}

void RoutineScheduler::finish(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.used) return;
    Routine::Handle h = s.handle;
    Component* owner = s.owner;
    if (s.prevOfOwner >= 0) slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
    else if (owner) owner->firstRoutine_ = s.nextOfOwner;
    if (s.nextOfOwner >= 0) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
    s.handle = nullptr;
    s.owner = nullptr;
    s.used = false;
    s.cancelled = false;
    ++s.generation;
    ++s.ticket;
    freeSlots_.push_back(slot);
    --live_;
    h.destroy();  // runs the destructors of the routine's locals; may start or stop others
}

void RoutineScheduler::stopAll(Component& owner) {
    while (owner.firstRoutine_ >= 0) {
        uint32_t slot = static_cast<uint32_t>(owner.firstRoutine_);
        Slot& s = slots_[slot];
        if (s.running) {
            // It is on the stack right now: unlink it and let resume() destroy it once it yields.
            s.cancelled = true;
            if (s.prevOfOwner >= 0) slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
            else owner.firstRoutine_ = s.nextOfOwner;
            if (s.nextOfOwner >= 0) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
            s.prevOfOwner = s.nextOfOwner = -1;
            s.owner = nullptr;
            continue;
        }
        finish(slot);
    }
}

void RoutineScheduler::pruneStale(std::vector<Timed>& heap) {
    // Routines ended while waiting leave their entries behind; drop them before they pile up.
    if (heap.size() < 64 || heap.size() < 2 * live_ + 64) return;
    heap.erase(std::remove_if(heap.begin(), heap.end(), [&](const Timed& t) { return !current(t.slot, t.ticket); }),
               heap.end());
    std::make_heap(heap.begin(), heap.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    });
}

namespace {
int64_t tickOf(double t, double width) { return static_cast<int64_t>(std::floor(t / width)); }
}  // namespace

void RoutineScheduler::addToWheel(const Timed& t) {
    int64_t tick = std::max(tickOf(t.due, kWheelWidth), wheelCursor_);
    wheel_[static_cast<size_t>(tick) % kWheelBuckets].push_back(t);
    ++wheelCount_;
}

void RoutineScheduler::waitScaled(uint32_t slot, double due) {
    Timed t{due, order_++, slot, nextTicket(slot)};
    if (tickOf(due, kWheelWidth) < wheelCursor_ + static_cast<int64_t>(kWheelBuckets)) {
        addToWheel(t);
        return;
    }
    pruneStale(scaled_);
    scaled_.push_back(t);
    std::push_heap(scaled_.begin(), scaled_.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    });
}

void RoutineScheduler::resumeWheel(double now) {
    auto laterFirst = [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };
    const int64_t nowTick = tickOf(now + kDueTolerance, kWheelWidth);
    // Far waits that have come into range move into their buckets first.
    while (!scaled_.empty() && tickOf(scaled_.front().due, kWheelWidth) < nowTick + static_cast<int64_t>(kWheelBuckets)) {
        std::pop_heap(scaled_.begin(), scaled_.end(), laterFirst);
        Timed t = scaled_.back();
        scaled_.pop_back();
        if (current(t.slot, t.ticket)) addToWheel(t);
    }
    dueScratch_.clear();
    int64_t from = std::min(wheelCursor_, nowTick);
    if (nowTick - from >= static_cast<int64_t>(kWheelBuckets)) from = nowTick - static_cast<int64_t>(kWheelBuckets) + 1;
    for (int64_t tick = from; tick <= nowTick; ++tick) {
        std::vector<Timed>& bucket = wheel_[static_cast<size_t>(tick) % kWheelBuckets];
        size_t kept = 0;
        for (size_t i = 0; i < bucket.size(); ++i) {
            const Timed& t = bucket[i];
            if (!current(t.slot, t.ticket)) continue;  // ended or waiting on something else now
            if (t.due <= now + kDueTolerance) dueScratch_.push_back(t);
            else bucket[kept++] = t;
        }
        wheelCount_ -= bucket.size() - kept;
        bucket.resize(kept);
    }
    wheelCursor_ = nowTick;
    // Resume in due order, then registration order, whatever buckets they came from.
    auto earlier = [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; };
    if (!std::is_sorted(dueScratch_.begin(), dueScratch_.end(), earlier))
        std::sort(dueScratch_.begin(), dueScratch_.end(), earlier);
    for (const Timed& t : dueScratch_)
        if (current(t.slot, t.ticket)) resume(t.slot);
}

void RoutineScheduler::waitReal(uint32_t slot, double due) {
    pruneStale(real_);
    real_.push_back({due, order_++, slot, nextTicket(slot)});
    std::push_heap(real_.begin(), real_.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    });
}

void RoutineScheduler::waitNextFrame(uint32_t slot) { nextFrame_.push_back({slot, nextTicket(slot)}); }
void RoutineScheduler::waitNextFixed(uint32_t slot) { nextFixed_.push_back({slot, nextTicket(slot)}); }
void RoutineScheduler::waitPredicate(uint32_t slot, void* state, bool (*test)(void*)) {
    predicates_.push_back({slot, nextTicket(slot), state, test});
}

void RoutineScheduler::resumeTimed(std::vector<Timed>& heap, double now) {
    auto later = [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };
    // Take everything due first: a routine that waits again with a due time already passed
    // resumes next frame, never twice in one.
    dueScratch_.clear();
    while (!heap.empty() && heap.front().due <= now + kDueTolerance) {
        std::pop_heap(heap.begin(), heap.end(), later);
        dueScratch_.push_back(heap.back());
        heap.pop_back();
    }
    for (const Timed& t : dueScratch_)
        if (current(t.slot, t.ticket)) resume(t.slot);
}

void RoutineScheduler::resumeList(std::vector<Pending>& list) {
    // Waits added while resuming land behind `n` and wait for the next round. One buffer per list
    // keeps its capacity, so a warm engine never grows it again.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const Pending p = list[i];
        if (current(p.slot, p.ticket)) resume(p.slot);
    }
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

void RoutineScheduler::resumeDue(double now, double realNow) {
    gameTime = now;
    realTime = realNow;
    resumeWheel(now);
    resumeTimed(real_, realNow);
    resumeList(nextFrame_);
    if (!predicates_.empty()) {
        // Tested in place: the ones still waiting are packed to the front, and predicates added by
        // resumed routines (behind `n`) wait for the next frame.
        const size_t n = predicates_.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            const Predicate p = predicates_[i];
            if (!current(p.slot, p.ticket)) continue;
            if (p.test(p.state)) {
                resume(p.slot);
            } else {
                predicates_[kept++] = p;
            }
        }
        predicates_.erase(predicates_.begin() + static_cast<std::ptrdiff_t>(kept),
                          predicates_.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void RoutineScheduler::resumeFixedStep() { resumeList(nextFixed_); }

}  // namespace rh
