#pragma once
#include "platform/physics/collider.h"

namespace rh {

// A box of `size` in the object's local space, turned by the transform's rotation and stretched
// by its scale axis by axis.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vec3 size{1.0f, 1.0f, 1.0f};

    Vec3 closestPoint(Vec3 point) const override;
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const override;
    bool sphereCast(Vec3 origin, float castRadius, Vec3 direction, RaycastHit& hit,
                    float maxDistance) const override;
    Bounds bounds() const override;
    ColliderShape worldShape() const override;

    // Half the box's size in world units, along its own (rotated) axes.
    Vec3 worldHalfExtents() const;

    static void bind(Binder<BoxCollider>& b) { bindColliderFields(b); }
};

}  // namespace rh
