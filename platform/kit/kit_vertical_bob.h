#pragma once
// The kit's vertical camera bob with its roll, yaw and pitch companions.
#include "platform/core/engine.h"

class KitVerticalBob : public rh::Behaviour<KitVerticalBob> {
public:
    float bobbingSpeed = 12;
    float bobbingAmount = 0.11f;
    float rollingAmount = 0;
    float yawingAmount = 0;
    float pitchingAmount = 0;
    float translateChange = 0;

    static void bind(rh::Binder<KitVerticalBob>& b);
};
