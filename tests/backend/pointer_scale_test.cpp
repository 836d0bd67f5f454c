// The one mapping from a window system's pointer position to the game's framebuffer pixels, which
// the desktop window and the page both use.
#include "platform/backend/common/pointer_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerScale, WindowUnitsBecomeFramebufferPixelsGrowingUp) {
    struct Case {
        const char* what;
        double width, height;
        int framebufferWidth, framebufferHeight;
        double x, y;
        float wantX, wantY;
    };
    const Case cases[] = {
        {"top-left corner", 640, 360, 1280, 720, 0, 0, 0, 720},
        {"bottom-right corner", 640, 360, 1280, 720, 640, 360, 1280, 0},
        {"two pixels per unit", 800, 400, 1600, 800, 100, 50, 200, 700},
        {"fractional CSS size", 844.5, 390, 2533, 1170, 422.25, 195, 1266.5f, 585},
        {"minimised window counts as one unit", 0, 0, 0, 0, 3, 4, 3, -3},
    };
    for (const Case& c : cases) {
        rh::PointerScale scale;
        scale.setSizes(c.width, c.height, c.framebufferWidth, c.framebufferHeight);
        const rh::InputVec2 p = scale.toFramebuffer(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.wantY) << c.what;
    }
}

}  // namespace
