#include <gtest/gtest.h>

#include "services/ads_utility.h"
#include "services/ads_fixture.h"

namespace {

class RewardListener : public rh::Behaviour<RewardListener>, public RewardedVideoListenrer {
public:
    int rewards = 0;
    void RewardedVideoComplete() override { ++rewards; }
};

// Lacks the reward interface, so passing it as the caller exercises the path where no listener can
// be found.
class NotAListener : public rh::Behaviour<NotAListener> {};

// Builds the whole line as AdsUtility::log writes it, since the log is compared by complete text.
std::string tagged(std::string_view msg) { return std::string(AdsUtility::kLogTag) + " : " + std::string(msg); }

class AdsUtilityTest : public rh::test::AdsFixture {
protected:
    // The order matters: initializeAds() goes through TessalAds::Instance(), so the scene with
    // that object has to be loaded first.
    void SetUp() override {
        loadAdsScene([this](rh::Scene& s) {
            listener = &s.createObject("Menu").addComponent<RewardListener>();
            stranger = &s.createObject("Other").addComponent<NotAListener>();
        });
        frames(1);
        initializeAds();
    }
    // A rewarded video for placement 4 ready now.
    void loadRewarded() {
        // Waits 0.1 s beyond the configured load time, whatever a test has set it to. A failed
        // ASSERT here only leaves this helper; the calling test carries on.
        TessalAds::Instance()->LoadRewarded(4);
        advance(sdk().settings().rewardedLoadSeconds + 0.1);
        ASSERT_TRUE(TessalAds::Instance()->IsRewardedVideoAvailable(4));
    }
    // The video runs its time, completes, and the player closes it.
    void watchToTheEnd() {
        // Relies on playerClosesVideos() having set the length to kVideoSeconds before the video
        // was shown. A longer video would be closed early, and an early close sends no completion.
        // The extra frame delivers the messages.
        advance(kVideoSeconds + 0.1);
        EXPECT_TRUE(sdk().mediation().closeAdvertisement());
        frames(1);
    }
    // A video that stays open until the player closes it.
    void playerClosesVideos() {
        sdk().settings().showSeconds = kVideoSeconds;
        sdk().settings().autoClose = false;
    }
    static constexpr float kVideoSeconds = 1;

