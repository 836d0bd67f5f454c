// The debug overlay on an offscreen context: a panel over the frame while open, not one pixel
// while closed, and the pointer is the overlay's only while it is over the panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>

#include "gl/gl_test_context.h"
#include "platform/backend/gl/gl_debug_overlay.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/render/render_assets.h"

namespace {

using rh::gl::DebugOverlay;

class GlDebugOverlay : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;

    void SetUp() override {
        if (!DebugOverlay::available()) GTEST_SKIP() << "this build has no Dear ImGui";
        if (!context.create(kWidth, kHeight)) GTEST_SKIP() << context.error();
        ASSERT_TRUE(renderer.init());
        renderer.setFramebufferSize(kWidth, kHeight);
        ASSERT_TRUE(overlay.init(15));
        snapshot.screenWidth = kWidth;
        snapshot.screenHeight = kHeight;
        debug.scene = "Level1";
        debug.liveObjects = 312;
        for (int i = 0; i < 30; ++i) debug.log.push_back("a log line " + std::to_string(i));
        debug.trace = {"device.vibrate()", "scene.load(\"Level1\")"};
        for (int i = 0; i < 100; ++i) debug.frameMs[size_t(i)] = 16 + float(i % 7);
        debug.frameHead = debug.frameSamples = 100;
    }

    // The game's frame (nothing in it: black), the overlay over it, then the pixels read back.
    void frame() {
        renderer.render(snapshot, assets);
        overlay.draw(debug, kWidth, kHeight, 1.0f / 60);
        ASSERT_TRUE(renderer.readPixels(pixels, width, height));
    }
    // Pixels brighter than black inside the columns [x0, x1).
    long lit(int x0, int x1) const {
        long n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
                n += p[0] > 8 || p[1] > 8 || p[2] > 8;
            }
        return n;
    }

    rh::gltest::GlTestContext context;  // first: GL objects go while it is still current
    rh::gl::Renderer renderer;
    DebugOverlay overlay;
    rh::RenderAssets assets;
    rh::RenderSnapshot snapshot;
    rh::DebugSnapshot debug;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(GlDebugOverlay, DrawsAPanelWhileOpenAndNothingWhileClosed) {
    frame();
    EXPECT_EQ(lit(0, kWidth), 0) << "closed: not a pixel";
    EXPECT_EQ(overlay.drawCalls(), 0);

    overlay.toggle();
    ASSERT_TRUE(overlay.open());
    frame();
    EXPECT_GT(overlay.drawCalls(), 0);
    // The panel is the left half or so, with its text and graph; the right of the frame stays the game's.
    const long panel = lit(0, kWidth / 2);
    EXPECT_GT(panel, kWidth / 2 * kHeight / 2) << "a panel, not a few stray pixels";
    EXPECT_EQ(lit(kWidth * 5 / 8, kWidth), 0);
    if (const char* png = std::getenv("RH_OVERLAY_PNG")) renderer.savePng(png);

    overlay.toggle();
    frame();
    EXPECT_EQ(lit(0, kWidth), 0) << "closed again: nothing left behind";
    EXPECT_EQ(overlay.drawCalls(), 0);
}

TEST_F(GlDebugOverlay, ThePointerIsTheOverlaysOnlyOverTheOpenPanel) {
    struct Case {
        bool open, present;
        float x, y;
        bool wanted;
    };
    const Case cases[] = {
        {true, true, 100, 120, true},    // over the panel
        {true, true, 800, 300, false},   // over the game
        {true, false, 100, 120, false},  // no pointer (the cursor is captured for looking)
        {false, true, 100, 120, false},  // closed: the game has every click
    };
    for (const Case& c : cases) {
        overlay.setOpen(c.open);
        // The window's raw input: origin bottom-left; a click and a wheel notch when asked.
        auto raw = [&](bool click) {
            rh::RawInputState r;
            r.pointerPresent = c.present;
            r.pointerPosition = {c.x, float(kHeight) - c.y};
            r.setKey(rh::Key::Mouse0, click);
            r.mouseWheel = click ? 1 : 0;
            return r;
        };
        // The pointer comes to rest first: ImGui settles what it hovers over a frame.
        for (int i = 0; i < 2; ++i) {
            rh::RawInputState r = raw(false);
            overlay.routePointer(r, kHeight);
            frame();
        }
        EXPECT_EQ(overlay.wantsPointer(), c.wanted) << c.open << c.present << " " << c.x << "," << c.y;
        rh::RawInputState game = raw(true);
        overlay.routePointer(game, kHeight);
        EXPECT_EQ(game.key(rh::Key::Mouse0), !c.wanted) << "the game keeps its click unless the panel has it";
        EXPECT_EQ(game.mouseWheel, c.wanted ? 0 : 1);
        EXPECT_EQ(game.pointerPresent, c.present && !c.wanted);
    }
}

TEST_F(GlDebugOverlay, DraggingTheTimeScaleSliderSetsTheTimeScale) {
    overlay.setOpen(true);
    debug.timeScale = 1;
    frame();
    // The slider's grab: the one patch in ImGui's slider-grab blue.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            if (std::abs(p[0] - 61) < 10 && std::abs(p[1] - 133) < 10 && std::abs(p[2] - 224) < 10)
                sumX += x, sumY += y, ++count;
        }
    ASSERT_GT(count, 20) << "no slider grab on the panel";
    const float gx = float(sumX) / float(count), gy = float(sumY) / float(count);

    // Pointer to the grab, press, drag: each step one frame, as the window delivers them.
    auto step = [&](float x, bool down) {
        rh::gl::DebugOverlayInput in;
        in.pointerPresent = true;
        in.x = x, in.y = gy;
        in.buttons[0] = down;
        overlay.setInput(in);
        renderer.render(snapshot, assets);
        return overlay.draw(debug, kWidth, kHeight, 1.0f / 60);
    };
    EXPECT_FALSE(step(gx, false).setTimeScale);
    EXPECT_FALSE(step(gx, false).setTimeScale) << "hovering changes nothing";
    step(gx, true);
    const rh::gl::DebugOverlayActions faster = step(gx + 80, true);
    ASSERT_TRUE(faster.setTimeScale);
    EXPECT_GT(faster.timeScale, 1.2f);
    EXPECT_LE(faster.timeScale, 4.0f);
    debug.timeScale = faster.timeScale;  // the engine took it; the next snapshot says so
    const rh::gl::DebugOverlayActions slower = step(gx - 80, true);
    ASSERT_TRUE(slower.setTimeScale);
    EXPECT_LT(slower.timeScale, 1.0f);
    EXPECT_GE(slower.timeScale, 0.0f);
    debug.timeScale = slower.timeScale;
    EXPECT_FALSE(step(gx - 80, false).setTimeScale) << "letting go sets nothing more";
}

}  // namespace
