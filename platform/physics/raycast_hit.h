#pragma once
// What a ray or sweep query reports about the surface it reached.
#include "platform/core/math.h"

namespace rh {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};        // on the collider's surface
    Vec3 normal{};       // unit, pointing out of the collider towards the caster
    float distance = 0;  // how far the ray (or the sweep's centre) travelled

    // The body the collider moves with (its own object's or a parent's), or nullptr.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's: a fish built from several
    // child colliders reads as the fish. nullptr without a collider.
    Transform* transform() const;
};

}  // namespace rh
