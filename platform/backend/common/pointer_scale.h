#pragma once
// From where a window system puts a pointer to where the game sees it. A desktop window and a
// page's canvas both give positions in their own units (screen coordinates, CSS pixels) growing
// down from the top-left corner; the game's are framebuffer pixels growing up from the bottom-left,
// and a high-density screen has several of those per unit.
#include "platform/core/input.h"

namespace rh {

class PointerScale {
public:
    // A size of 0 or less counts as 1 (a minimised window), so positions stay finite.
    void setSizes(double width, double height, int framebufferWidth, int framebufferHeight);
    InputVec2 toFramebuffer(double x, double y) const;

private:
    double width_ = 1, height_ = 1;
    int framebufferWidth_ = 1, framebufferHeight_ = 1;
};

}  // namespace rh
