/*
 * Passes ad requests from the game to a native mediation library and raises the library's
 * callbacks as events. Requests go through tessalAdsMediation, which awake creates; until then
 * they do nothing and availability queries answer false, so awake has to come before initialize.
 * Callbacks arrive as string messages, and apart from onResponseRecieve, which stores its text,
 * each raises the event found through statics(). The instance and the events sit in the current
 * engine's run state, shared by the static accessors and the component.
 */
#include "ad_mediation/tessal_ads.h"

#include "platform/sdk/sdk_services.h"

namespace {

// What the SDK keeps for the whole run: the instance and the handlers of its events. Held by the
// engine, so a new run (a new engine) starts with neither.
struct TessalAdsStatics {
    rh::Handle<TessalAds> instance;
    rh::SdkEvent<> interstitialShown, interstitialClicked, videoShown, videoClicked;
    rh::SdkEvent<> rewardedShown, rewardedCompleted, rewardedClick, popupShown;
    rh::SdkEvent<const std::string&> nativeLoaded, nativeFailed;
    rh::SdkEvent<> initializationSuccess;
};

// Looked up afresh on each call, so a change of engine cannot leave callers with the old run's
// handlers. Null when no engine is current.
TessalAdsStatics* statics() {
    rh::Engine* engine = rh::Engine::current();
    if (!engine) return nullptr;
    return &engine->runState().get<TessalAdsStatics>();
}

// Without an engine nothing can raise an event; handlers added then go nowhere.
template <class... A>
rh::SdkEvent<A...>& orphan() {
    static rh::SdkEvent<A...> e;
    // One object serves all events with the same argument list; without clearing, a handler added
    // for one event would pile up and be reachable through another.
    e.clear();
    return e;
}

constexpr size_t kMaxServerResponseBytes = 64 * 1024;

}  // namespace

// Each accessor picks the event when called. A reference kept by a caller stays tied to the engine
// current at that time, so fetch it again for a new run.
#define RH_TESSAL_EVENT(name, member, ...)                       \
    rh::SdkEvent<__VA_ARGS__>& TessalAds::name() {               \
        if (auto* s = statics()) return s->member;               \
        return orphan<__VA_ARGS__>();                            \
    }
RH_TESSAL_EVENT(onInterstitialAdShownEvent, interstitialShown)
RH_TESSAL_EVENT(onInterstitialAdClickedEvent, interstitialClicked)
RH_TESSAL_EVENT(onVideoAdShownEvent, videoShown)
RH_TESSAL_EVENT(onVideoAdClickedEvent, videoClicked)
RH_TESSAL_EVENT(onRewardedVideoAdShownEvent, rewardedShown)
RH_TESSAL_EVENT(onRewardedVideoAdCompletedEvent, rewardedCompleted)
RH_TESSAL_EVENT(onRewardedVideoAdClickEvent, rewardedClick)
RH_TESSAL_EVENT(onPopupAdShownEvent, popupShown)
RH_TESSAL_EVENT(onNativeAdLoadedEvent, nativeLoaded, const std::string&)
RH_TESSAL_EVENT(onNativeAdFailedToLoadEvent, nativeFailed, const std::string&)
RH_TESSAL_EVENT(onTessalAdsInitializationSuccess, initializationSuccess)
#undef RH_TESSAL_EVENT

TessalAds* TessalAds::Instance() {
    TessalAdsStatics* s = statics();
    if (!s) return nullptr;
    if (TessalAds* live = s->instance.get()) return live;
    // Not null here: statics() gives a state only when there is a current engine.
    rh::Engine* engine = rh::Engine::current();
    if (TessalAds* found = engine->findObjectOfType<TessalAds>()) {
        s->instance = found;
        // With the handle set, awake later finds itself registered and takes neither branch, so
        // the object must be marked here to survive scene loads.
        engine->dontDestroyOnLoad(found->gameObject());
        return found;
    }
    return nullptr;
}

