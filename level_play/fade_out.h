#pragma once
// Fades its object's image out when enabled, in real time so the fade also runs over a paused
// game.
#include "platform/core/engine.h"

class fadeOut : public rh::Behaviour<fadeOut> {
public:
    static constexpr float kTargetAlpha = 0.01f;
    static constexpr float kSeconds = 1.9f;

    void onEnable() override;
};
