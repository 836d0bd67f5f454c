#pragma once
// Colliders: the shapes the physics world knows about. Every query is in world space and takes
// the object's transform (position, rotation, scale) as it is at the moment of the call, so a
// collider moved by gameplay code needs no sync step.
//
// A collider joins the world of its engine (PhysicsWorld::of(engine())) when it is enabled on an
// active object and leaves it when disabled or destroyed. Without a world it still answers its
// own shape queries; it just takes part in no world query and fires no trigger.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/raycast_hit.h"

namespace rh {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};  // in the object's local space (scaled and rotated with it)
    int layer = 0;  // 0..31; queries filter on the bit 1u << layer

    // Layers outside 0..31 filter as layer 0.
    uint32_t layerBit() const { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

    // Closest point of the solid shape to `point`; `point` itself when it is inside.
    virtual Vec3 closestPoint(Vec3 point) const = 0;
    // First entry of the ray into the shape within maxDistance. A ray that starts inside the
    // shape does not hit it. `direction` need not be unit; a zero one hits nothing.
    virtual bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const = 0;
    // First contact of a sphere of `radius` swept from `origin` along `direction`; distance is
    // the travel of the sphere's centre, point and normal are on this shape's surface. A sweep
    // that starts already touching the shape does not hit it.
    virtual bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                            float maxDistance) const = 0;
    // Touching counts as overlapping.
    virtual bool overlapsSphere(Vec3 sphereCenter, float radius) const;
    virtual Bounds bounds() const = 0;
    // The world-space shape, for collider-against-collider overlap tests.
    virtual ColliderShape worldShape() const = 0;

    // The rigidbody on this object or the nearest parent with one, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // Does this collider overlap another one right now (shapes only; flags and state ignored)?
    bool overlaps(const Collider& other) const;

    void onEnable() override;
    void onDisable() override;

protected:
    Vec3 worldCenter(const Pose& world) const { return transformPoint(world, center); }
    // Publishes the base fields under the concrete type.
    template <class T>
    static void bindColliderFields(Binder<T>& b) {
        b.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
            .field("layer", static_cast<int T::*>(&Collider::layer));
    }
};

}  // namespace rh

// The concrete shapes come with the base, so game code needs only this one header.
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
