#pragma once
// Switches the kit's climbing trigger on once anything reaches this volume.
#include "platform/core/engine.h"

namespace rh {
class BoxCollider;
class Collider;
}  // namespace rh

class EdgeClimbTriggerActivate : public rh::Behaviour<EdgeClimbTriggerActivate> {
public:
    rh::Handle<rh::BoxCollider> triggerToActivate;

    void onTriggerEnter(rh::Collider& other) override;
    void remapReferences(const rh::Remap& remap) override { remap.apply(triggerToActivate); }
};