// Settles which component is the single one: with none registered this one takes the place, a
// second one has its whole game object destroyed, and one already registered by Instance() leaves
// the registration as it is.
void TessalAds::awake() {
    TessalAdsStatics* s = statics();
    TessalAds* current = s ? s->instance.get() : nullptr;
    if (!current) {
        if (s) s->instance = this;
        engine().dontDestroyOnLoad(gameObject());
    } else if (current != this) {
        engine().destroy(gameObject());
    }
    if (adIDList.Admob.AdmobBannerAdUnitID.empty())
        if (auto* sdk = engine().service<rh::SdkServices>())
            adIDList.Admob.AdmobBannerAdUnitID = sdk->settings().bannerUnit;
    tessalAdsMediation = std::make_shared<TessalAdsMediationWrapper>(engine());
}

// Takes effect once per component: after initialize(false), initialize(true) returns at once and
// userConsent stays false. The flag is set even when there is no wrapper, so the first call must
// come after awake.
void TessalAds::initialize(bool consent) {
    if (initCalled) return;
    initCalled = true;
    userConsent = consent;
    // The platform travels as its number, so Google arrives as 41. gameObjectName names the object
    // that the library's messages go to.
    if (tessalAdsMediation)
        tessalAdsMediation->initialize(static_cast<int>(platform), appName, bundleIdentifier,
                                       gameObjectName, userConsent);
}

void TessalAds::ShowInterstitial(int index) {
    if (tessalAdsMediation) tessalAdsMediation->showInterstitial(index);
}
bool TessalAds::IsRewardedVideoAvailable(int index) {
    return tessalAdsMediation && tessalAdsMediation->isRewardedVideoAvailable(index);
}
void TessalAds::LoadRewarded(int index) {
    if (tessalAdsMediation) tessalAdsMediation->loadRewardedVideo(index);
}
void TessalAds::ShowRewardedVideo(int index) {
    if (tessalAdsMediation) tessalAdsMediation->showRewardedVideo(index);
}
bool TessalAds::IsInterstitialAvailable(int index) {
    return tessalAdsMediation && tessalAdsMediation->isInterstitialAvailable(index);
}
void TessalAds::ShowBanner(int index) {
    if (tessalAdsMediation) tessalAdsMediation->showBanner(index);
}
// The overloads differ just in the number of ints: ShowBanner(0, 1) means position 1, while a size
// needs both values, as in ShowBanner(0, 320, 50).
void TessalAds::ShowBanner(int index, int position) {
    if (tessalAdsMediation) tessalAdsMediation->showBanner(index, position);
}
void TessalAds::ShowBanner(int index, int width, int height) {
    if (tessalAdsMediation) tessalAdsMediation->showBanner(index, width, height);
}
void TessalAds::ShowBanner(int index, int width, int height, int position) {
    if (tessalAdsMediation) tessalAdsMediation->showBanner(index, width, height, position);
}
void TessalAds::HideBanner() {
    if (tessalAdsMediation) tessalAdsMediation->hideBanner();
}
void TessalAds::ShowNativeAd(int index) {
    if (tessalAdsMediation) tessalAdsMediation->showNative(index);
}
void TessalAds::HideNative() {
    if (tessalAdsMediation) tessalAdsMediation->destroyNativeAd();
}
void TessalAds::ShowIconAd(int index) {
    if (tessalAdsMediation) tessalAdsMediation->showIconAd(index);
}
void TessalAds::DestoryIconAd() {
    if (tessalAdsMediation) tessalAdsMediation->destroyIconAd();
}
void TessalAds::hideAllAds() {
    if (tessalAdsMediation) tessalAdsMediation->hideAllAds();
}
void TessalAds::addAdmobTestDevice(const std::string& deviceId) {
    if (tessalAdsMediation) tessalAdsMediation->addAdmobTestDevice(deviceId);
}

