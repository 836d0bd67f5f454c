#pragma once
// The interface part of the render snapshot: every active canvas, in sort order, walked in
// hierarchy order into quads and texts in screen pixels, with fades and button looks applied.
#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"

namespace rh {

// Appends the interface of the loaded scenes to snapshot.ui (and its strings to
// snapshot.textPool) for a screen of snapshot.screenWidth x snapshot.screenHeight pixels.
void extractInterface(Engine& engine, RenderSnapshot& snapshot);

}  // namespace rh