    // Both point at components owned by the scene. Once a test destroys the Menu object, listener
    // must not be dereferenced.
    RewardListener* listener = nullptr;
    NotAListener* stranger = nullptr;
};

TEST_F(AdsUtilityTest, EveryThirdInterstitialRequestGoesToPlacementZero) {
    // Seven requests make two full rounds of three plus one. The third and sixth ask for 2 but go
    // to 0, which gives two CP lines, five normal ones and a counter left at 1.
    for (int index : {2, 3, 2, 2, 3, 2, 2}) AdsUtility::showAd(index);
    EXPECT_EQ(traceWith("mediation.showInterstitial"),
              (std::vector<std::string>{"mediation.showInterstitial(2)", "mediation.showInterstitial(3)",
                                        "mediation.showInterstitial(0)", "mediation.showInterstitial(2)",
                                        "mediation.showInterstitial(3)", "mediation.showInterstitial(0)",
                                        "mediation.showInterstitial(2)"}));
    EXPECT_EQ(loggedCount(tagged("Showing CP")), 2);
    EXPECT_EQ(loggedCount(tagged("Showing Normal Ad from Mediation.")), 5);
    EXPECT_EQ(AdsUtility::state()->CPCheck, 1);
}

TEST_F(AdsUtilityTest, ExitFlowShowsTheDialogAndCountsTowardThePacing) {
    AdsUtility::showExitAd();  // first request: asks for 0 anyway
    AdsUtility::showAd(2);
    AdsUtility::showExitAd();  // third request: the substitution
    AdsUtility::showAd(3);
    EXPECT_EQ(traceWith("mediation.showInterstitial"),
              (std::vector<std::string>{"mediation.showInterstitial(0)", "mediation.showInterstitial(2)",
                                        "mediation.showInterstitial(0)", "mediation.showInterstitial(3)"}));
    // Both exit requests trace placement 0, so only the log tells them apart: the first asked for
    // 0 itself, the third was the one due for substitution.
    EXPECT_EQ(loggedCount(tagged("Showing CP")), 1);
    // The dialog comes before the interstitial request.
    const auto& lines = engine.trace().lines();
    // Each search finds the first match, so this compares the two lines of the first exit request.
    // A missing interstitial line would make ad equal end() and still pass the comparison; the
    // exact list above rules that out.
    auto dialog = std::find(lines.begin(), lines.end(), "native.utility.showExitDialog()");
    auto ad = std::find(lines.begin(), lines.end(), "mediation.showInterstitial(0)");
    ASSERT_NE(dialog, lines.end());
    EXPECT_LT(dialog, ad);
    EXPECT_EQ(tracedCount("native.utility.showExitDialog()"), 2);

    EXPECT_TRUE(sdk().utility().exitDialogOpen());
    sdk().utility().answerExitDialog(true);
    EXPECT_TRUE(engine.quitRequested());
}

using AdsUtilityWithoutSdkObject = rh::test::AdsFixture;

TEST_F(AdsUtilityWithoutSdkObject, PacingCountsRequestsEvenWithoutTessalAds) {
    loadScene([](rh::Scene&) {});
    AdsUtility::showAd(2);
    AdsUtility::showAd(2);
    AdsUtility::showAd(2);
    AdsUtility::showRewardedVideo(nullptr);
    // The counter moves before the TessalAds object is looked up, so three requests bring it round
    // to 0 and log one substitution although nothing is sent. The three interstitials and the
    // rewarded call account for the four skipped lines.
    EXPECT_EQ(AdsUtility::state()->CPCheck, 0);
    EXPECT_TRUE(traceWith("mediation.").empty());
    EXPECT_EQ(loggedCount(tagged("Showing CP")), 1);
    EXPECT_EQ(loggedCount("AdsUtility: no TessalAds in the loaded scenes; advertisement call skipped"), 4);
}

// Width and height are in pixels, and a dpi of 0 means unknown. The create text holds the unit,
// then width, height, x and y in dp; the log line puts the screen size in dp before them.
struct BigBannerCase {
    int width, height;
    float dpi;
    BigBannerPosition position;
    const char* create;
    const char* logLine;
};

// The expected numbers can be worked out by hand. At 480 dpi the scale is 480 / 160 = 3, so 1920
// by 1080 becomes 640 by 360 dp. The banner is 640 / 3 = 213 wide and 360 / 2.2 = 163 high. The
// margin is 640 / 20 = 32, so the right side gives x = 640 - 213 - 32 = 395 and the left gives 32.
// For y, (360 - 163) / 2 = 98, plus 16, is 114. Fractions are dropped at each step, so rounding
// only at the end would change some rows.
TEST_F(AdsUtilityTest, BigBannerIsSizedAndPlacedFromTheScreenDensity) {
    const BigBannerCase cases[] = {
        {1920, 1080, 480, BigBannerPosition::Right, "banner.create(\"UNIT\",213,163,395,114)",
         "Call Sent to Show BigBanner with :640 Height Is: 360  213X163:::395::114"},
        {1920, 1080, 480, BigBannerPosition::Left, "banner.create(\"UNIT\",213,163,32,114)",
         "Call Sent to Show BigBanner with :640 Height Is: 360  213X163:::32::114"},
        {1280, 720, 320, BigBannerPosition::Left, "banner.create(\"UNIT\",213,163,32,114)",
         "Call Sent to Show BigBanner with :640 Height Is: 360  213X163:::32::114"},
        // No density known: the baseline density, one dp per pixel.
        {1280, 720, 0, BigBannerPosition::Right, "banner.create(\"UNIT\",426,327,790,212)",
         "Call Sent to Show BigBanner with :1280 Height Is: 720  426X327:::790::212"},
        // A value with no side: top left corner.
        {1920, 1080, 480, static_cast<BigBannerPosition>(7), "banner.create(\"UNIT\",213,163,0,0)",
         "Call Sent to Show BigBanner with :640 Height Is: 360  213X163:::0::0"},
        // Truncation toward zero at every step: 1000 / (440 / 160) = 363.6 -> 363.
        {1000, 600, 440, BigBannerPosition::Right, "banner.create(\"UNIT\",121,99,224,75)",
         "Call Sent to Show BigBanner with :363 Height Is: 218  121X99:::224::75"},
    };
    TessalAds::Instance()->adIDList.Admob.AdmobBannerAdUnitID = "UNIT";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.create);
        // Trace and log are emptied for each case, so the list below must hold this case's single
        // create and no earlier one.
        engine.trace().clear();
        engine.log().clear();
        platform().screenWidth = c.width;
        platform().screenHeight = c.height;
        platform().dpi = c.dpi;
        AdsUtility::showBigBanner(c.position);
        EXPECT_EQ(traceWith("banner.create"), std::vector<std::string>{c.create});
        EXPECT_TRUE(logged(tagged(c.logLine))) << engine.log().lines().back();
    }
}

