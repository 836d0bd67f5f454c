/*
 * Drives the TessalAds component from both ends: calls on it must appear in the engine's trace as
 * plugin calls, and messages posted to the object named TessalAds must come out as its static
 * events. Most tests share a fixture that loads the ads scene and fetches the instance; the last
 * two build a bare engine, one whose bridge lacks the plugin class and one whose scene lacks the
 * component. Load and show delays come from the SDK's settings and are checked by advancing time
 * just short of them, then past them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ad_mediation/tessal_ads.h"
#include "services/ads_fixture.h"

namespace {

class TessalAdsTest : public rh::test::AdsFixture {
protected:
    void SetUp() override {
        loadAdsScene();
        frames(1);
        ads = TessalAds::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null ads.
        ASSERT_NE(ads, nullptr);
    }
    TessalAds* ads = nullptr;
};

TEST_F(TessalAdsTest, TheInstanceIsFoundSurvivesSceneLoadsAndACopyRemovesItself) {
    // Living in the persistent scene is what lets the instance outlast the scene load below.
    EXPECT_EQ(ads->gameObject().scene(), &engine.persistentScene());
    EXPECT_TRUE(traced("mediation.instance()"));
    loadAdsScene();  // a second scene that brings its own copy
    frames(1);
    EXPECT_EQ(TessalAds::Instance(), ads);
    // The pointer check shows the first instance stayed; this count shows that the copy was
    // removed and not merely passed over.
    EXPECT_EQ(engine.findObjectsOfType<TessalAds>().size(), 1u);
}

TEST_F(TessalAdsTest, InitializeRunsOnceWithTheFirstConsentFlag) {
    ads->initialize(false);
    // The second call carries the opposite flag, so both the traced argument and userConsent tell
    // which call won.
    ads->initialize(true);
    EXPECT_EQ(traceWith("mediation.initialize"),
              std::vector<std::string>{
                  "mediation.initialize(activity,41,\"Reef Hunt\",\"com.reefhunt.game\",\"TessalAds\",false)"});
    EXPECT_FALSE(ads->userConsent);
    EXPECT_EQ(sdk().mediation().initializeCount(), 1);
}

TEST_F(TessalAdsTest, EveryOperationReachesItsPluginMethodWithItsArgumentsInOrder) {
    // Each case pairs one call with its exact trace line. The ShowBanner overloads share a plugin
    // method name and differ in their arguments, so all four forms are listed.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ads->ShowInterstitial(3); }, "mediation.showInterstitial(3)"},
        {[&] { ads->IsRewardedVideoAvailable(4); }, "mediation.isRewardedVideoAvailable(4)"},
        {[&] { ads->LoadRewarded(4); }, "mediation.loadRewardedVideo(4)"},
        {[&] { ads->ShowRewardedVideo(4); }, "mediation.showRewardedVideo(4)"},
        {[&] { ads->IsInterstitialAvailable(2); }, "mediation.isInterstitialAvailable(2)"},
        {[&] { ads->ShowBanner(1); }, "mediation.showBanner(1)"},
        {[&] { ads->ShowBanner(1, 2); }, "mediation.showBanner(1,2)"},
        {[&] { ads->ShowBanner(1, 320, 50); }, "mediation.showBanner(1,320,50)"},
        {[&] { ads->ShowBanner(1, 320, 50, 2); }, "mediation.showBanner(1,320,50,2)"},
        {[&] { ads->HideBanner(); }, "mediation.hideBanner()"},
        {[&] { ads->ShowNativeAd(5); }, "mediation.showNative(5)"},
        {[&] { ads->HideNative(); }, "mediation.destroyNativeAd()"},
        {[&] { ads->ShowIconAd(6); }, "mediation.showIconAd(6)"},
        {[&] { ads->DestoryIconAd(); }, "mediation.destroyIconAd()"},
        {[&] { ads->hideAllAds(); }, "mediation.hideAllAds()"},
        {[&] { ads->addAdmobTestDevice("ABC"); }, "mediation.addAdmobTestDevice(\"ABC\")"},
    };
    for (const auto& [call, line] : cases) {
        // SetUp has already traced lines of its own. Clearing them and comparing the whole list
        // also catches a call that reaches the plugin twice or brings another one with it.
        engine.trace().clear();
        call();
        EXPECT_EQ(engine.trace().lines(), std::vector<std::string>{line});
    }
}

TEST_F(TessalAdsTest, QueriesAnswerWhatTheLibraryHas) {
    initializeAds();
    // With a one-second load the answer is still no at 0.5 s and yes at 1.1 s.
    sdk().settings().rewardedLoadSeconds = 1;
    EXPECT_FALSE(ads->IsRewardedVideoAvailable(4));
    ads->LoadRewarded(4);
    advance(0.5);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable(4));
    advance(0.6);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable(4));
    EXPECT_TRUE(ads->IsInterstitialAvailable(2));
    // Set before the show, so that no replacement fills the gap once the ready interstitial is
    // used; otherwise the last query could find a new one.
    sdk().settings().interstitialFill = 0;
    ads->ShowInterstitial(2);  // uses the ready one up
    advance(2.5);
    EXPECT_FALSE(ads->IsInterstitialAvailable(2));
}

TEST_F(TessalAdsTest, LibraryMessagesRaiseTheirEvents) {
    int count = 0;
    std::string text;
    struct Case {
        const char* message;
        // The accessors are static members, so an ordinary function pointer can name each event in
        // the table.
        rh::SdkEvent<>& (*event)();
    } cases[] = {
        {"onInterstitialAdShown", &TessalAds::onInterstitialAdShownEvent},
        {"onInterstitialAdClicked", &TessalAds::onInterstitialAdClickedEvent},
        {"onVideoAdShown", &TessalAds::onVideoAdShownEvent},
        {"onVideoAdClicked", &TessalAds::onVideoAdClickedEvent},
        {"onRewardedVideoAdShown", &TessalAds::onRewardedVideoAdShownEvent},
        {"onRewardedVideoAdCompleted", &TessalAds::onRewardedVideoAdCompletedEvent},
        {"onRewardedVideoAdClick", &TessalAds::onRewardedVideoAdClickEvent},
        {"onPopupAdShown", &TessalAds::onPopupAdShownEvent},
        {"didInitialize", &TessalAds::onTessalAdsInitializationSuccess},
    };
    // Handlers are captureless lambdas turned into function pointers, so they reach the test's
    // locals through statics. The pointer is set again on every run because count is a new local
    // each time.
    static int* counter;
    counter = &count;
    auto bump = +[] { ++*counter; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        count = 0;
        c.event().add(bump);
        engine.nativeMessages().post("TessalAds", c.message, "x");
        frames(1);
        EXPECT_EQ(count, 1);
        // With the handler attached to one event at a time, a message that raised a different
        // event would leave count at 0.
        c.event().remove(bump);
    }
    static std::string* received;
    received = &text;
    // Both handlers append to one string, so the expected text checks each payload and the order
    // of delivery together.
    auto keep = +[](const std::string& s) { *received += s + ";"; };
    TessalAds::onNativeAdLoadedEvent().add(keep);
    TessalAds::onNativeAdFailedToLoadEvent().add(keep);
    engine.nativeMessages().post("TessalAds", "onNativeAdLoaded", "NetA");
    engine.nativeMessages().post("TessalAds", "onNativeAdFailedToLoad", "NetB");
    // This message ends up in a field of the component, and text must not pick it up.
    engine.nativeMessages().post("TessalAds", "onResponseRecieve", "{\"config\":1}");
    frames(1);
    EXPECT_EQ(text, "NetA;NetB;");
    EXPECT_EQ(ads->lastServerResponse, "{\"config\":1}");
}

TEST_F(TessalAdsTest, ACompletedRewardedVideoRaisesOncePerAttachedHandler) {
    static int calls;
    // The static outlives the test, so it is reset in case the test is repeated in one process.
    calls = 0;
    auto handler = +[] { ++calls; };
    TessalAds::onRewardedVideoAdCompletedEvent().add(handler);
    // The same handler is added twice on purpose: events keep duplicates, so one completion calls
    // it twice.
    TessalAds::onRewardedVideoAdCompletedEvent().add(handler);
    initializeAds();
    sdk().settings().rewardedLoadSeconds = 0;
    sdk().settings().showSeconds = 0.5f;
    ads->LoadRewarded(4);
    // Even with a load time of zero, a frame is run before the video is shown.
    frames(1);
    ads->ShowRewardedVideo(4);
    // The video lasts 0.5 s: nothing may be raised at 0.4 s, and both calls must have come by 0.7
    // s.
    advance(0.4);
    EXPECT_EQ(calls, 0);
    advance(0.3);
    EXPECT_EQ(calls, 2);
    // Removing takes away one of the two entries, so the next message adds a single call: 2 + 1 =
    // 3.
    TessalAds::onRewardedVideoAdCompletedEvent().remove(handler);
    engine.nativeMessages().post("TessalAds", "onRewardedVideoAdCompleted", "4");
    frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(TessalAdsTest, InitialisationSuccessComesOnTheFrameAfterInitialize) {
    static int calls;
    calls = 0;
    TessalAds::onTessalAdsInitializationSuccess().add(+[] { ++calls; });
    // Posting the call makes it run inside the first frame, so the success event is due in the
    // second. A direct call would happen before the first frame and shift the count.
    engine.postUiEvent([this] { ads->initialize(true); });
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TessalAdsTest, HandlersAndTheInstanceBelongToOneRun) {
    TessalAds::onInterstitialAdShownEvent().add(+[] {});
    EXPECT_EQ(TessalAds::onInterstitialAdShownEvent().count(), 1u);
    rh::Engine other;  // the current engine while it lives
    // The static accessors answer for the current engine, so the handler added above is not seen
    // here although the fixture's engine still exists.
    EXPECT_EQ(TessalAds::onInterstitialAdShownEvent().count(), 0u);
    EXPECT_EQ(TessalAds::Instance(), nullptr);
}

TEST(TessalAdsWithoutLibrary, EveryCallDoesNothingAndQueriesAnswerFalse) {
    rh::Engine engine;
    // This bridge has no plugin class registered, so the component has to work without one.
    engine.setService<rh::NativeBridge>(std::make_shared<rh::NativeBridge>(engine.log(), engine.trace()));
    int index = engine.registerScene("S", [](rh::Scene& s) { s.createObject("TessalAds").addComponent<TessalAds>(); });
    engine.loadSceneNow(index);
    TessalAds* ads = TessalAds::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->tessalAdsMediation->hasPlugin());
    EXPECT_FALSE(ads->IsRewardedVideoAvailable(4));
    ads->initialize(true);
    ads->ShowInterstitial(2);
    EXPECT_TRUE(engine.trace().lines().empty());
    // Several calls were made above, yet the missing class is logged once.
    EXPECT_EQ(engine.log().count("Native bridge: no class \"com.tessalads.mediation.TessalAdsPlugin\"; its calls do nothing"), 1);
}

TEST(TessalAdsWithoutScene, InstanceIsNoneAndNothingIsCreated) {
    rh::Engine engine;
    int index = engine.registerScene("Empty", [](rh::Scene&) {});
    engine.loadSceneNow(index);
    EXPECT_EQ(TessalAds::Instance(), nullptr);
    // Checked after Instance() has been called, so it also shows that asking does not create the
    // component.
    EXPECT_EQ(engine.findObjectsOfType<TessalAds>().size(), 0u);
}

}  // namespace
