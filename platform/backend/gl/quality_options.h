#pragma once
// The settings dialog's quality presets as the renderer understands them: lower presets draw the
// world at a lower resolution (the interface stays sharp) with fewer bubbles, and multisampling
// follows the anti-aliasing the game asks for.
#include "platform/backend/gl/gl_renderer.h"

namespace rh::gl {

// level in 0..levelCount-1; antiAliasing as the quality service holds it (0 or 1 means off).
RendererOptions rendererOptionsFor(int level, int levelCount, int antiAliasing);

// The lowest render scale adaptive resolution may step the preset down to; the preset's own
// scale (rendererOptionsFor) is the highest.
float renderScaleFloorFor(int level, int levelCount);

}  // namespace rh::gl
