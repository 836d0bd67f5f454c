// The window's picture after the window changes size: drawn over the whole new framebuffer at
// once, with nothing of the old, smaller picture left anywhere. Needs a display (CTest runs it
// under Xvfb, whose Mesa software rasteriser is the driver that once kept the old size).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/desktop_platform.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/core/memory_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

TEST(WindowResizeTest, ThePictureFillsTheWholeFramebufferAfterEachResize) {
    rh::DesktopOptions options;
    options.width = 640;
    options.height = 360;
    options.liveInput = false;
    options.liveServices = false;
    options.swapInterval = 0;
    options.drawEveryFrame = false;  // drawn when looked at, as scripted runs do
    std::string error;
    std::unique_ptr<rh::DesktopPlatform> desktop = rh::DesktopPlatform::open(options, error);
    ASSERT_NE(desktop, nullptr) << error;

    rh::Engine engine;
    engine.setStore(std::make_unique<rh::MemoryStore>());
    desktop->install(engine);
    // One flat colour over the whole canvas: every pixel of a right picture is that colour.
    const int scene = engine.registerScene("Fill", [](rh::Scene& s) {
        rh::GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<rh::Canvas>();
        rh::GameObject& fill = s.createObject("Fill", &canvas);
        auto& rt = fill.addComponent<rh::RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        fill.addComponent<rh::Image>().color = {1, 0, 0, 1};
    });
    engine.loadSceneNow(scene);

    struct Size {
        int w, h;
    };
    for (const Size size : {Size{640, 360}, Size{1280, 540}, Size{480, 360}, Size{1280, 540}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        ASSERT_TRUE(desktop->window().resize(size.w, size.h));
        desktop->step(engine, 1.0 / 60);
        desktop->redraw(engine, false);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(desktop->renderer().readPixels(rgba, w, h));
        EXPECT_EQ(w, desktop->window().framebufferWidth());
        EXPECT_EQ(h, desktop->window().framebufferHeight());
        long wrong = 0, firstWrong = -1;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] < 250 || rgba[i + 1] > 5 || rgba[i + 2] > 5) {
                if (firstWrong < 0) firstWrong = static_cast<long>(i / 4);
                ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "of " << w * h << " pixels; the first at x " << firstWrong % w
                            << ", y " << firstWrong / w << " from the top";
    }
}

}  // namespace
