#pragma once
// Components: behaviour attached to a game object. The engine calls the call-ins a component type
// overrides, and only those; Behaviour<T> works out which at compile time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/bindings.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rh {

class Engine;
class GameObject;
class Transform;
class Collider;
class Remap;

enum CallIn : uint32_t {
    kCallAwake = 1u << 0,
    kCallOnEnable = 1u << 1,
    kCallStart = 1u << 2,
    kCallFixedUpdate = 1u << 3,
    kCallUpdate = 1u << 4,
    kCallLateUpdate = 1u << 5,
    kCallOnDisable = 1u << 6,
    kCallOnDestroy = 1u << 7,
    kCallOnTriggerEnter = 1u << 8,
    kCallOnApplicationQuit = 1u << 9,
};

class Component {
public:
    Component() = default;
    // Copies are template instances: field values and the enabled flag, never the identity.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

    // Call-ins.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onApplicationQuit() {}
    // After a template copy: point handles at the copies of the objects they named.
    virtual void remapReferences(const Remap& remap) {}

    virtual std::string_view typeName() const = 0;
    virtual int executionOrder() const { return 0; }
    virtual uint32_t callInMask() const = 0;
    // The concrete type, as the slot table records it.
    virtual uint32_t typeId() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual const TypeBindings& bindings() const = 0;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyQueued_; }
    SlotRef slotRef() const { return slot_; }
    bool started() const { return started_; }

    template <class T>
    T* getComponent() const;

    // Starts a routine on this component, running it to its first wait at once.
    RoutineId startRoutine(Routine routine);

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class CallList;

    GameObject* object_ = nullptr;
    SlotRef slot_;
    uint64_t order_ = 0;          // position in the call lists: enable order
    int32_t firstRoutine_ = -1;   // head of this component's routines in the scheduler
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;           // onEnable called and not yet disabled
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

std::string demangledTypeName(const std::type_info& info);

namespace detail {
// One id per concrete component type, from 1; made when a type is first met.
uint32_t componentTypeId(const std::type_info& type);
}  // namespace detail

namespace detail {
template <class T, class = void>
struct HasBind : std::false_type {};
template <class T>
struct HasBind<T, std::void_t<decltype(T::bind(std::declval<Binder<T>&>()))>> : std::true_type {};
template <class T, class = void>
struct ExecOrder {
    static constexpr int value = 0;
};
template <class T>
struct ExecOrder<T, std::void_t<decltype(T::kExecutionOrder)>> {
    static constexpr int value = T::kExecutionOrder;
};
}  // namespace detail

// Base for concrete component types: `class Fish : public rh::Behaviour<Fish>`.
// Optional in T: `static void bind(rh::Binder<T>&)` publishing operations and fields, and
// `static constexpr int kExecutionOrder`.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    // Handles to T compare this with the slot's type; a class derived from T sees T here and
    // takes the general is-a test instead.
    using BehaviourSelf = T;
    static uint32_t staticTypeId() {
        static const uint32_t id = detail::componentTypeId(typeid(T));
        return id;
    }
    static uint32_t staticCallInMask() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::awake), decltype(&Component::awake)>) m |= kCallAwake;
        if constexpr (!std::is_same_v<decltype(&T::onEnable), decltype(&Component::onEnable)>) m |= kCallOnEnable;
        if constexpr (!std::is_same_v<decltype(&T::start), decltype(&Component::start)>) m |= kCallStart;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>) m |= kCallFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) m |= kCallUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>) m |= kCallLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onDisable), decltype(&Component::onDisable)>) m |= kCallOnDisable;
        if constexpr (!std::is_same_v<decltype(&T::onDestroy), decltype(&Component::onDestroy)>) m |= kCallOnDestroy;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)>) m |= kCallOnTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), decltype(&Component::onApplicationQuit)>) m |= kCallOnApplicationQuit;
        return m;
    }
    static const TypeBindings& staticBindings() {
        static const TypeBindings b = [] {
            TypeBindings tb;
            tb.typeName = demangledTypeName(typeid(T));
            if constexpr (detail::HasBind<T>::value) {
                Binder<T> binder(tb);
                T::bind(binder);
            }
            return tb;
        }();
        return b;
    }
    static std::string_view staticTypeName() { return staticBindings().typeName; }

    std::string_view typeName() const override { return staticTypeName(); }
    int executionOrder() const override { return detail::ExecOrder<T>::value; }
    uint32_t callInMask() const override {
        static const uint32_t m = staticCallInMask();
        return m;
    }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    const TypeBindings& bindings() const override { return staticBindings(); }
    // The object's own type: a class derived from T without a Behaviour of its own gets an id of
    // its own, so answers cached by id never mix the two.
    uint32_t typeId() const override {
        return typeid(*this) == typeid(T) ? staticTypeId() : detail::componentTypeId(typeid(*this));
    }
};

}  // namespace rh
