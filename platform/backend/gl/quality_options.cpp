#include "platform/backend/gl/quality_options.h"

#include <algorithm>

namespace rh::gl {

RendererOptions rendererOptionsFor(int level, int levelCount, int antiAliasing) {
    RendererOptions o;
    const int top = std::max(levelCount - 1, 1);
    const float t = static_cast<float>(std::clamp(level, 0, top)) / static_cast<float>(top);
    // Half resolution at the lowest preset is still readable under the sharp interface; below
    // that the fish turn to mush.
    o.renderScale = 0.5f + 0.5f * t;
    o.maxParticles = 300 + static_cast<int>(1700 * t);
    // One sample is no multisampling; more than four costs a software renderer dearly for little.
    o.msaaSamples = antiAliasing <= 1 ? 0 : (antiAliasing <= 2 ? 2 : 4);
    return o;
}

}  // namespace rh::gl
