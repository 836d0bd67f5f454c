#include "platform/backend/gl/quality_options.h"

#include <algorithm>

namespace rh::gl {

namespace {

// 0 at the lowest preset, 1 at the highest.
float presetPosition(int level, int levelCount) {
    const int top = std::max(levelCount - 1, 1);
    return static_cast<float>(std::clamp(level, 0, top)) / static_cast<float>(top);
}

}  // namespace

RendererOptions rendererOptionsFor(int level, int levelCount, int antiAliasing) {
    RendererOptions o;
    const float t = presetPosition(level, levelCount);
    // Half resolution at the lowest preset is still readable under the sharp interface; below
    // that the fish turn to mush.
    o.renderScale = 0.5f + 0.5f * t;
    o.maxParticles = 300 + static_cast<int>(1700 * t);
    // One sample is no multisampling; more than four costs a software renderer dearly for little.
    o.msaaSamples = antiAliasing <= 1 ? 0 : (antiAliasing <= 2 ? 2 : 4);
    return o;
}

float renderScaleFloorFor(int level, int levelCount) {
    // A quarter of the preset's way above half resolution: the top preset may lose up to a
    // quarter of its width, the lowest, already at half, nothing.
    return 0.5f + 0.25f * presetPosition(level, levelCount);
}

}  // namespace rh::gl
