/*
 * Builds the queries common to all shapes on the closestPoint, bounds and worldShape that each
 * shape supplies, and joins or leaves the physics world as the collider is enabled or disabled.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace rh {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->attachedRigidbody()) return &body->transform();
    return &collider->transform();
}

bool Collider::overlapsSphere(Vec3 sphereCenter, float radius) const {
    if (!(radius >= 0.0f)) return false;
    // A centre inside the shape is at distance zero, so it overlaps even with radius 0.
    return sqrLength(closestPoint(sphereCenter) - sphereCenter) <= radius * radius;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

bool Collider::overlaps(const Collider& other) const {
    // The cheap box test comes first and spares distant pairs the exact one.
    return bounds().intersects(other.bounds()) && shapesOverlap(worldShape(), other.worldShape());
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->removeCollider(*this);
}

}  // namespace rh
