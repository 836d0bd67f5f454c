#pragma once
// The kit's vertical camera bob with its roll, yaw and pitch companions. The weapon view sets
// the amounts and speed per stance and reads back translateChange; each completed cycle asks
// the player's deadzone pivot for its short dip.
#include "platform/core/component_cache.h"
#include "platform/core/engine.h"

class KitPlayer;
class KitWalker;

class KitVerticalBob : public rh::Behaviour<KitVerticalBob> {
public:
    float bobbingSpeed = 12;
    float bobbingAmount = 0.11f;
    float rollingAmount = 0;
    float yawingAmount = 0;
    float pitchingAmount = 0;
    float translateChange = 0;

    void update() override;

    static void bind(rh::Binder<KitVerticalBob>& b);

private:
    rh::ComponentCache<KitWalker> walker_;
    rh::ComponentCache<KitPlayer> player_;
    float timer_ = 0;
    float waveslice_ = 0;
};