TEST_F(AdsUtilityTest, ASecondLargeBannerReplacesTheFirst) {
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    const std::vector<std::string> expected{"banner.create(\"ca-app-pub-reefhunt/banner\",213,163,395,114)",
                                            "banner.load()", "banner.destroy()",
                                            "banner.create(\"ca-app-pub-reefhunt/banner\",213,163,395,114)",
                                            "banner.load()"};
    // The old view is destroyed before the new one is created, so two large banners never exist
    // together.
    EXPECT_EQ(traceWith("banner."), expected);
    EXPECT_EQ(sdk().banners().views().size(), 1u);

    AdsUtility::hideBigBanner();
    EXPECT_TRUE(sdk().banners().views().empty());
    EXPECT_EQ(AdsUtility::state()->BigbannerView, nullptr);
    AdsUtility::hideBigBanner();  // nothing left to hide
    EXPECT_EQ(tracedCount("banner.destroy()"), 2);
}

TEST_F(AdsUtilityTest, OnlyADeclinedConsentAsksTheLargeBannerForNonPersonalisedAds) {
    struct Case {
        int consent;  // -1: absent
        const char* bigLoad;
    } cases[] = {{-1, "banner.load()"}, {0, "banner.load()"}, {1, "banner.load(\"npa\",\"1\")"}, {2, "banner.load()"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consent);
        engine.trace().clear();
        // Deleting the key tests a player who was never asked, which must behave like 0 and 2.
        // Only 1 adds the npa extra, and only to the large banner; the standard one loads plainly
        // in all four cases.
        if (c.consent < 0)
            store->deleteKey("ConsentValue");
        else
            store->setInt("ConsentValue", c.consent);
        AdsUtility::showBigBanner(BigBannerPosition::Right);
        AdsUtility::showBanner();
        EXPECT_EQ(traceWith("banner.load"), (std::vector<std::string>{c.bigLoad, "banner.load()"}));
    }
}

TEST_F(AdsUtilityTest, StandardBannerAtTheTopIsReplacedAndOnlyHidden) {
    AdsUtility::showBanner();
    EXPECT_TRUE(traced("banner.create(\"ca-app-pub-reefhunt/banner\",320,50,top)"));
    EXPECT_TRUE(logged(tagged("Call sent for Banner...")));
    AdsUtility::hideBanner();
    EXPECT_TRUE(logged("Hiding Banner in Utils."));
    EXPECT_TRUE(traced("banner.hide()"));
    // Hiding keeps the view alive with its hidden flag set, unlike the large banner, which is
    // destroyed. The next showBanner() destroys this view and creates a visible one, so the count
    // stays at 1.
    ASSERT_EQ(sdk().banners().views().size(), 1u);
    EXPECT_TRUE(sdk().banners().views()[0]->hidden);

    AdsUtility::showBanner();
    EXPECT_EQ(traceWith("banner.destroy"), std::vector<std::string>{"banner.destroy()"});
    ASSERT_EQ(sdk().banners().views().size(), 1u);
    EXPECT_FALSE(sdk().banners().views()[0]->hidden);
}

TEST_F(AdsUtilityTest, WithoutABannerUnitNoBannerIsCreated) {
    TessalAds::Instance()->adIDList.Admob.AdmobBannerAdUnitID.clear();
    AdsUtility::showBanner();
    AdsUtility::showBigBanner(BigBannerPosition::Left);
    EXPECT_EQ(loggedCount("Banner ID is NUll, Cannot Show Banner AD."), 1);
    EXPECT_TRUE(traceWith("banner.").empty());
    EXPECT_EQ(AdsUtility::state()->BigbannerView, nullptr);
}

