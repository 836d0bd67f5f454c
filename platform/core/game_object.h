/*
 * Defines the object tree and the ways to search it. Ownership runs downwards: a GameObject holds
 * its children and components through unique_ptr, while the pointers to parent, scene and engine
 * do not own. The transform lives inside its object and combines its local pose with the parent's
 * when a world pose is asked for. The component searches walk the tree with dynamic_cast and pass
 * over components queued for destruction. The inline definitions near the end need the complete
 * GameObject type, and Remap redirects handles from a template to its copy.
 */
#pragma once
// Game objects: a name, a transform, ordered children, an own active flag and the derived
// active-in-hierarchy flag, and the components they own.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rh {

class Scene;

// The local pose is the stored truth and the world pose is derived from it. The caches are
// mutable, so even a const getter may write to this transform and to those above it. Code that
// changes local_ must call invalidate afterwards, or this object and its descendants keep
// reporting the old world pose.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return local_.position; }
    Quat localRotation() const { return local_.rotation; }
    Vec3 localScale() const { return local_.scale; }
    Vec3 localEulerAngles() const { return localEuler_.of(local_.rotation); }
    void setLocalPosition(Vec3 p) {
        local_.position = p;
        invalidate();
    }
    void setLocalRotation(Quat q) {
        local_.rotation = q;
        invalidate();
    }
    void setLocalScale(Vec3 s) {
        local_.scale = s;
        invalidate();
    }
    void setLocalEulerAngles(Vec3 e) {
        // Only the rotation is stored, not the angles. Reading them back decomposes the
        // quaternion, so a different set of angles for the same rotation may come out.
        local_.rotation = fromEuler(e);
        invalidate();
    }

    Pose worldPose() const;
    Vec3 position() const { return worldPose().position; }
    Quat rotation() const { return worldPose().rotation; }
    Vec3 eulerAngles() const { return worldEuler_.of(rotation()); }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 e) { setRotation(fromEuler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    // The delta is along world axes; it is not turned by this transform's own rotation.
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    Vec3 transformPoint(Vec3 p) const { return rh::transformPoint(worldPose(), p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return rh::inverseTransformPoint(worldPose(), p); }
    Vec3 transformDirection(Vec3 d) const { return rh::transformDirection(worldPose(), d); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;

private:
    friend class GameObject;
    friend class Engine;
    // The world pose is kept until this transform or one above it changes. A transform whose
    // cache is stale has stale caches below it too, so marking stops at the first stale one.
    void invalidate();

    // The last rotation turned into angles and its answer: steps read the same rotation's
    // angles several times, and the decomposition is the dearest maths they do. Matched bit
    // for bit, so the answer is exactly what toEuler gives.
    struct EulerMemo {
        Quat of_{0, 0, 0, 0};
        Vec3 angles_{};
        bool set_ = false;
        // Compares bits rather than values: 0.0 and -0.0 count as different, and a NaN with the
        // same bits matches itself. The components are copied into arrays so the comparison does
        // not depend on how Quat is laid out.
        static bool sameBits(Quat a, Quat b) {
            const float fa[4] = {a.x, a.y, a.z, a.w}, fb[4] = {b.x, b.y, b.z, b.w};
            return std::memcmp(fa, fb, sizeof fa) == 0;
        }
        Vec3 of(Quat q) {
            // set_ marks a filled memo. Without it, a first query equal to the initial of_ would
            // return angles that were never computed.
            if (!set_ || !sameBits(q, of_)) {
                of_ = q;
                angles_ = toEuler(q);
                set_ = true;
            }
            return angles_;
        }
    };

    GameObject* owner_;
    Pose local_;
    mutable Pose world_;
    mutable bool worldValid_ = false;
    // One memo for each space, since local and world rotations of a child usually differ and would
    // keep pushing each other out of a shared one.
    mutable EulerMemo localEuler_, worldEuler_;
};

class GameObject {
public:
    // The transform, the children and the slot table hold this object's address, so it must stay
    // where it was created. Deleting the copy operations also leaves the class without moves.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SlotRef slotRef() const { return slot_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True from the moment destruction is queued, while the object may still be in memory.
    bool isDestroyed() const { return destroyQueued_; }

    GameObject* parent() const { return parent_; }
    GameObject* grandparent() const { return parent_ ? parent_->parent_ : nullptr; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    GameObject* findChild(std::string_view name) const;  // direct children only
    // Moves this object under another (or to its scene's root with nullptr), keeping its world pose.
    void setParent(GameObject* newParent, bool keepWorldPose = true);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        // On an active object outside a scene build, awake has already run when this returns, so
        // values set through the returned reference arrive after it. Pass what awake needs as
        // constructor arguments.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // Components are tried in the order they were added, and T may be a base class, so the
        // earliest match wins.
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    // Self first, then descendants in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
        // skipped.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, which lets the recursion and repeated calls gather
    // into one list.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts with this object itself and ignores the active flags on the way up.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Engine& engine, Scene* scene, std::string name);
    void attach(std::unique_ptr<Component> c);
    void refreshHierarchyFlag();

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    Transform transform_{*this};
    // Null for a root, whose owner is then the scene's list of roots.
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    SlotRef slot_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ is true: attach wakes no component until this flag has
    // been raised.
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

// object_ is set by attach, so these accessors must not be used in a component's constructor.
inline Transform& Component::transform() const { return object_->transform(); }
inline Engine& Component::engine() const { return object_->engine(); }
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
Handle<T>::Handle(const T* target) : ref_(target ? target->slotRef() : SlotRef{}) {}

// Maps the objects and components of a template to their copies.
class Remap {
public:
    void add(SlotRef from, SlotRef to) { pairs_.push_back({from, to}); }
    SlotRef map(SlotRef r) const {
        // The first pair added for a reference wins. One without a pair comes back unchanged, so a
        // handle to something outside the template keeps its target in the copy.
        for (const auto& [a, b] : pairs_)
            if (a == r) return b;
        return r;
    }
    template <class T>
    void apply(Handle<T>& h) const {
        h = Handle<T>(map(h.ref()));
    }

private:
    std::vector<std::pair<SlotRef, SlotRef>> pairs_;
};

}  // namespace rh
