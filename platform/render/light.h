#pragma once
// The sun seen through the water and the ambient light, one per scene. The light travels along
// its object's +z, so a scene points it by rotating the object. Joins the render world while
// enabled; the first one enabled lights the frame.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/color.h"

namespace rh {

class Light : public Behaviour<Light> {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.25f, 0.35f, 0.45f, 1};

    void onEnable() override;
    void onDisable() override;

    static void bind(Binder<Light>& b);

private:
    friend class RenderWorld;
    int32_t worldIndex_ = -1;
};

}  // namespace rh
