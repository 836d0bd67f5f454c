#include "platform/backend/headless/headless_render_device.h"

#include "platform/render/render_assets.h"

namespace rh {

void HeadlessRenderDevice::render(const RenderSnapshot& snapshot, const RenderAssets& assets) {
    // Copy-assignment keeps each vector's capacity, so a warm frame copies without allocating.
    last_ = snapshot;
    assetsVersion_ = assets.version();
    ++frames_;
}

}  // namespace rh
