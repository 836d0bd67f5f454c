// Activation: the creation pass, enabling and disabling components, and starting them.
#include "platform/core/engine.h"

#include <algorithm>

namespace rh {

// Collects the components of the active objects first, then wakes and enables them in execution
// order. Roots and children are pushed in reverse so they pop in list order: root A with children
// B and C, followed by root D, is visited as A, B, C, D.
void Engine::runCreationPass(std::vector<GameObject*>& roots) {
    std::vector<Component*> comps;
    std::vector<GameObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A parent is popped before its children, so its flag is already refreshed when theirs
        // are. An inactive object ends the descent.
        o->refreshHierarchyFlag();
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // The sort must be stable: components with equal execution order keep the tree order from
    // above.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
    // Hold slot refs: a creation call may destroy other components of the set.
    std::vector<SlotRef> refs;
    refs.reserve(comps.size());
    for (Component* c : comps) refs.push_back(c->slot_);
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c || c->destroyQueued_ || !c->object_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set before the call, so a nested creation pass started from awake() does not wake
            // the component twice.
            c->awoken_ = true;
            if (c->callInMask() & kCallAwake) c->awake();
        }
        // Everything is tested again because awake() may have disabled, destroyed or deactivated
        // its own component, or a nested pass may have enabled it already.
        if (c->enabled_ && !c->live_ && !c->destroyQueued_ && c->object_->activeInHierarchy_) enableComponent(*c);
    }
}

void Engine::activateTree(GameObject& root) {
    std::vector<GameObject*> roots{&root};
    runCreationPass(roots);
}

void Engine::deactivateTree(GameObject& root) {
    std::vector<GameObject*> objects;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        // The whole tree is marked inactive before the first onDisable call, so handlers see a
        // consistent state.
        o->activeInHierarchy_ = false;
        objects.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<SlotRef> refs;
    for (GameObject* o : objects)
        for (auto& c : o->components_) refs.push_back(c->slot_);
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c) continue;
        // Routines stop even for components that are not live; disableComponent itself leaves
        // routines alone.
        routines_.stopAll(*c);
        // An earlier handler may have reactivated the object, in which case the component stays
        // live.
        if (c->live_ && !c->object_->activeInHierarchy_) disableComponent(*c);
    }
}

void Engine::enableComponent(Component& c) {
    c.live_ = true;
    c.order_ = ++enableOrder_;
    uint32_t mask = c.callInMask();
    if (c.started_) {
        if (mask & kCallFixedUpdate) fixedList_.add(c);
        if (mask & kCallUpdate) updateList_.add(c);
        if (mask & kCallLateUpdate) lateList_.add(c);
    } else if (!c.startQueued_) {
        // startQueued_ survives a disable, so enabling again before the start does not queue a
        // second entry.
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    if (mask & kCallOnEnable) c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    uint32_t mask = c.callInMask();
    // A component that has not started is in no call list. Its pending entry stays behind and
    // runStartPending drops it because live_ is false.
    if (c.started_) {
        if (mask & kCallFixedUpdate) fixedList_.remove(c);
        if (mask & kCallUpdate) updateList_.remove(c);
        if (mask & kCallLateUpdate) lateList_.remove(c);
    }
    if (mask & kCallOnDisable) c.onDisable();
}

void Engine::runStartPending() {
    while (!pendingStart_.empty()) {
        startScratch_.clear();
        // start() may enable further components, which queue into pendingStart_. Swapping keeps
        // this loop's list fixed, and the outer loop repeats until nothing new arrives.
        startScratch_.swap(pendingStart_);
        for (Component* c : startScratch_) {
            c->startQueued_ = false;
            if (!c->live_ || c->destroyQueued_ || c->started_) continue;
            // Marked and listed before start() runs, so a component that disables itself there is
            // removed from the lists correctly.
            c->started_ = true;
            uint32_t mask = c->callInMask();
            if (mask & kCallFixedUpdate) fixedList_.add(*c);
            if (mask & kCallUpdate) updateList_.add(*c);
            if (mask & kCallLateUpdate) lateList_.add(*c);
            if (mask & kCallStart) c->start();
        }
    }
    startScratch_.clear();
}

}  // namespace rh