TEST_F(AdsUtilityTest, AFailedLargeBannerIsLoggedOnceWithTheSdkMessage) {
    sdk().settings().bannerFail = true;
    sdk().settings().bannerFailMessage = "No fill";
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    AdsUtility::showBigBanner(BigBannerPosition::Right);  // the first view is gone before it fails
    // Failures arrive on a later frame. By then the second call has destroyed the first view, so
    // only the second failure is logged.
    frames(2);
    EXPECT_EQ(loggedCount("HandleBannerFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_EQ(tracedCount("banner.load()"), 2);  // nothing retried

    AdsUtility::showBigBanner(BigBannerPosition::Right);
    AdsUtility::hideBigBanner();  // detached and destroyed before its failure arrives
    frames(2);
    EXPECT_EQ(loggedCount("HandleBannerFailedToReceiveAd event received with message: No fill"), 1);
}

TEST_F(AdsUtilityTest, NoRewardedVideoGivesTheToastAndStartsALoad) {
    // Nothing is loaded, so the request turns into a toast and a load. The listener and the
    // completion handler are set only when a video is available, hence the empty reference and the
    // handler count of 0.
    AdsUtility::showRewardedVideo(listener);
    EXPECT_TRUE(traced("mediation.isRewardedVideoAvailable(4)"));
    EXPECT_TRUE(traced("mediation.loadRewardedVideo(4)"));
    EXPECT_TRUE(traced("native.utility.showToast(\"No Video is Availble, Please Try Later.\")"));
    EXPECT_TRUE(logged(tagged("Rewarded Button Clicked... showRewardedVideo")));
    EXPECT_TRUE(logged(tagged("Rewarded Button Clicked... NotRewardedVideoAvailable 4")));
    EXPECT_FALSE(AdsUtility::state()->RewardedcallbackObj);  // the listener is not changed
    EXPECT_EQ(TessalAds::onRewardedVideoAdCompletedEvent().count(), 0u);
    ASSERT_TRUE(sdk().utility().toast().has_value());
    advance(2.1);
    EXPECT_FALSE(sdk().utility().toast().has_value());
}

TEST_F(AdsUtilityTest, CompletedRewardedVideoRewardsTheListenerOnceAndLoadsTheNext) {
    playerClosesVideos();
    sdk().settings().rewardedLoadSeconds = 0;
    loadRewarded();
    AdsUtility::showRewardedVideo(listener);
    EXPECT_TRUE(traced("mediation.showRewardedVideo(4)"));
    // Asked again while the first is on screen and a second has loaded: still one handler.
    AdsUtility::showRewardedVideo(listener);
    // The second request found the video used up and started another load. With a load time of 0
    // one frame makes it ready, so the third request takes the available path while the first
    // video is still open.
    frames(1);
    AdsUtility::showRewardedVideo(listener);
    EXPECT_EQ(TessalAds::onRewardedVideoAdCompletedEvent().count(), 1u);
    // Counted after the repeated requests, so that the one extra load below can only come from the
    // completion.
    const int loadsBefore = tracedCount("mediation.loadRewardedVideo(4)");

    watchToTheEnd();
    EXPECT_EQ(listener->rewards, 1);
    EXPECT_EQ(loggedCount(tagged("Rewarded Video Complete User Shall be rewarded")), 1);
    EXPECT_EQ(tracedCount("mediation.loadRewardedVideo(4)"), loadsBefore + 1);
    // The listener stays registered for the next video.
    EXPECT_EQ(AdsUtility::state()->RewardedcallbackObj.get(), listener);
    EXPECT_EQ(TessalAds::onRewardedVideoAdCompletedEvent().count(), 1u);
}

TEST_F(AdsUtilityTest, ACallerThatIsNotAListenerEmptiesTheListener) {
    playerClosesVideos();
    sdk().settings().rewardedLoadSeconds = 0;
    loadRewarded();
    AdsUtility::showRewardedVideo(listener);
    watchToTheEnd();
    ASSERT_EQ(listener->rewards, 1);

    loadRewarded();
    // A caller without the reward interface replaces the stored listener with nothing. The
    // completion then logs the problem, rewards nobody and skips the reload that normally follows.
    AdsUtility::showRewardedVideo(stranger);
    EXPECT_FALSE(AdsUtility::state()->RewardedcallbackObj);
    const int loadsBefore = tracedCount("mediation.loadRewardedVideo(4)");
    watchToTheEnd();
    EXPECT_EQ(listener->rewards, 1);
    EXPECT_TRUE(logged(tagged("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.")));
    EXPECT_EQ(tracedCount("mediation.loadRewardedVideo(4)"), loadsBefore);  // no reload
}

TEST_F(AdsUtilityTest, NoCallerKeepsTheListener) {
    playerClosesVideos();
    sdk().settings().rewardedLoadSeconds = 0;
    loadRewarded();
    AdsUtility::showRewardedVideo(listener);
    watchToTheEnd();
    loadRewarded();
    // A null caller leaves the stored listener alone, unlike a caller of the wrong type, so the
    // second video brings its rewards to 2.
    AdsUtility::showRewardedVideo(nullptr);
    watchToTheEnd();
    EXPECT_EQ(listener->rewards, 2);
}

TEST_F(AdsUtilityTest, ADestroyedListenerIsNotCalled) {
    playerClosesVideos();
    sdk().settings().rewardedLoadSeconds = 0;
    loadRewarded();
    AdsUtility::showRewardedVideo(listener);
    // The listener goes while its video is still open, so the completion must notice that the
    // stored reference no longer leads to a live object instead of calling through it.
    engine.destroy(listener->gameObject());
    frames(1);  // destruction happens at the end of the frame
    watchToTheEnd();
    EXPECT_TRUE(logged(tagged("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.")));
    EXPECT_EQ(AdsUtility::state()->RewardedcallbackObj.ref().generation, 0u);
}

TEST(AdsUtilityEscape, SpacesBecomePercentTwentyAndPlusIsEncoded) {
    // A literal plus becomes %2B and a space %20, so no output may contain a plus. Text outside
    // ASCII is escaped byte by byte: the two UTF-8 bytes C3 A9 give %C3%A9. Hyphen, underscore,
    // dot and asterisk pass unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"a+b c", "a%2Bb%20c"},
        {"Issues With: Reef Hunt Platform: Headless",
         "Issues%20With%3A%20Reef%20Hunt%20Platform%3A%20Headless"},
        {"safe-_.*", "safe-_.*"},
        {"caf\xC3\xA9 &=?", "caf%C3%A9%20%26%3D%3F"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(AdsUtility::MyEscapeURL(in), out) << in;
        EXPECT_EQ(AdsUtility::MyEscapeURL(in).find('+'), std::string::npos);
    }
}

TEST_F(AdsUtilityTest, FeedbackMailAndStorePageGoThroughTheUrlOpener) {
    AdsUtility::sendFeedbackEmail("support@reefhunt.com");
    EXPECT_TRUE(traced("url.open(\"mailto:support@reefhunt.com?subject=Issues%20With%3A%20Reef%20Hunt"
                       "%20Platform%3A%20Headless&body=Please%20Type%20Your%20Feedback%20Below\")"));
    AdsUtility::openRateApp();
    EXPECT_TRUE(traced("url.open(\"https://play.google.com/store/apps/details?id=com.reefhunt.game\")"));
}

TEST_F(AdsUtilityTest, LogLinesCarryTheTagAndTheUnusedTimerAlwaysAgrees) {
    AdsUtility::log("hello");
    EXPECT_EQ(engine.log().lines().back(), "AdsUtility : hello");
    EXPECT_TRUE(AdsUtility::isDealayCompleteForAds());
    // Taken before the call so the stored time cannot be earlier; equality is allowed because both
    // readings may fall on the same clock tick.
    const auto before = std::chrono::system_clock::now();
    AdsUtility::setTime1ForAds();
    EXPECT_GE(AdsUtility::state()->Time1ForAds, before);
}

TEST(AdsUtilityRun, ANewEngineStartsAFreshPacingCount) {
    {
        // The inner block ends this engine before the next is built. Its count of 2 must not carry
        // over, or the new engine's first request would already be the substituted one.
        rh::Engine first;
        AdsUtility::showAd(2);
        AdsUtility::showAd(2);
        EXPECT_EQ(AdsUtility::state()->CPCheck, 2);
    }
    rh::Engine second;
    EXPECT_EQ(AdsUtility::state()->CPCheck, 0);
}

}  // namespace
