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
    // Messages are matched by these strings, so each must equal the name the library sends. The
    // methods push that same name into got, with the placement after a colon where a test needs
    // it.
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
    // What the game does once the player has answered the consent question.
    void initialize() {
        // The fifth value names the object that receives the messages, so it must match the one
        // SetUp creates; the last is the player's consent. Two frames let didInitialize arrive,
        // and clearing got keeps it out of the lists compared later.
        call("initialize", {rh::NativeValue(), 41, "A", "B", "TessalAds", true});
        frames(2);
        receiver->got.clear();
    }
    Receiver* receiver = nullptr;
};

TEST_F(MediationLibraryTest, DidInitializeArrivesOnTheFrameAfterInitialize) {
    // Posted as a UI event, the call runs inside the first frame, so the reply has to wait for the
    // second.
    engine.postUiEvent([this] { call("initialize", {rh::NativeValue(), 41, "A", "B", "TessalAds", false}); });
    frames(1);
    EXPECT_TRUE(receiver->got.empty());
    frames(1);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"didInitialize"});
    EXPECT_FALSE(sdk().mediation().userConsent());
}

// Until the game initialises it (after the consent question) the library has nothing to show.
TEST_F(MediationLibraryTest, BeforeInitializeNothingIsAvailableAndNothingShows) {
    // Full fill and instant loading leave the absent initialize() as the reason for the refusals
    // below; the same settings give an interstitial once it has run.
    sdk().settings().interstitialFill = 1;
    sdk().settings().rewardedLoadSeconds = 0;
    EXPECT_FALSE(call("isInterstitialAvailable", {2}).asBool());
    call("showInterstitial", {2});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
    EXPECT_TRUE(logged("Mediation stand-in: showInterstitial(2) before initialize, nothing to show"));
    call("loadRewardedVideo", {4});
    advance(1);
    EXPECT_FALSE(call("isRewardedVideoAvailable", {4}).asBool());
    EXPECT_FALSE(sdk().mediation().rewardedLoading(4));
    call("showRewardedVideo", {4});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
    EXPECT_TRUE(receiver->got.empty());

    initialize();
    EXPECT_TRUE(call("isInterstitialAvailable", {2}).asBool());
    call("showInterstitial", {2});
    EXPECT_TRUE(sdk().mediation().openAdvertisement().has_value());
}

TEST_F(MediationLibraryTest, InterstitialFillDecidesWhetherOneIsReady) {
    initialize();
    sdk().settings().interstitialFill = 0;
    EXPECT_FALSE(call("isInterstitialAvailable", {2}).asBool());
    call("showInterstitial", {2});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());

    sdk().settings().interstitialFill = 1;
    EXPECT_TRUE(call("isInterstitialAvailable", {3}).asBool());

    // Half fill over many placements: some fill, some do not, and the same seed gives the same run.
    sdk().settings().interstitialFill = 0.5f;
    int filled = 0;
    // 200 placements at one half should fill about 100, with a standard deviation near 7. Limits
    // of 60 and 140 therefore tolerate a change of seed but still fail if the fill is treated as
    // all or nothing.
    for (int p = 100; p < 300; ++p) filled += call("isInterstitialAvailable", {p}).asBool();
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(MediationLibraryTest, AShownInterstitialLastsItsTimeEvenWhenTheGameIsFrozen) {
    initialize();
    sdk().settings().showSeconds = 2;
    // At this scale 2.1 real seconds are about 0.0000002 game seconds, so the advertisement can
    // only end on time by counting real time.
    engine.setTimeScale(0.0000001f);
    call("showInterstitial", {2});
    ASSERT_TRUE(sdk().mediation().openAdvertisement().has_value());
    EXPECT_EQ(sdk().mediation().openAdvertisement()->placement, 2);
    call("showInterstitial", {3});  // one at a time
    EXPECT_EQ(sdk().mediation().openAdvertisement()->placement, 2);
    // 1.9 s is just short of the 2 s show time and the next step reaches 2.1, so the message must
    // fall between the two checks.
    advance(1.9);
    EXPECT_TRUE(receiver->got.empty());
    advance(0.2);
    EXPECT_EQ(receiver->got, std::vector<std::string>{"onInterstitialAdShown:2"});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
}

TEST_F(MediationLibraryTest, RewardedVideosLoadShowOnceAndReportCompletion) {
    initialize();
    sdk().settings().rewardedLoadSeconds = 1;
    sdk().settings().showSeconds = 12;  // a long video the player closes, as on the desktop
    sdk().settings().autoClose = false;
    call("showRewardedVideo", {4});
    EXPECT_FALSE(sdk().mediation().openAdvertisement().has_value());
    call("loadRewardedVideo", {4});
    advance(0.9);
    EXPECT_FALSE(call("isRewardedVideoAvailable", {4}).asBool());
    EXPECT_TRUE(sdk().mediation().rewardedLoading(4));
    advance(0.2);
    EXPECT_TRUE(call("isRewardedVideoAvailable", {4}).asBool());
    // Readiness is kept per placement: loading 4 leaves 5 unavailable.
    EXPECT_FALSE(call("isRewardedVideoAvailable", {5}).asBool());

    call("showRewardedVideo", {4});
    EXPECT_FALSE(call("isRewardedVideoAvailable", {4}).asBool());  // used up
    // 10 s of the 12 leave the video open. The next 2.1 s pass its end, but with autoClose off it
    // still needs the close below.
    advance(10);
    EXPECT_TRUE(receiver->got.empty());  // still open
    advance(2.1);                         // watched to its end
    EXPECT_TRUE(sdk().mediation().closeAdvertisement());
    frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"onRewardedVideoAdShown:4", "onRewardedVideoAdCompleted:4"}));
}

