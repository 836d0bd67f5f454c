/*
 * Calls the demo's button handlers by name and checks the ad, banner and analytics calls they
 * leave in the trace. SetUp loads the scene, runs one frame and then initialises ads, so each test
 * begins with advertising started.
 */
#include <gtest/gtest.h>

#include "services/ads_fixture.h"
#include "services/ads_utility.h"
#include "services/demo.h"

namespace {

class DemoTest : public rh::test::AdsFixture {
protected:
    void SetUp() override {
        loadAdsScene([this](rh::Scene& s) { demo = &s.createObject("Demo").addComponent<Demo>(); });
        frames(1);
        initializeAds();
    }
    Demo* demo = nullptr;
};

TEST_F(DemoTest, ShowInterIsPacedLikeAnyRequestAndSendsFiveEvents) {
    AdsUtility::showAd(2);
    AdsUtility::showAd(3);
    engine.invoke(*demo, "showInter");
    EXPECT_EQ(traceWith("mediation.showInterstitial").back(), "mediation.showInterstitial(0)");
    // The list is compared whole and in order, so an extra event from the set-up or the two
    // earlier requests would fail here.
    EXPECT_EQ(traceWith("analytics."),
              (std::vector<std::string>{"analytics.logEvent(\"AdShown\")", "analytics.logEvent(\"level_started_1\")",
                                        "analytics.logEvent(\"level_failed_1\")",
                                        "analytics.logEvent(\"level_completed_1\")",
                                        "analytics.logEvent(\"TestEvent\")"}));
}

TEST_F(DemoTest, ARewardedVideoStartedHereRewardsHereOnce) {
    // With no load time one frame makes the video ready, and a show of 0.5 s ends well within the
    // 1 s advanced below.
    sdk().settings().rewardedLoadSeconds = 0;
    sdk().settings().showSeconds = 0.5f;
    TessalAds::Instance()->LoadRewarded(4);
    frames(1);
    engine.invoke(*demo, "showRewarded");
    EXPECT_TRUE(traced("mediation.showRewardedVideo(4)"));
    advance(1.0);
    EXPECT_EQ(loggedCount("AdmobMediationManager::: Yohooooooo User has been rewarded."), 1);
    // The reward given here must not touch the level unlock in the store.
    EXPECT_FALSE(store->hasKey("unlockLevel"));
}

TEST_F(DemoTest, BannerButtonsReachBothBanners) {
    engine.invoke(*demo, "showBanner");
    engine.invoke(*demo, "showLargeBanner");
    // Both calls use the same unit id, so size and placement tell them apart.
    EXPECT_EQ(traceWith("banner.create"),
              (std::vector<std::string>{"banner.create(\"ca-app-pub-reefhunt/banner\",320,50,top)",
                                        "banner.create(\"ca-app-pub-reefhunt/banner\",213,163,395,114)"}));
}

}  // namespace
