// The browser's keyboard and mouse as the game sees them: DOM key codes and buttons to the game's
// keys, quick taps kept for a frame, positions in drawing-buffer pixels from the bottom-left,
// and movement only while the pointer is locked.
#include <gtest/gtest.h>

#include "platform/backend/web/logic/web_platform_input.h"

namespace {

using rh::Key;
using rh::web::keyFromCode;

TEST(WebPlatformInputTest, DomCodesAndButtonsMapToTheGamesKeys) {
    struct Case {
        const char* code;
        std::optional<Key> key;
    };
    for (const Case& c : std::vector<Case>{{"KeyA", Key::A},
                                           {"KeyZ", Key::Z},
                                           {"Digit0", Key::Alpha0},
                                           {"Numpad9", Key::Keypad9},
                                           {"F1", Key::F1},
                                           {"F12", Key::F12},
                                           {"Escape", Key::Escape},
                                           {"Space", Key::Space},
                                           {"ShiftLeft", Key::LeftShift},
                                           {"ArrowUp", Key::Up},
                                           {"Backquote", Key::BackQuote},
                                           {"F13", std::nullopt},
                                           {"F0", std::nullopt},
                                           {"Key1", std::nullopt},
                                           {"KeyAA", std::nullopt},
                                           {"Digit", std::nullopt},
                                           {"", std::nullopt},
                                           {"MetaLeft", std::nullopt}}) {
        EXPECT_EQ(keyFromCode(c.code), c.key) << c.code;
    }
    // The DOM counts middle before right; the game's Mouse1 is the right button, as on the desktop.
    EXPECT_EQ(rh::web::keyFromMouseButton(0), Key::Mouse0);
    EXPECT_EQ(rh::web::keyFromMouseButton(1), Key::Mouse2);
    EXPECT_EQ(rh::web::keyFromMouseButton(2), Key::Mouse1);
    EXPECT_EQ(rh::web::keyFromMouseButton(5), std::nullopt);
}

TEST(WebPlatformInputTest, AQuickTapReadsHeldForOneFrameAndFocusLossLetsGo) {
    rh::web::WebPlatformInput in;
    rh::RawInputState raw;
    EXPECT_TRUE(in.onKey("Space", true));
    EXPECT_TRUE(in.onKey("Space", false));
    EXPECT_FALSE(in.onKey("MetaLeft", true));  // left to the browser
    in.fill(raw);
    EXPECT_TRUE(raw.key(Key::Space));
    in.fill(raw);
    EXPECT_FALSE(raw.key(Key::Space));

    in.onKey("KeyW", true);
    in.onMouseButton(0, true);
    in.fill(raw);
    EXPECT_TRUE(raw.key(Key::W) && raw.key(Key::Mouse0));
    in.releaseAll();  // released while another window had the keys
    in.fill(raw);
    EXPECT_FALSE(raw.key(Key::W) || raw.key(Key::Mouse0));
}

TEST(WebPlatformInputTest, PointerInBufferPixelsFromTheBottomAndMovementOnlyWhileLocked) {
    rh::web::WebPlatformInput in;
    rh::RawInputState raw;
    in.setSizes(800, 400, 1600, 800);  // a device pixel ratio of 2
    in.onPointerInside(true);
    in.onMouseMove(100, 50, 30, -10);
    in.onWheel(-1);  // toward the screen
    in.fill(raw);
    EXPECT_TRUE(raw.pointerPresent);
    EXPECT_FLOAT_EQ(raw.pointerPosition.x, 200);
    EXPECT_FLOAT_EQ(raw.pointerPosition.y, 700);
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 0);  // an unlocked mouse points, it does not look
    EXPECT_FLOAT_EQ(raw.mouseWheel, 1);

    in.onMouseMove(100, 50, 5, 5);
    in.setCaptured(true);  // what moved before the lock is not looking
    in.onMouseMove(100, 50, 12, 4);
    in.fill(raw);
    EXPECT_FALSE(raw.pointerPresent);
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 12);
    EXPECT_FLOAT_EQ(raw.mouseDelta.y, -4);  // the page's down is the game's minus
    EXPECT_FLOAT_EQ(raw.mouseWheel, 0);
    in.fill(raw);
    EXPECT_FLOAT_EQ(raw.mouseDelta.x, 0);
}

}  // namespace
