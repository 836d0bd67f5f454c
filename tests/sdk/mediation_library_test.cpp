#include <gtest/gtest.h>

#include "sdk/sdk_test_fixture.h"

namespace {

// Stands in for the game's TessalAds object: records the messages the library sends it.
class Receiver : public rh::Behaviour<Receiver> {
public:
    std::vector<std::string> got;
    void shown(const std::string& a) { got.push_back("onInterstitialAdShown:" + a); }
    void rShown(const std::string& a) { got.push_back("onRewardedVideoAdShown:" + a); }
    void completed(const std::string& a) { got.push_back("onRewardedVideoAdCompleted:" + a); }
    void init(const std::string&) { got.push_back("didInitialize"); }
    static void bind(rh::Binder<Receiver>& b) {
        b.op("onInterstitialAdShown", &Receiver::shown)
            .op("onRewardedVideoAdShown", &Receiver::rShown)
            .op("onRewardedVideoAdCompleted", &Receiver::completed)
            .op("didInitialize", &Receiver::init);
    }
};

class MediationLibraryTest : public rh::test::SdkFixture {
protected:
    void SetUp() override {
        loadScene([this](rh::Scene& s) { receiver = &s.createObject("TessalAds").addComponent<Receiver>(); });
        frames(1);
    }
    Receiver* receiver = nullptr;
};

TEST_F(MediationLibraryTest, DidInitializeArrivesOnTheFrameAfterInitialize) {
    engine.postUiEvent([this] { call("initialize", {rh::NativeValue(), 41, "A", "B", "TessalAds", false}); });
    frames(1);
    EXPECT_TRUE(receiver->got.empty());
    frames(1);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"didInitialize"});
    EXPECT_FALSE(sdk().mediation().userConsent());
}

TEST_F(MediationLibraryTest, InterstitialFillDecidesWhetherOneIsReady) {
    sdk().settings().interstitialFill = 0;
    EXPECT_FALSE(call("isInterstitialAvailable", {2}).asBool());
    call("showInterstitial", {2});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());

    sdk().settings().interstitialFill = 1;
    EXPECT_TRUE(call("isInterstitialAvailable", {3}).asBool());

    // Half fill over many placements: some fill, some do not, and the same seed gives the same run.
    sdk().settings().interstitialFill = 0.5f;
    int filled = 0;
    for (int p = 100; p < 300; ++p) filled += call("isInterstitialAvailable", {p}).asBool();
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(MediationLibraryTest, AShownInterstitialLastsItsTimeEvenWhenTheGameIsFrozen) {
    sdk().settings().showSeconds = 2;
    engine.setTimeScale(0.0000001f);
    call("showInterstitial", {2});
    ASSERT_TRUE(sdk().mediation().openAdvertisement().has_value());
    EXPECT_EQ(sdk().mediation().openAdvertisement()->placement, 2);
    call("showInterstitial", {3});  // one at a time
    EXPECT_EQ(sdk().mediation().openAdvertisement()->placement, 2);
    advance(1.9);
    EXPECT_TRUE(receiver->got.empty());
    advance(0.2);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"onInterstitialAdShown:2"});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
}

TEST_F(MediationLibraryTest, RewardedVideosLoadShowOnceAndReportCompletion) {
    sdk().settings().rewardedLoadSeconds = 1;
    sdk().settings().showSeconds = -1;  // the desktop: until closed
    call("showRewardedVideo", {4});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
    call("loadRewardedVideo", {4});
    advance(0.9);
    EXPECT_FALSE(call("isRewardedVideoAvailable", {4}).asBool());
    EXPECT_TRUE(sdk().mediation().rewardedLoading(4));
    advance(0.2);
    EXPECT_TRUE(call("isRewardedVideoAvailable", {4}).asBool());
    EXPECT_FALSE(call("isRewardedVideoAvailable", {5}).asBool());

    call("showRewardedVideo", {4});
    EXPECT_FALSE(call("isRewardedVideoAvailable", {4}).asBool());  // used up
    advance(10);
    EXPECT_TRUE(receiver->got.empty());  // still open
    sdk().mediation().closeAdvertisement();
    frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"onRewardedVideoAdShown:4", "onRewardedVideoAdCompleted:4"}));
}

TEST_F(MediationLibraryTest, UtilityToastLastsTwoSecondsAndTheExitDialogAsks) {
    auto& bridge = sdk().bridge();
    bridge.callStatic(rh::NativeUtility::kClassName, "showToast", {"First"});
    advance(1.0);
    bridge.callStatic(rh::NativeUtility::kClassName, "showToast", {"Second"});
    advance(1.5);  // the first toast's time is over, the second's is not
    ASSERT_TRUE(sdk().utility().toast().has_value());
    EXPECT_EQ(*sdk().utility().toast(), "Second");
    advance(0.6);
    EXPECT_FALSE(sdk().utility().toast().has_value());

    bridge.callStatic(rh::NativeUtility::kClassName, "showExitDialog");
    EXPECT_TRUE(traced("native.utility.showExitDialog()"));
    sdk().utility().answerExitDialog(false);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(sdk().utility().exitDialogOpen());
    bridge.callStatic(rh::NativeUtility::kClassName, "showExitDialog");
    sdk().utility().answerExitDialog(true);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(traced("app.quit()"));
}

}  // namespace
