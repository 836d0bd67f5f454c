/*
 * Keeps the object tree, the cached world poses and the active flags in step while objects are
 * created, moved, switched and destroyed. A transform stores its pose relative to the parent and
 * derives the world pose on demand, so a change to the local pose is followed by invalidate.
 * Parents own their children and a scene owns its roots, which makes reparenting a transfer of
 * ownership between two lists. Changes of the effective active state are handed to the engine,
 * except during a scene build, when only flags are updated.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace rh {

// ---- Transform ----

Pose Transform::worldPose() const {
    if (worldValid_) return world_;
    const GameObject* p = owner_->parent();
    // Asking the parent fills the caches all the way up to the root, so a valid cache never sits
    // below a stale one. The early stop in invalidate depends on this.
    world_ = p ? combine(p->transform().worldPose(), local_) : local_;
    worldValid_ = true;
    return world_;
}

void Transform::invalidate() {
    if (!worldValid_) return;
    worldValid_ = false;
    for (const auto& c : owner_->children_) c->transform_.invalidate();
}

void Transform::setPosition(Vec3 pos) {
    const GameObject* p = owner_->parent();
    if (!p) {
        local_.position = pos;
        invalidate();
        return;
    }
    // relativeTo works on whole poses, so the current rotation and scale go in with the new
    // position. Only the resulting position is kept, leaving the local rotation and scale as they
    // were.
    Pose world = worldPose();
    world.position = pos;
    local_.position = relativeTo(p->transform().worldPose(), world).position;
    invalidate();
}

void Transform::setRotation(Quat q) {
    const GameObject* p = owner_->parent();
    if (!p) {
        local_.rotation = q;
        invalidate();
        return;
    }
    // The world rotation is parent * local, so the local one is inverse(parent) * q. With the
    // parent and q both turned 90 degrees about y, the local rotation becomes the identity.
    local_.rotation = normalized(inverse(p->transform().rotation()) * q);
    invalidate();
}

void Transform::setPositionAndRotation(Vec3 pos, Quat q) {
    setPosition(pos);
    setRotation(q);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Vec3 pos = position();
    Quat rot = rotation();
    rh::rotateAround(pos, rot, point, axis, degrees);
    setPosition(pos);
    setRotation(rot);
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::child(int index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform() : nullptr;
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {
    slot_ = engine.slots().add(this, kGameObjectSlot);
    ++engine.liveObjects_;
}

GameObject::~GameObject() {
    // Children go first, while this object is still intact. Component slots are released before
    // the components are freed, so a handle no longer resolves to one whose destructor is running.
    children_.clear();
    for (auto& c : components_) engine_->slots().remove(c->slot_);
    components_.clear();
    engine_->slots().remove(slot_);
    --engine_->liveObjects_;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::findChild(std::string_view n) const {
    for (const auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The object and slot must be set before awake runs, because the component reaches its
    // transform, engine and handles through them.
    c->object_ = this;
    c->slot_ = engine_->slots().add(c.get(), c->typeId());
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->registerComponent(ref);
    if (activeInHierarchy_ && !engine_->building_) {
        ref.awoken_ = true;
        ref.awake();
        // awake may have switched the object off, disabled the component, enabled it already or
        // queued it for destruction, so the conditions are read again afterwards.
        if (activeInHierarchy_ && ref.enabled_ && !ref.live_ && !ref.destroyQueued_) engine_->enableComponent(ref);
    }
}

void GameObject::refreshHierarchyFlag() {
    // Reads the parent's derived flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true) && !destroyQueued_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Below an inactive parent only activeSelf_ changes, since the effective state stays inactive
    // either way.
    if (!parentActive || destroyQueued_) return;
    if (engine_->building_) {
        // While a scene is being built the creation pass runs once at the end.
        activeInHierarchy_ = active;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& ch : o->children_) {
                ch->refreshHierarchyFlag();
                stack.push_back(ch.get());
            }
        }
        return;
    }
    if (active) engine_->activateTree(*this);
    else engine_->deactivateTree(*this);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own descendant
    // Pose and active state are taken before the move because both depend on the old parent.
    Pose world = transform_.worldPose();
    bool wasActive = activeInHierarchy_;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Holds ownership while the object is in neither list; erasing the entry without this would
    // destroy it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    Scene* target = newParent ? newParent->scene_ : scene_;
    if (target != scene_) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = target;
            for (auto& ch : o->children_) stack.push_back(ch.get());
        }
    }
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    if (keepWorldPose) {
        // With an unrotated, unscaled parent at x = 10, an object at world x = 12 gets local x =
        // 2. Without keepWorldPose the local pose stays and the object shifts with its new parent.
        if (newParent) transform_.local_ = relativeTo(newParent->transform_.worldPose(), world);
        else transform_.local_ = world;
    }
    transform_.invalidate();
    bool nowActive = activeSelf_ && (newParent ? newParent->activeInHierarchy_ : true);
    if (nowActive == wasActive || engine_->building_) {
        refreshHierarchyFlag();
        return;
    }
    if (nowActive) engine_->activateTree(*this);
    else engine_->deactivateTree(*this);
}

// ---- Component ----

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new setting is already stored, so on an inactive object or during a build it simply
    // waits for a later activation.
    if (!object_ || !object_->activeInHierarchy_ || object_->engine_->building_ || destroyQueued_) return;
    Engine& e = *object_->engine_;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        // Checked again because awake may have disabled the component or its object.
        if (enabled_ && !live_ && object_->activeInHierarchy_) e.enableComponent(*this);
    } else if (live_) {
        e.disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return object_ && object_->activeInHierarchy_ && enabled_ && !destroyQueued_;
}

RoutineId Component::startRoutine(Routine routine) {
    // Being disabled does not prevent a start: only the object's state and a queued destruction
    // count.
    if (!object_ || !object_->activeInHierarchy_ || destroyQueued_) {
        if (object_)
            object_->engine_->log().write("Routine not started: \"" + object_->name_ + "\" is inactive");
        return {};  // the routine's frame is freed with `routine`
    }
    return object_->engine_->routines().start(*this, std::move(routine));
}

}  // namespace rh