// What closing does depends on the kind of advertisement and on whether it has run its time.
TEST_F(MediationLibraryTest, ClosingFollowsTheCountdownAndTheVideosEnd) {
    initialize();
    sdk().settings().showSeconds = 3;
    sdk().settings().autoClose = false;
    sdk().settings().rewardedLoadSeconds = 0;
    // An early close is refused for an interstitial but accepted for a rewarded video, which then
    // loses its completed message. The sent list is exact, including order.
    struct Case {
        const char* what;
        bool rewarded;
        double watched;          // real seconds before the close is tried
        bool closes;
        std::vector<std::string> sent;
    } cases[] = {
        {"interstitial before its countdown", false, 1.0, false, {}},
        {"interstitial after its countdown", false, 3.1, true, {"onInterstitialAdShown:2"}},
        {"rewarded video closed early", true, 1.0, true, {"onRewardedVideoAdShown:4"}},
        {"rewarded video watched through", true, 3.1, true,
         {"onRewardedVideoAdShown:4", "onRewardedVideoAdCompleted:4"}},
    };
    for (const Case& c : cases) {
        receiver->got.clear();
        if (c.rewarded) {
            call("loadRewardedVideo", {4});
            frames(1);
            call("showRewardedVideo", {4});
        } else {
            call("showInterstitial", {2});
        }
        ASSERT_TRUE(sdk().mediation().openAdvertisement().has_value()) << c.what;
        EXPECT_FLOAT_EQ(sdk().mediation().progress(), 0) << c.what;
        advance(c.watched);
        // Checked only before the end: after 1.0 s, 2 s are left and progress is about 0.33,
        // whereas at 3.1 s the same formulas would give -0.1 and 1.03.
        if (c.watched < 3) {
            EXPECT_NEAR(sdk().mediation().secondsLeft(), 3 - c.watched, 0.05) << c.what;
            EXPECT_NEAR(sdk().mediation().progress(), c.watched / 3, 0.02) << c.what;
        }
        EXPECT_EQ(sdk().mediation().closeAdvertisement(), c.closes) << c.what;
        frames(1);
        EXPECT_EQ(receiver->got, c.sent) << c.what;
        EXPECT_EQ(sdk().mediation().openAdvertisement().has_value(), !c.closes) << c.what;
        // Only one advertisement can be open, so a refused one must be closed before the next case
        // starts. 1.0 + 2.5 = 3.5 s is past its 3 s countdown.
        if (!c.closes) {  // the card stays; after its countdown it closes
            advance(2.5);
            EXPECT_TRUE(sdk().mediation().closeAdvertisement()) << c.what;
            frames(1);
            EXPECT_EQ(receiver->got, std::vector<std::string>{"onInterstitialAdShown:2"}) << c.what;
        }
    }
    // A video that was closed early sends nothing more when its time would have run out.
    receiver->got.clear();
    advance(4);
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_FALSE(sdk().mediation().closeAdvertisement());  // nothing open
}

TEST_F(MediationLibraryTest, UtilityToastLastsTwoSecondsAndTheExitDialogAsks) {
    auto& bridge = sdk().bridge();
    bridge.callStatic(rh::NativeUtility::kClassName, "showToast", {"First"});
    advance(1.0);
    bridge.callStatic(rh::NativeUtility::kClassName, "showToast", {"Second"});
    advance(1.5);  // the first toast's time is over, the second's is not
    ASSERT_TRUE(sdk().utility().toast().has_value());
    EXPECT_EQ(*sdk().utility().toast(), "Second");
    // The second toast began at 1.0 s and lasts until 3.0; this step moves the clock from 2.5 to
    // 3.1.
    advance(0.6);
    EXPECT_FALSE(sdk().utility().toast().has_value());

    bridge.callStatic(rh::NativeUtility::kClassName, "showExitDialog");
    EXPECT_TRUE(traced("native.utility.showExitDialog()"));
    // Answering false closes the dialog without quitting, so it is shown again for the second
    // answer.
    sdk().utility().answerExitDialog(false);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(sdk().utility().exitDialogOpen());
    bridge.callStatic(rh::NativeUtility::kClassName, "showExitDialog");
    sdk().utility().answerExitDialog(true);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(traced("app.quit()"));
}

}  // namespace
