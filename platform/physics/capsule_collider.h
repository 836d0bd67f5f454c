#pragma once
#include "platform/physics/collider.h"

namespace rh {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z). `height` is the full length
// tip to tip, never less than the diameter. The radius scales with the larger of the two
// scale components across the axis, the height with the one along it.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Vec3 closestPoint(Vec3 point) const override;
    bool raycast(Vec3 origin, Vec3 rayDirection, RaycastHit& hit, float maxDistance) const override;
    bool sphereCast(Vec3 origin, float castRadius, Vec3 castDirection, RaycastHit& hit,
                    float maxDistance) const override;
    Bounds bounds() const override;
    ColliderShape worldShape() const override;

    // World-space core segment (the centres of the two end spheres) and radius.
    void worldSegment(Vec3& a, Vec3& b, float& worldRadius) const;

    static void bind(Binder<CapsuleCollider>& b) {
        bindColliderFields(b);
        b.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

}  // namespace rh
