#pragma once
// A component of a known object, looked up once and then read through a handle. Steps that run
// every frame keep one of these instead of searching the object's components each time; it
// looks again only when asked about another object or when the one it found is gone.
#include "platform/core/game_object.h"

namespace rh {

template <class T>
class ComponentCache {
public:
    T* on(const GameObject* obj) const {
        if (!obj) return nullptr;
        T* t = found_.get();
        if (t && &t->gameObject() == obj && !t->isDestroyed()) return t;
        t = obj->getComponent<T>();
        found_ = Handle<T>(t);
        return t;
    }
    T* on(const GameObject& obj) const { return on(&obj); }
    void reset() { found_.reset(); }

private:
    mutable Handle<T> found_;
};

}  // namespace rh
