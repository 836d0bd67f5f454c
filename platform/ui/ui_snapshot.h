#pragma once
// The interface part of the render snapshot: every active canvas, in sort order, walked in
// hierarchy order into quads and texts in screen pixels, with fades and button looks applied.
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"

namespace rh {

// Appends the interface of the loaded scenes to snapshot.ui (and its strings to
// snapshot.textPool) for a screen of snapshot.screenWidth x snapshot.screenHeight pixels.
void extractInterface(Engine& engine, RenderSnapshot& snapshot);

// Appends a toast (a one-line message on a dark pill near the bottom of the screen, over
// everything) in the interface's look, for whoever shows the device's toasts; `alpha` fades it.
// Allocation-free once the snapshot's vectors are warm.
void appendToast(RenderSnapshot& snapshot, std::string_view text, float alpha = 1);

}  // namespace rh
