#pragma once
// An SDK event: a list of handlers added and removed one at a time. Adding the same handler twice
// makes it run twice, and a removal takes away one of its copies, as the SDKs we stand in for do.
// A handler on a component is held through a handle, so a destroyed component is skipped (and
// dropped) instead of being called through a dangling pointer.
#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rh {

template <class... Args>
class SdkEvent {
public:
    using Function = void (*)(Args...);

    void add(Function fn) { handlers_.push_back({keyOf(fn), [fn](Args... a) { fn(a...); }, {}}); }
    void remove(Function fn) { removeKey(keyOf(fn)); }

    // Member handlers. On components the object is held by handle.
    template <class T>
    void add(T* object, void (T::*member)(Args...)) {
        Entry e{keyOf(object, member), {}, {}};
        if constexpr (std::is_base_of_v<Component, T>) {
            Handle<T> h(object);
            e.owner = Handle<Component>(h);
            e.call = [h, member](Args... a) {
                if (T* t = h.get()) (t->*member)(a...);
            };
        } else {
            e.call = [object, member](Args... a) { (object->*member)(a...); };
        }
        handlers_.push_back(std::move(e));
    }
    template <class T>
    void remove(T* object, void (T::*member)(Args...)) {
        removeKey(keyOf(object, member));
    }

    // Runs every handler present when raising began; handlers added meanwhile wait for the next
    // raise, and handlers removed meanwhile still run this once.
    void raise(Args... args) {
        pruneDead();
        std::vector<Entry> snapshot = handlers_;
        for (Entry& e : snapshot) {
            if (e.owner.ref().generation != 0 && !e.owner) continue;
            e.call(args...);
        }
    }

    size_t count() {
        pruneDead();
        return handlers_.size();
    }
    void clear() { handlers_.clear(); }

private:
    struct Key {
        const void* object = nullptr;
        unsigned char member[sizeof(void (Component::*)()) * 2] = {};
        bool operator==(const Key& o) const {
            return object == o.object && std::memcmp(member, o.member, sizeof member) == 0;
        }
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> call;
        Handle<Component> owner;  // set for component handlers only
    };

    static Key keyOf(Function fn) {
        Key k;
        static_assert(sizeof fn <= sizeof k.member);
        std::memcpy(k.member, &fn, sizeof fn);
        return k;
    }
    template <class T, class M>
    static Key keyOf(T* object, M member) {
        Key k;
        k.object = object;
        static_assert(sizeof member <= sizeof k.member);
        std::memcpy(k.member, &member, sizeof member);
        return k;
    }
    void removeKey(const Key& key) {
        // The most recently added copy goes first, so add/remove pairs nest.
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void pruneDead() {
        std::erase_if(handlers_, [](const Entry& e) { return e.owner.ref().generation != 0 && !e.owner; });
    }

    std::vector<Entry> handlers_;
};

}  // namespace rh
