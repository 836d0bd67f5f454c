#pragma once
// The physics service of one engine: the colliders and bodies enabled in its scenes, the fixed
// step that moves bodies and reports trigger entries, and the scene queries.
//
// Each step: every enabled, non-kinematic body integrates (semi-implicit Euler: velocity first,
// then position from the new velocity), then overlaps are found and each pair that involves a
// trigger and did not overlap at the previous step sends onTriggerEnter to both sides. There is
// no contact solver: solid colliders do not push bodies apart.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace rh {

enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates the engine's world (or returns the one it has), registers it as the engine's
    // PhysicsWorld service and hooks step() into the fixed step. Colliders and bodies already
    // enabled in the loaded scenes join it.
    static PhysicsWorld& install(Engine& engine);
    static PhysicsWorld* of(Engine& engine) { return engine.service<PhysicsWorld>(); }

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    void step(float dt);

    // Closest hit along the ray. Only active, enabled colliders on a layer in layerMask count;
    // triggers only with QueryTriggers::Collide.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = ~0u, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = ~0u,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The same into a caller's vector (cleared first), for per-frame use without allocation.
    int raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                   float maxDistance = kInfinity, uint32_t layerMask = ~0u,
                   QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                    uint32_t layerMask = ~0u, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching the sphere, triggers included, into `out` (cleared first); the count.
    int overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                      uint32_t layerMask = ~0u) const;

    // Membership, driven by the components' onEnable / onDisable.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    struct Entry {
        Collider* collider;
        SlotRef ref;
    };
    struct BodyEntry {
        Rigidbody* body;
        SlotRef ref;
    };
    // One enabled collider as the overlap pass sees it; shape and body are filled only for the
    // few colliders whose boxes meet a trigger's.
    struct Proxy {
        Collider* collider;
        SlotRef ref;
        Bounds box;
        ColliderShape shape;
        Rigidbody* body;
        bool shapeReady;
        bool bodyReady;
        bool trigger;
    };
    struct SweepKey {
        float minX;
        uint32_t proxy;
    };
    struct PairKey {
        SlotRef a, b;  // a orders before b
        bool operator==(const PairKey&) const = default;
    };

    Collider* live(const Entry& e) const;
    Rigidbody* live(const BodyEntry& e) const;
    static bool passes(const Collider& c, uint32_t layerMask, QueryTriggers triggers);
    void integrateBodies(float dt);
    void findOverlaps();
    bool proxiesOverlap(Proxy& p, Proxy& q);
    void dispatchEntries();
    void deliver(Collider& receiver, Collider& other);

    Engine& engine_;
    std::vector<Entry> colliders_;
    std::vector<BodyEntry> bodies_;
    // Step scratch, kept between steps so a warm world allocates nothing.
    std::vector<Proxy> proxies_;
    std::vector<SweepKey> sweep_;
    std::vector<PairKey> current_, previous_, entered_;
    std::vector<SlotRef> receivers_;
    bool stepping_ = false;
    bool loggedReentry_ = false;
};

}  // namespace rh
