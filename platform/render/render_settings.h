#pragma once
// The water a scene is seen through: fog, tint with depth, the caustics on the seabed and where
// the surface is. One per scene; the first one enabled is used, the defaults when there is none.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/color.h"

namespace rh {

class RenderSettings : public Behaviour<RenderSettings> {
public:
    Color fogColor{0.05f, 0.25f, 0.35f, 1};
    float fogDensity = 0.02f;  // exponential fog per scene unit
    Color waterTint{0.6f, 0.85f, 1, 1};
    float causticsStrength = 0.5f;
    float surfaceHeight = 10;  // world y of the water surface

    void onEnable() override;
    void onDisable() override;

    static void bind(Binder<RenderSettings>& b);

private:
    friend class RenderWorld;
    int32_t worldIndex_ = -1;
};

}  // namespace rh