// The message text is dropped because this event carries no argument; the parameter stays so that
// the callbacks share one signature for bind.
void TessalAds::onInterstitialAdShown(const std::string&) { onInterstitialAdShownEvent().raise(); }
void TessalAds::onInterstitialAdClicked(const std::string&) { onInterstitialAdClickedEvent().raise(); }
void TessalAds::onVideoAdShown(const std::string&) { onVideoAdShownEvent().raise(); }
void TessalAds::onVideoAdClicked(const std::string&) { onVideoAdClickedEvent().raise(); }
void TessalAds::onRewardedVideoAdShown(const std::string&) { onRewardedVideoAdShownEvent().raise(); }
void TessalAds::onRewardedVideoAdCompleted(const std::string&) {
    onRewardedVideoAdCompletedEvent().raise();
}
void TessalAds::onRewardedVideoAdClick(const std::string&) { onRewardedVideoAdClickEvent().raise(); }
void TessalAds::onPopupAdShown(const std::string&) { onPopupAdShownEvent().raise(); }
void TessalAds::onNativeAdLoaded(const std::string& arg) { onNativeAdLoadedEvent().raise(arg); }
void TessalAds::onNativeAdFailedToLoad(const std::string& arg) {
    onNativeAdFailedToLoadEvent().raise(arg);
}
void TessalAds::didInitialize(const std::string&) { onTessalAdsInitializationSuccess().raise(); }
void TessalAds::onResponseRecieve(const std::string& arg) {
    // Keeps at most the first 65536 bytes, which bounds the memory one message can hold. Shorter
    // or empty text is stored whole; longer text is cut by bytes, possibly inside a character.
    lastServerResponse = arg.substr(0, kMaxServerResponseBytes);
}

void TessalAds::bind(rh::Binder<TessalAds>& b) {
    b.enumField("platform", &TessalAds::platform, enumNames<Platform>())
        .field("appName", &TessalAds::appName)
        .field("bundleIdentifier", &TessalAds::bundleIdentifier)
        .field("isRTB", &TessalAds::isRTB)
        .field("isCOPPA", &TessalAds::isCOPPA)
        .field("pendingBannerSceneIndex", &TessalAds::pendingBannerSceneIndex)
        .field("userSignature", &TessalAds::userSignature)
        .field("bundleVersion", &TessalAds::bundleVersion)
        .field("moreAppsURL", &TessalAds::moreAppsURL)
        .field("rateUsURL", &TessalAds::rateUsURL)
        .field("supportEmail", &TessalAds::supportEmail)
        .enumField("showAdMechanism", &TessalAds::showAdMechanism, enumNames<ShowAdMechanism>())
        .field("isHideAds", &TessalAds::isHideAds)
        .field("ShowLog", &TessalAds::ShowLog)
        .field("ChildDirected", &TessalAds::ChildDirected)
        .field("userConsent", &TessalAds::userConsent)
        .field("initCalled", &TessalAds::initCalled);
    // These strings are plain text that the compiler does not compare with the method names, so a
    // rename must keep them in step with what the library sends.
    b.op("onInterstitialAdShown", &TessalAds::onInterstitialAdShown)
        .op("onInterstitialAdClicked", &TessalAds::onInterstitialAdClicked)
        .op("onVideoAdShown", &TessalAds::onVideoAdShown)
        .op("onVideoAdClicked", &TessalAds::onVideoAdClicked)
        .op("onRewardedVideoAdShown", &TessalAds::onRewardedVideoAdShown)
        .op("onRewardedVideoAdCompleted", &TessalAds::onRewardedVideoAdCompleted)
        .op("onRewardedVideoAdClick", &TessalAds::onRewardedVideoAdClick)
        .op("onPopupAdShown", &TessalAds::onPopupAdShown)
        .op("onNativeAdLoaded", &TessalAds::onNativeAdLoaded)
        .op("onNativeAdFailedToLoad", &TessalAds::onNativeAdFailedToLoad)
        .op("didInitialize", &TessalAds::didInitialize)
        .op("onResponseRecieve", &TessalAds::onResponseRecieve);
}
