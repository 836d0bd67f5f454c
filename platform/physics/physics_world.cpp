/*
 * Holds the lists of enabled colliders and bodies, moves the bodies on each fixed step, reports
 * newly begun trigger overlaps, and answers scene queries by walking the collider list. A step has
 * a set order: bodies integrate, overlapping pairs are gathered into current_, those missing from
 * previous_ become entered_, and entered_ is delivered to both sides. List entries and pairs carry
 * slot refs that are resolved again before use, since a component can go away between steps or
 * during a call-in. Queries skip entries that no longer resolve but leave them in place; only a
 * step drops them from the lists.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace rh {

namespace {

// A strict order over index, then generation, so two users of one reused slot count as different.
// Pair keys, their sorting and the set difference all rely on it.
bool refLess(SlotRef x, SlotRef y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

// Enabled on an active object and not on its way out: a destroyed object's components keep
// their own flags until the end of the frame, so the object chain is asked too.
bool inPlay(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->isDestroyed()) return false;
    return true;
}

// Unlike inPlay, this looks only at destruction, so a merely disabled component is not filtered
// out by it.
bool goingAway(const Component& c) {
    if (c.isDestroyed()) return true;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    // Returning here also keeps the step hook from being added twice, which would advance the
    // simulation twice per fixed step.
    if (PhysicsWorld* existing = of(engine)) return *existing;
    auto world = std::make_shared<PhysicsWorld>(engine);
    // Taken before the pointer is moved into the engine. The hook holds no ownership, so it relies
    // on the engine keeping the service alive.
    PhysicsWorld* raw = world.get();
    engine.setService<PhysicsWorld>(std::move(world));
    engine.addFixedStepHook([raw](float dt) { raw->step(dt); });
    // Whatever was enabled before the world existed joins it now, so the order of set-up does
    // not matter.
    for (Scene* scene : engine.loadedScenes()) {
        std::vector<Collider*> colliders;
        scene->findComponents<Collider>(colliders);
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) raw->addCollider(*c);
        std::vector<Rigidbody*> bodies;
        scene->findComponents<Rigidbody>(bodies);
        for (Rigidbody* b : bodies)
            if (b->isActiveAndEnabled()) raw->addBody(*b);
    }
    return *raw;
}

// ---- membership ----

void PhysicsWorld::addCollider(Collider& c) {
    // Adding the same component again changes nothing. A matching address with a different ref is
    // a new component in reused memory and gets its own entry.
    for (const Entry& e : colliders_)
        if (e.collider == &c && e.ref == c.slotRef()) return;
    colliders_.push_back({&c, c.slotRef()});
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const Entry& e) { return e.collider == &c; });
    // erase keeps the remaining order, which decides ties: of two hits at equal distance, raycast
    // keeps the collider listed first.
    if (it != colliders_.end()) colliders_.erase(it);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    for (const BodyEntry& e : bodies_)
        if (e.body == &b && e.ref == b.slotRef()) return;
    bodies_.push_back({&b, b.slotRef()});
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const BodyEntry& e) { return e.body == &b; });
    if (it != bodies_.end()) bodies_.erase(it);
}

// The slot check guards against a component that went away without being disabled first.
Collider* PhysicsWorld::live(const Entry& e) const {
    // The cast matters because the slot table deals in Component addresses, and a derived pointer
    // need not have the same address as its base.
    return engine_.slots().get(e.ref) == static_cast<Component*>(e.collider) ? e.collider : nullptr;
}

Rigidbody* PhysicsWorld::live(const BodyEntry& e) const {
    return engine_.slots().get(e.ref) == static_cast<Component*>(e.body) ? e.body : nullptr;
}

// The cheap flag and mask tests run first, since inPlay may climb the whole parent chain.
bool PhysicsWorld::passes(const Collider& c, uint32_t layerMask, QueryTriggers triggers) {
    if (c.isTrigger && triggers == QueryTriggers::Ignore) return false;
    if (!(layerMask & c.layerBit())) return false;
    return inPlay(c);
}

// ---- step ----

void PhysicsWorld::step(float dt) {
    // A nested step would clear and refill entered_ and receivers_ while the outer step is still
    // looping over them.
    if (stepping_) {
        if (!loggedReentry_) {
            loggedReentry_ = true;
            engine_.log().write("PhysicsWorld: step called from inside a trigger call-in; ignored");
        }
        return;
    }
    stepping_ = true;
    // A zero, negative or non-finite dt moves nothing, yet overlaps are still found, so objects
    // moved by other means can report entries.
    if (dt > 0.0f && std::isfinite(dt)) integrateBodies(dt);
    findOverlaps();
    dispatchEntries();
    stepping_ = false;
}

void PhysicsWorld::integrateBodies(float dt) {
    // Compacts in place: keep never passes i, so no unread entry is overwritten. With five entries
    // and the second dead, the last three shift down one and the size becomes 4. Live bodies that
    // are out of play stay listed but do not move.
    size_t keep = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = live(bodies_[i]);
        if (!b) continue;
        bodies_[keep++] = bodies_[i];
        if (inPlay(*b)) b->integrate(dt, gravity);
    }
    bodies_.resize(keep);
}

bool PhysicsWorld::proxiesOverlap(Proxy& p, Proxy& q) {
    if (&p.collider->gameObject() == &q.collider->gameObject()) return false;
    for (Proxy* x : {&p, &q})
        if (!x->bodyReady) {
            // Null is a valid answer here, meaning no body, so a separate flag records that the
            // lookup was done. It then serves every later pair of this pass.
            x->body = x->collider->attachedRigidbody();
            x->bodyReady = true;
        }
    // Parts of one body never trigger each other.
    if (p.body && p.body == q.body) return false;
    for (Proxy* x : {&p, &q})
        if (!x->shapeReady) {
            x->shape = x->collider->worldShape();
            x->shapeReady = true;
        }
    return shapesOverlap(p.shape, q.shape);
}

void PhysicsWorld::findOverlaps() {
    proxies_.clear();
    sweep_.clear();
    current_.clear();
    bool anyTrigger = false;
    size_t keep = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = live(colliders_[i]);
        if (!c) continue;
        colliders_[keep++] = colliders_[i];
        if (!inPlay(*c)) continue;
        const Bounds box = c->bounds();
        // Stores an index rather than a pointer because proxies_ may reallocate while it grows.
        sweep_.push_back({box.min.x, static_cast<uint32_t>(proxies_.size())});
        proxies_.push_back({c, c->slotRef(), box, {}, nullptr, false, false, c->isTrigger});
        anyTrigger = anyTrigger || c->isTrigger;
    }
    colliders_.resize(keep);

    // Without a trigger current_ stays empty, but the code below must still run so that previous_
    // is emptied too and a later overlap counts as new.
    if (anyTrigger) {
        // Sweep and prune along x: after sorting by the boxes' left edges, a box can only meet
        // the boxes that start before its right edge.
        std::sort(sweep_.begin(), sweep_.end(),
                  [](const SweepKey& x, const SweepKey& y) { return x.minX < y.minX; });
        for (size_t i = 0; i < sweep_.size(); ++i) {
            Proxy& p = proxies_[sweep_[i].proxy];
            // With x ranges 0 to 2, 1 to 3 and 4 to 5, the first box is tested against the second
            // and stops at the third, as 4 > 2. Starting at i + 1 visits a pair once, and <= keeps
            // boxes that just touch.
            for (size_t j = i + 1; j < sweep_.size() && sweep_[j].minX <= p.box.max.x; ++j) {
                Proxy& q = proxies_[sweep_[j].proxy];
                if (!p.trigger && !q.trigger) continue;
                if (!p.box.intersects(q.box)) continue;
                if (!proxiesOverlap(p, q)) continue;
                // The key must not depend on which box lies further left, or a pair would look new
                // when its objects pass each other. Indices 7 and 3 give (3, 7) either way.
                if (refLess(p.ref, q.ref))
                    current_.push_back({p.ref, q.ref});
                else
                    current_.push_back({q.ref, p.ref});
            }
        }
    }
    auto pairLess = [](const PairKey& x, const PairKey& y) {
        if (x.a != y.a) return refLess(x.a, y.a);
        return refLess(x.b, y.b);
    };
    std::sort(current_.begin(), current_.end(), pairLess);
    entered_.clear();
    // Both inputs must be sorted by pairLess; previous_ is, having been current_ one step ago. If
    // current_ holds (1,2) and (1,5) and previous_ holds (1,2) and (3,4), only (1,5) is entered.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_), pairLess);
    // Pairs whose collider was destroyed or disabled are simply absent from current_, so
    // swapping forgets them.
    previous_.swap(current_);
}

void PhysicsWorld::dispatchEntries() {
    SlotTable& slots = engine_.slots();
    auto colliderAt = [&](SlotRef r) -> Collider* {
        uint32_t type = kGameObjectSlot;
        // Slots hold game objects as well as components, so the reported type is checked before
        // the pointer is treated as a Component.
        void* p = slots.get(r, type);
        return p && type != kGameObjectSlot ? detail::componentAs<Collider>(static_cast<Component*>(p), type) : nullptr;
    };
    for (const PairKey& pair : entered_) {
        Collider* a = colliderAt(pair.a);
        Collider* b = colliderAt(pair.b);
        if (!a || !b) continue;
        // The trigger's side hears first.
        if (!a->isTrigger && b->isTrigger) std::swap(a, b);
        // Saved before the call-ins, because afterwards a and b may dangle and only the refs can
        // tell. If both are triggers, the lower ref goes first.
        const SlotRef aRef = a->slotRef(), bRef = b->slotRef();
        deliver(*a, *b);
        // The first side's call-ins may have destroyed either collider.
        a = colliderAt(aRef);
        b = colliderAt(bRef);
        if (a && b) deliver(*b, *a);
    }
    entered_.clear();
}

// Receivers are collected as refs before any is called, since a call-in may add or remove
// components and disturb the list being walked.
void PhysicsWorld::deliver(Collider& receiver, Collider& other) {
    receivers_.clear();
    GameObject& own = receiver.gameObject();
    auto collect = [&](const GameObject& o) {
        for (const auto& c : o.components())
            if ((c->callInMask() & kCallOnTriggerEnter) && !goingAway(*c))
                receivers_.push_back(c->slotRef());
    };
    // The body's object is collected below only when it differs from this one, so no component
    // hears the same entry twice.
    collect(own);
    // A body hears about triggers touching any of its colliders, also those on child objects.
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != &own)
        collect(body->gameObject());
    const SlotRef otherRef = other.slotRef();
    SlotTable& slots = engine_.slots();
    for (SlotRef r : receivers_) {
        auto* c = static_cast<Component*>(slots.get(r));
        // Checked again at call time because an earlier receiver may have destroyed or deactivated
        // this one.
        if (!c || goingAway(*c) || !c->gameObject().activeInHierarchy()) continue;
        // Once the other collider is gone there is nothing left to report, so the remaining
        // receivers are dropped as well.
        if (slots.get(otherRef) != static_cast<Component*>(&other)) return;
        c->onTriggerEnter(other);
    }
}

// ---- queries ----

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) const {
    const Vec3 dir = normalized(direction);
    // The negated comparison rejects NaN along with negative distances.
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    float best = maxDistance;
    RaycastHit h;
    for (const Entry& e : colliders_) {
        Collider* c = live(e);
        if (!c || !passes(*c, layerMask, triggers)) continue;
        // best shrinks with each closer hit: after one at distance 5, boxes the ray reaches only
        // beyond 5 are skipped before the exact test.
        if (!c->bounds().intersectsRay(origin, dir, best)) continue;
        if (!c->raycast(origin, dir, h, best)) continue;
        // The first hit is accepted even at exactly maxDistance; after that only a strictly closer
        // one replaces it. hit stays untouched when nothing is found.
        if (found && h.distance >= best) continue;
        found = true;
        best = h.distance;
        hit = h;
    }
    return found;
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                             float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
    out.clear();
    const Vec3 dir = normalized(direction);
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f)) return 0;
    RaycastHit h;
    for (const Entry& e : colliders_) {
        Collider* c = live(e);
        if (!c || !passes(*c, layerMask, triggers)) continue;
        // Uses the full distance throughout, as a far hit is wanted even after a near one.
        if (!c->bounds().intersectsRay(origin, dir, maxDistance)) continue;
        if (c->raycast(origin, dir, h, maxDistance)) out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return static_cast<int>(out.size());
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, out, maxDistance, layerMask, triggers);
    return out;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
    const Vec3 dir = normalized(direction);
    if (sqrLength(dir) == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return false;
    const Vec3 grow{radius, radius, radius};
    bool found = false;
    float best = maxDistance;
    RaycastHit h;
    for (const Entry& e : colliders_) {
        Collider* c = live(e);
        if (!c || !passes(*c, layerMask, triggers)) continue;
        const Bounds box = c->bounds();
        // Sweeping a sphere is treated as a ray against a box grown by the radius: 0 to 1 with
        // radius 0.5 becomes -0.5 to 1.5. The square corners reach further than the sphere would,
        // so the collider's own sphereCast decides.
        if (!Bounds{box.min - grow, box.max + grow}.intersectsRay(origin, dir, best)) continue;
        if (!c->sphereCast(origin, radius, dir, h, best)) continue;
        if (found && h.distance >= best) continue;
        found = true;
        best = h.distance;
        hit = h;
    }
    return found;
}

int PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask) const {
    out.clear();
    // Zero is allowed and tests a single point; negative or NaN gives an empty result.
    if (!(radius >= 0.0f)) return 0;
    const Bounds query = Bounds::fromCenterExtents(center, {radius, radius, radius});
    for (const Entry& e : colliders_) {
        Collider* c = live(e);
        if (!c || !passes(*c, layerMask, QueryTriggers::Collide)) continue;
        if (!c->bounds().intersects(query)) continue;
        // The query box has corners outside the sphere, so the exact test is still needed. Results
        // come in list order, not by distance.
        if (c->overlapsSphere(center, radius)) out.push_back(c);
    }
    return static_cast<int>(out.size());
}

}  // namespace rh
