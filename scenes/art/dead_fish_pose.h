#pragma once
// A dead fish's body rolling over onto its back: sits on the model under a dead body and turns
// it belly-up about its length over rollSeconds, once, from the moment the body appears.
#include "platform/core/engine.h"

class DeadFishPose : public rh::Behaviour<DeadFishPose> {
public:
    float rollDegrees = 180;
    float rollSeconds = 1.2f;

    void onEnable() override;
    void update() override;

    static void bind(rh::Binder<DeadFishPose>& b);

private:
    float elapsed_ = 0;
};
