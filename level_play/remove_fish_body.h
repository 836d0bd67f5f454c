#pragma once
// Clears a dead fish's body away a few seconds after it appears. A shark's death animation is
// slowed to a quarter so its long body does not snap over.
#include "platform/core/engine.h"

namespace rh {
class Animation;
}

class RemoveFishBody : public rh::Behaviour<RemoveFishBody> {
public:
    static constexpr float kSharkDeathSpeed = 0.25f;
    static constexpr double kGravityOffAfter = 0.25;
    static constexpr double kRemoveAfterGravity = 4.0;

    rh::Handle<rh::Animation> anim;
    bool isNotShark = false;

    void onEnable() override;
    void remapReferences(const rh::Remap& remap) override { remap.apply(anim); }

    rh::Routine removeBodyRuotine();

    static void bind(rh::Binder<RemoveFishBody>& b) {
        b.field("isNotShark", &RemoveFishBody::isNotShark);
    }
};
