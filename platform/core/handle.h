#pragma once
// Generation-checked references to scene objects and components. A handle reads as empty once its
// target has been destroyed, so components can keep them across frames where a raw pointer would
// dangle.
#include <cstdint>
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

class SlotTable {
public:
    SlotRef add(void* target);
    void remove(SlotRef ref);
    void* get(SlotRef ref) const {
        if (ref.generation == 0 || ref.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[ref.index];
        return s.generation == ref.generation ? s.target : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// The engine owns the one table; handles find it through here.
SlotTable* activeSlotTable();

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
        void* p = table->get(ref_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            return dynamic_cast<T*>(static_cast<Component*>(p));
        } else {
            return static_cast<T*>(p);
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

}  // namespace rh
