#pragma once
// Generation-checked references to scene objects and components. A handle reads as empty once its
// target has been destroyed, so components can keep them across frames where a raw pointer would
// dangle.
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace rh {

class Component;
class GameObject;

struct SlotRef {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    bool operator==(const SlotRef&) const = default;
};

// Each slot carries the kind of its target: kGameObjectSlot, or the component's concrete type id
// (Behaviour<T>::staticTypeId()), so a handle checks what it names without asking the RTTI.
inline constexpr uint32_t kGameObjectSlot = 0;

class SlotTable {
public:
    SlotRef add(void* target, uint32_t type);
    void remove(SlotRef ref);
    void* get(SlotRef ref) const {
        const Slot* s = find(ref);
        return s ? s->target : nullptr;
    }
    // The target with its kind, or nullptr.
    void* get(SlotRef ref, uint32_t& type) const {
        const Slot* s = find(ref);
        if (!s) return nullptr;
        type = s->type;
        return s->target;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        uint32_t type = kGameObjectSlot;
    };
    const Slot* find(SlotRef ref) const {
        if (ref.generation == 0 || ref.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[ref.index];
        return s.generation == ref.generation ? &s : nullptr;
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

namespace detail {
// The current engine's table; set by the engine while it is current.
inline SlotTable* activeSlots = nullptr;

// Whether components of a concrete type id (see componentTypeId in component.h) are a T: worked out with one dynamic_cast the first
// time a pair is met, then read from here (0 unknown, 1 yes, -1 no). Types are the program's, so
// the answers hold for every engine. The engine runs on one thread.
template <class T>
struct IsA {
    static inline std::vector<int8_t> known;
};

template <class T, class = void>
struct OwnsTypeId : std::false_type {};
template <class T>
struct OwnsTypeId<T, std::void_t<typename T::BehaviourSelf>> : std::is_same<typename T::BehaviourSelf, T> {};

template <class T>
T* componentAs(Component* c, uint32_t type);
}  // namespace detail

// The engine owns the one table; handles find it through here.
inline SlotTable* activeSlotTable() { return detail::activeSlots; }

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(SlotRef ref) : ref_(ref) {}
    // Any live object or component converts to a handle.
    Handle(const T* target);
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : ref_(other.ref()) {}

    T* get() const {
        SlotTable* table = activeSlotTable();
        if (!table) return nullptr;
        uint32_t type = kGameObjectSlot;
        void* p = table->get(ref_, type);
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return type == kGameObjectSlot ? static_cast<T*>(p) : nullptr;
        } else if constexpr (std::is_same_v<T, Component>) {
            return type != kGameObjectSlot ? static_cast<T*>(p) : nullptr;
        } else {
            if (type == kGameObjectSlot) return nullptr;
            return detail::componentAs<T>(static_cast<Component*>(p), type);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return ref_ == o.ref_; }
    SlotRef ref() const { return ref_; }
    void reset() { ref_ = {}; }

private:
    SlotRef ref_;
};

template <class T>
T* detail::componentAs(Component* c, uint32_t type) {
    static_assert(std::is_base_of_v<Component, T>, "handles name game objects and components");
    if constexpr (OwnsTypeId<T>::value) {
        if (type == T::staticTypeId()) return static_cast<T*>(c);
    }
    std::vector<int8_t>& known = IsA<T>::known;
    if (type < known.size() && known[type] != 0) return known[type] > 0 ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    if (type >= known.size()) known.resize(type + 1, 0);
    known[type] = t ? 1 : -1;
    return t;
}

}  // namespace rh
