/*
 * Runs the whole game headless and checks the ad cards drawn over it. The banner tests place
 * banners through the BannerAds service, then read the result from the AdCards component and its
 * AdBanner0 element: where it lands in pixels, and whether it is active after show, hide, destroy
 * or a failed load. The touch test opens an interstitial through the mediation bridge and counts
 * traced link openings to see whether a menu button was clicked. Changes show up as frames run, so
 * the tests run some before looking.
 */
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/backend/common/fallback_services.h"
#include "platform/standins/ad_cards.h"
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
        const float screenHeight = static_cast<float>(game.fallback->settings().screenHeight);
        // Canvas coordinates grow upwards from the bottom, so the element's top edge is scaled to
        // pixels and taken from the screen height. On a 1080 pixel screen, a scaled top edge of
        // 1080 gives y = 0.
        return {r.x * s, screenHeight - (r.y + r.height) * s, r.width * s, r.height * s};
    }

    app::GameInstance game;
};

TEST_F(AdCardFeedTest, BannersAreDrawnWhereTheSdkPlacedThemAtTheScreensDensity) {
    // A dp is dpi / 160 pixels. At 480 dpi that is 3, so 320 x 50 becomes 960 x 150, centred at
    // (1920 - 960) / 2 = 480. At 160 dpi the bottom banner starts at 720 - 50 = 670. At 320 dpi
    // the offset 32, 114 doubles to 64, 228.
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
        auto& hs = game.fallback->settings();
        hs.screenWidth = c.screenWidth;
        hs.screenHeight = c.screenHeight;
        hs.dpi = c.dpi;
        // Standard cases use the named position and ignore x and y; the others use x and y and
        // ignore the position.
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
        // Destroying the view frees the element, so the next case again finds a single banner in
        // AdBanner0.
        view->destroy();
        frames(1);
        EXPECT_EQ(cards().view().bannerCount, 0u);
        // The element is switched off, not deleted, so it can still be found by name here.
        EXPECT_FALSE(engine().find("AdBanner0", true)->activeSelf());
    }
}

TEST_F(AdCardFeedTest, AHiddenBannerGoesAndComesBackAndOneThatFailedIsNeverDrawn) {
    auto* banners = engine().service<rh::BannerAds>();
    auto view = banners->createBanner("UNIT", rh::AdSize::banner(), rh::AdPosition::Top);
    view->loadAd(rh::AdRequest::Builder().build());
    frames(2);
    // The pointer stays good for the whole test because the same element is reused, also for the
    // failing banner at the end.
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
    // The count includes a banner whose load failed, so it cannot tell whether anything is drawn;
    // the element's active state does.
    EXPECT_EQ(cards().view().bannerCount, 1u);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace

namespace {

// A finger that lands on a menu button while a card is up reaches the card, not the button; the
// same finger after the card has gone clicks it.
TEST_F(AdCardFeedTest, WhileACardIsUpNoTouchReachesTheGameUnderneath) {
    engine().store().setInt("ConsentValue", 2);
    engine().loadSceneNow(engine().sceneIndex("MainMenu"));
    frames(6 * 60);  // past the menu's opening cover, which takes every touch
    rh::EventSystem& events = rh::EventSystem::of(engine());
    rh::GameObject* rate = engine().find("rateUSButton");
    ASSERT_NE(rate, nullptr);
    // The button's centre. The same point serves for the touches under the card and the tap after
    // it, so the card is what differs.
    const auto at = events.screenPoint(*rate, {0.5f, 0.5f});
    ASSERT_TRUE(at.has_value());
    const std::string opened = "url.open(\"https://play.google.com/store/apps/details?id=com.reefhunt.game\")";
    // Counts openings instead of looking for one, so the final 1 also shows that the blocked
    // touches were not kept and delivered later.
    auto opens = [&] {
        int n = 0;
        for (const auto& line : engine().trace().lines()) n += line == opened;
        return n;
    };

    // With automatic closing off, the card stays up for both touches until the test closes it.
    game.sdk->settings().autoClose = false;
    game.sdk->settings().showSeconds = 1;
    auto& bridge = game.sdk->bridge();
    auto plugin = bridge.callStatic(rh::MediationLibrary::kClassName, "instance").asObject();
    // The menu was loaded straight away, without the start-up scene that sets the SDK going.
    ASSERT_FALSE(game.sdk->mediation().initialized());
    // The arguments follow the order TessalAds::initialize sends: activity, number, two names, the
    // object that receives messages, and consent.
    bridge.call(plugin, "initialize", {rh::NativeValue(), 41, "A", "B", "TessalAds", true});
    bridge.call(plugin, "showInterstitial", {2});
    frames(1);
    // Tells a card that never opened apart from one that lets touches through; either would show
    // up below as an opened link.
    ASSERT_TRUE(game.sdk->mediation().openAdvertisement().has_value());
    for (const bool held : {false, true}) {  // a quick tap, and a finger held down and lifted
        if (held) {
            const int32_t finger = events.scriptedDown(*at);
            frames(3);
            events.scriptedUp(finger);
        } else {
            events.scriptedTap(*at);
        }
        frames(1);
        EXPECT_EQ(opens(), 0) << (held ? "held" : "tap");
    }
    // 70 frames at 1/60 s are about 1.17 s, past the one-second showSeconds, before the card is
    // asked to close.
    for (int i = 0; i < 70; ++i) frames(1);
    ASSERT_TRUE(game.sdk->mediation().closeAdvertisement());
    frames(1);
    events.scriptedTap(*at);
    frames(1);
    EXPECT_EQ(opens(), 1);
}

}  // namespace
