#pragma once
#include "platform/physics/collider.h"

namespace rh {

// Radius scales with the largest world scale component.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    Vec3 closestPoint(Vec3 point) const override;
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const override;
    bool sphereCast(Vec3 origin, float castRadius, Vec3 direction, RaycastHit& hit,
                    float maxDistance) const override;
    Bounds bounds() const override;
    ColliderShape worldShape() const override;

    // Centre and radius in world space; the radius follows the largest scale component so the
    // sphere stays a sphere.
    void worldSphere(Vec3& worldCenterOut, float& worldRadius) const;

    static void bind(Binder<SphereCollider>& b) {
        bindColliderFields(b);
        b.field("radius", &SphereCollider::radius);
    }
};

}  // namespace rh
