#include "platform/backend/common/fallback_render_device.h"

#include "platform/render/render_assets.h"

namespace rh {

void FallbackRenderDevice::render(const RenderSnapshot& snapshot, const RenderAssets& assets) {
    // Copy-assignment keeps each vector's capacity, so a warm frame copies without allocating;
    // matching the snapshot's own capacity makes the copy grow only when the snapshot did.
    if (last_.draws.capacity() < snapshot.draws.capacity()) last_.draws.reserve(snapshot.draws.capacity());
    if (last_.particles.capacity() < snapshot.particles.capacity())
        last_.particles.reserve(snapshot.particles.capacity());
    if (last_.ui.capacity() < snapshot.ui.capacity()) last_.ui.reserve(snapshot.ui.capacity());
    if (last_.textPool.capacity() < snapshot.textPool.capacity())
        last_.textPool.reserve(snapshot.textPool.capacity());
    if (last_.cameras.capacity() < snapshot.cameras.capacity())
        last_.cameras.reserve(snapshot.cameras.capacity());
    last_ = snapshot;
    assetsVersion_ = assets.version();
    ++frames_;
}

}  // namespace rh
