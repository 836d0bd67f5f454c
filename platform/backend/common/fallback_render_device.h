#pragma once
// The render device without a screen: keeps a copy of the last snapshot it was given (in storage
// reused frame after frame) and counts frames, so tests see exactly what a renderer would draw.
#include <cstdint>

#include "platform/render/render_snapshot.h"

namespace rh {

class FallbackRenderDevice : public RenderDevice {
public:
    void render(const RenderSnapshot& snapshot, const RenderAssets& assets) override;

    const RenderSnapshot& lastSnapshot() const { return last_; }
    int64_t frameCount() const { return frames_; }
    // The assets' version at the last frame, as a real device would compare it to upload.
    uint64_t assetsVersion() const { return assetsVersion_; }

private:
    RenderSnapshot last_;
    int64_t frames_ = 0;
    uint64_t assetsVersion_ = 0;
};

}  // namespace rh
