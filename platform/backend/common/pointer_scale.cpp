/*
 * Converts window positions to framebuffer pixels with the sizes last given to setSizes.
 */
#include "platform/backend/common/pointer_scale.h"

namespace rh {

void PointerScale::setSizes(double width, double height, int framebufferWidth, int framebufferHeight) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    framebufferWidth_ = framebufferWidth > 0 ? framebufferWidth : 1;
    framebufferHeight_ = framebufferHeight > 0 ? framebufferHeight : 1;
}

InputVec2 PointerScale::toFramebuffer(double x, double y) const {
    // In an 800x600 window with a 1600x1200 framebuffer both factors are 2, so (100, 50) becomes
    // (200, 1100).
    const double sx = framebufferWidth_ / width_;
    const double sy = framebufferHeight_ / height_;
    return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight_ - y * sy)};
}

}  // namespace rh
