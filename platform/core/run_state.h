#pragma once
// What the game keeps "for the whole run" (its singletons, its shared constants, an SDK's event
// handlers) lives in one store owned by the engine, so a new engine (the next test, scenario or
// run) starts clean and nothing leaks between them. Two ways in:
//   rh::runState<T>()           one T per engine, made on first use (a file's private state);
//   rh::EngineStatic<T> name;   a static member of a game class that reads and writes like one,
//                               with its value held per engine.
// While no engine runs, both reach a detached store that no engine reads.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/handle.h"

namespace rh {

class RunState {
public:
    template <class T>
    T& get() {
        return slot<T>(typeKey<T>(), [] { return T{}; });
    }
    template <class T>
    T* find() {
        return peek<T>(typeKey<T>());
    }
    // Forgets every value: the next read makes it afresh.
    void clear() { boxes_.clear(); }

    // Keyed access, for EngineStatic: the first read stores make().
    template <class T, class Make>
    T& slot(uint32_t key, const Make& make) {
        if (T* t = peek<T>(key)) return *t;
        if (key >= boxes_.size()) boxes_.resize(key + 1);
        auto box = std::make_unique<Typed<T>>(make());
        T& ref = box->value;
        boxes_[key] = std::move(box);
        return ref;
    }
    // A key no other value uses, for the life of the process.
    static uint32_t newKey();

private:
    struct Box {
        virtual ~Box() = default;
    };
    template <class T>
    struct Typed final : Box {
        explicit Typed(T v) : value(std::move(v)) {}
        T value;
    };
    template <class T>
    static uint32_t typeKey() {
        static const uint32_t key = newKey();
        return key;
    }
    template <class T>
    T* peek(uint32_t key) {
        if (key >= boxes_.size() || !boxes_[key]) return nullptr;
        return &static_cast<Typed<T>*>(boxes_[key].get())->value;
    }

    std::vector<std::unique_ptr<Box>> boxes_;
};

namespace detail {
// Set by the engine while it is current.
inline RunState* activeRunState = nullptr;
RunState& detachedRunState();
}  // namespace detail

// The running engine's store (or the detached one).
inline RunState& runState() {
    return detail::activeRunState ? *detail::activeRunState : detail::detachedRunState();
}
template <class T>
T& runState() {
    return runState().get<T>();
}

// A static data member whose value belongs to the running engine. Declared `static inline` in
// the game's class with its starting value; reads, writes and comparisons look like the plain
// static it replaces.
template <class T>
class EngineStatic {
public:
    explicit EngineStatic(T initial = T{}) : initial_(std::move(initial)), key_(RunState::newKey()) {}
    EngineStatic(const EngineStatic&) = delete;

    T& value() const {
        return runState().slot<T>(key_, [this] { return initial_; });
    }
    operator T&() const { return value(); }
    EngineStatic& operator=(const T& v) {
        value() = v;
        return *this;
    }
    // Members of the value: for a handle this reaches through to the component.
    T& operator->() const { return value(); }

private:
    T initial_;
    uint32_t key_;
};

// A singleton's instance handle kept per engine: `_instance.get()`, `_instance = this`, `!_instance`.
template <class C>
class EngineStatic<Handle<C>> {
public:
    EngineStatic() : key_(RunState::newKey()) {}
    EngineStatic(const EngineStatic&) = delete;

    Handle<C>& value() const {
        return runState().slot<Handle<C>>(key_, [] { return Handle<C>{}; });
    }
    operator Handle<C>&() const { return value(); }
    EngineStatic& operator=(const Handle<C>& h) {
        value() = h;
        return *this;
    }
    EngineStatic& operator=(C* c) {
        value() = Handle<C>(c);
        return *this;
    }
    C* get() const { return value().get(); }
    C* operator->() const { return get(); }
    C& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotRef ref() const { return value().ref(); }
    void reset() { value().reset(); }

private:
    uint32_t key_;
};

}  // namespace rh
