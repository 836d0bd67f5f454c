// Destruction: tearing trees down and releasing what was destroyed during the frame.
#include "platform/core/engine.h"

#include <algorithm>

namespace rh {

// Runs the shutdown calls for a whole tree but frees nothing; the caller releases the memory.
// Deactivating first puts onDisable ahead of onDestroy.
void Engine::tearDown(GameObject& root) {
    if (root.activeInHierarchy_) deactivateTree(root);
    std::vector<GameObject*> stack{&root};
    std::vector<SlotRef> refs;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // With the flag set, destroy() called from a handler on an object of this tree returns
        // without queueing it.
        o->destroyQueued_ = true;
        for (auto& c : o->components_) refs.push_back(c->slot_);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c) continue;
        routines_.stopAll(*c);
        c->destroyQueued_ = true;
        if (c->startQueued_) {
            // pendingStart_ holds raw pointers, so the entry has to go before the component is
            // freed.
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
            c->startQueued_ = false;
        }
        if (c->awoken_ && (c->callInMask() & kCallOnDestroy)) c->onDestroy();
    }
}

// Erasing the owning pointer frees the object and its subtree, so the reference is dead after this
// call.
void Engine::releaseObject(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != list.end()) list.erase(it);
}

void Engine::flushDestroyed() {
    while (!destroyQueueComponents_.empty() || !destroyQueueObjects_.empty()) {
        std::vector<SlotRef> comps, objs;
        // Handlers may destroy more while these batches run. New requests land in the emptied
        // queues and the outer loop picks them up in the same flush.
        comps.swap(destroyQueueComponents_);
        objs.swap(destroyQueueObjects_);
        for (SlotRef r : comps) {
            auto* c = static_cast<Component*>(slots_.get(r));
            if (!c) continue;
            routines_.stopAll(*c);
            if (c->live_) disableComponent(*c);
            if (c->startQueued_) {
                pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
                c->startQueued_ = false;
            }
            if (c->awoken_ && (c->callInMask() & kCallOnDestroy)) c->onDestroy();
            // Stops routines that onDisable or onDestroy started after the first stop, before
            // their owner is freed.
            routines_.stopAll(*c);
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // The slot is cleared first so that no reference resolves to freed memory.
                slots_.remove(c->slot_);
                list.erase(it);
            }
        }
        for (SlotRef r : objs) {
            auto* o = static_cast<GameObject*>(slots_.get(r));
            if (!o) continue;
            tearDown(*o);
            releaseObject(*o);
        }
    }
}

}  // namespace rh
