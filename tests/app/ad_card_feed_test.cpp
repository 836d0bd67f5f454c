#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/ui/ad_cards.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace {

// The game on the headless platform with its SDK stand-ins and the cards over them.
class AdCardFeedTest : public ::testing::Test {
protected:
    AdCardFeedTest() {
        app::GameSetupOptions options;
        options.echoLog = false;
        game = app::createGame(options);
    }
    rh::Engine& engine() { return *game.engine; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0 / 60.0);
    }
    rh::AdCards& cards() { return *engine().findObjectOfType<rh::AdCards>(true); }
    // Where the banner element is drawn, in screen pixels from the top-left corner.
    rh::Rect drawn(const char* name) {
        rh::GameObject* o = engine().find(name, true);
        const auto* canvas = cards().getComponent<rh::Canvas>();
        const rh::Rect r = o->getComponent<rh::RectTransform>()->canvasRect();
        const float s = canvas->scale();
        const float screenHeight = static_cast<float>(game.headless->settings().screenHeight);
        return {r.x * s, screenHeight - (r.y + r.height) * s, r.width * s, r.height * s};
    }

    app::GameInstance game;
};

TEST_F(AdCardFeedTest, BannersAreDrawnWhereTheSdkPlacedThemAtTheScreensDensity) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        float dpi;
        bool standard;
        rh::AdPosition position;
        int w, h, x, y;  // dp
        rh::Rect pixels;
    } cases[] = {
        {"standard top at 480 dpi", 1920, 1080, 480, true, rh::AdPosition::Top, 320, 50, 0, 0, {480, 0, 960, 150}},
        {"standard bottom at 160 dpi", 1280, 720, 160, true, rh::AdPosition::Bottom, 320, 50, 0, 0,
         {480, 670, 320, 50}},
        {"large at 320 dpi", 1280, 720, 320, false, rh::AdPosition::Top, 213, 163, 32, 114, {64, 228, 426, 326}},
        {"no density known: a pixel per dp", 1280, 720, 0, false, rh::AdPosition::Top, 100, 50, 10, 20,
         {10, 20, 100, 50}},
    };
    auto* banners = engine().service<rh::BannerAds>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& hs = game.headless->settings();
        hs.screenWidth = c.screenWidth;
        hs.screenHeight = c.screenHeight;
        hs.dpi = c.dpi;
        auto view = c.standard ? banners->createBanner("UNIT", {c.w, c.h}, c.position)
                               : banners->createBanner("UNIT", {c.w, c.h}, c.x, c.y);
        view->loadAd(rh::AdRequest::Builder().build());
        frames(2);  // it loads on the next frame
        ASSERT_EQ(cards().view().bannerCount, 1u);
        EXPECT_TRUE(engine().find("AdBanner0", true)->activeInHierarchy());
        const rh::Rect r = drawn("AdBanner0");
        EXPECT_NEAR(r.x, c.pixels.x, 0.5f);
        EXPECT_NEAR(r.y, c.pixels.y, 0.5f);
        EXPECT_NEAR(r.width, c.pixels.width, 0.5f);
        EXPECT_NEAR(r.height, c.pixels.height, 0.5f);
        view->destroy();
        frames(1);
        EXPECT_EQ(cards().view().bannerCount, 0u);
        EXPECT_FALSE(engine().find("AdBanner0", true)->activeSelf());
    }
}

TEST_F(AdCardFeedTest, AHiddenBannerGoesAndComesBackAndOneThatFailedIsNeverDrawn) {
    auto* banners = engine().service<rh::BannerAds>();
    auto view = banners->createBanner("UNIT", rh::AdSize::banner(), rh::AdPosition::Top);
    view->loadAd(rh::AdRequest::Builder().build());
    frames(2);
    rh::GameObject* banner = engine().find("AdBanner0", true);
    EXPECT_TRUE(banner->activeSelf());
    view->hide();
    frames(1);
    EXPECT_FALSE(banner->activeSelf());
    view->show();
    frames(1);
    EXPECT_TRUE(banner->activeSelf());
    view->destroy();

    game.sdk->settings().bannerFail = true;
    auto failing = banners->createBanner("UNIT", {100, 100}, 0, 0);
    failing->loadAd(rh::AdRequest::Builder().build());
    frames(3);
    EXPECT_EQ(cards().view().bannerCount, 1u);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
