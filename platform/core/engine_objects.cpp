// Objects: creation, copies, destroy requests, keeping across loads, lookup by name and path.
#include "platform/core/engine.h"

#include <algorithm>
#include <string>

namespace rh {

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    // The parent's scene creates the child, so a child of a kept object is made in the persistent
    // scene too.
    if (parent) return parent->scene()->createObject(std::move(name), parent);
    if (!active_) {
        // No scene yet: objects made before the first load live on the persistent root.
        return persistent_->createObject(std::move(name));
    }
    return active_->createObject(std::move(name));
}

// Copies a tree recursively and records each old slot with its new one in remap. The result has no
// parent, belongs to no scene list and has had no awake or enable calls; instantiate does the
// rest. Components and children already queued for destruction are left out.
std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& src, Scene* scene, Remap& remap) {
    std::unique_ptr<GameObject> o(new GameObject(*this, scene, src.name_));
    remap.add(src.slot_, o->slot_);
    o->activeSelf_ = src.activeSelf_;
    o->transform_.local_ = src.transform_.local_;
    for (const auto& c : src.components_) {
        if (c->destroyQueued_) continue;
        std::unique_ptr<Component> copy = c->clone();
        copy->object_ = o.get();
        // Each copy gets a slot of its own, so references to the original and to the copy stay
        // distinct.
        copy->slot_ = slots_.add(copy.get(), copy->typeId());
        remap.add(c->slot_, copy->slot_);
        registerComponent(*copy);
        o->components_.push_back(std::move(copy));
    }
    for (const auto& ch : src.children_) {
        if (ch->destroyQueued_) continue;
        auto child = cloneTree(*ch, scene, remap);
        child->parent_ = o.get();
        o->children_.push_back(std::move(child));
    }
    return o;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    Scene* scene = parent ? parent->scene() : (active_ ? active_.get() : persistent_.get());
    Remap remap;
    std::unique_ptr<GameObject> copy = cloneTree(original, scene, remap);
    GameObject& ref = *copy;
    // References are remapped in a second pass, once the whole tree exists, because a component
    // may refer to one that is copied after it.
    std::vector<GameObject*> stack{&ref};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->remapReferences(remap);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    ref.parent_ = parent;
    // Under a parent the copied local pose is kept and now counts from the new parent. Without
    // one, the original's world pose becomes the local pose, so the copy appears in the same
    // place. For an original at x 2 under a parent merely shifted to x 10, a root copy gets x 12.
    if (!parent) ref.transform_.local_ = original.transform().worldPose();
    ref.transform_.invalidate();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    // During a scene build the copy is only placed in the tree; its awake and enable calls are not
    // made here.
    if (ref.activeSelf_ && parentActive && !building_) {
        activateTree(ref);
    }
    return ref;
}

// Only marks and queues; the destroy calls and the release happen in flushDestroyed. The flag
// makes a repeated request harmless, and children are not marked until tearDown walks the tree.
void Engine::destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueueObjects_.push_back(object.slot_);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_) return;
    // A component that has not started will now be skipped by runStartPending. One already live
    // stays in its call lists until the flush disables it.
    component.destroyQueued_ = true;
    destroyQueueComponents_.push_back(component.slot_);
}

// Works in two stages: a child is first detached to become a root of its own scene, then the root
// and its subtree move to the persistent scene.
void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.scene_ == persistent_.get()) return;
    GameObject* root = &object;
    if (object.parent_) {
        log_.write("Kept across scene loads: \"" + object.name_ + "\" moved to the root");
        // Pose and active state are read while the parent link still exists, as both depend on it.
        Pose world = object.transform_.worldPose();
        bool wasActive = object.activeInHierarchy_;
        auto& from = object.parent_->children_;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
        // Ownership is taken out before the erase; erasing the filled pointer would free the
        // object.
        std::unique_ptr<GameObject> self = std::move(*it);
        from.erase(it);
        object.parent_ = nullptr;
        object.transform_.local_ = world;
        object.transform_.invalidate();
        object.scene_->roots_.push_back(std::move(self));
        // An object that was inactive only through its former parent becomes active as a root, so
        // its creation pass runs now.
        if (!wasActive && object.activeSelf_) activateTree(object);
    }
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == root; });
    // A root that its scene's list does not hold is left where it is.
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole subtree needs the new scene: createObject asks the parent for its scene, and
        // releaseObject looks for a root in the list of the scene stored here.
        o->scene_ = persistent_.get();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    persistent_->roots_.push_back(std::move(self));
    if (building_) keptWhileBuilding_.push_back(root->slot_);
}

GameObject* Engine::find(std::string_view name, bool includeInactive) const {
    for (Scene* s : loadedScenes()) {
        GameObject* found = nullptr;
        s->visit([&](GameObject& o) {
            if (o.name() == name && !o.isDestroyed() && (includeInactive || o.activeInHierarchy())) {
                found = &o;
                // Returning false ends the visit, so the first match in visit order wins.
                return false;
            }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

// A double slash starts at a named object anywhere, active or not; other paths go to each scene in
// turn. "//HUD/Panel/#2" finds HUD, then its child Panel, then calls child(2) on that.
GameObject* Engine::findPath(std::string_view path) const {
    if (path.size() > 2 && path[0] == '/' && path[1] == '/') {
        std::string_view rest = path.substr(2);
        size_t slash = rest.find('/');
        // Without a slash the position is npos, so substr takes the whole rest as the name.
        GameObject* o = find(rest.substr(0, slash), true);
        if (!o || slash == std::string_view::npos) return o;
        rest = rest.substr(slash + 1);
        // The remainder walks down from the named object.
        while (o && !rest.empty()) {
            size_t s = rest.find('/');
            std::string_view seg = rest.substr(0, s);
            // An empty rest ends the walk, so a trailing slash changes nothing: "//HUD/" gives
            // HUD.
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            if (!seg.empty() && seg[0] == '#') {
                int idx = -1;
                try {
                    // stoi throws when no number follows the # or it does not fit an int, and the
                    // lookup then gives null. It stops at the first non-digit after the number, so
                    // "#2x" reads as 2.
                    idx = std::stoi(std::string(seg.substr(1)));
                } catch (...) {
                    return nullptr;
                }
                o = o->child(idx);
            } else {
                o = o->findChild(seg);
            }
        }
        return o;
    }
    for (Scene* s : loadedScenes())
        if (GameObject* o = s->findPath(path)) return o;
    return nullptr;
}

}  // namespace rh
