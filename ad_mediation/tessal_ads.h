#pragma once
// The ad-mediation SDK inside the game: one live component, kept across scene loads, that
// forwards requests to the native mediation library through TessalAdsMediationWrapper and turns
// the library's messages (sent to the object named "TessalAds") into its static events.
//
// The single instance and the events belong to the running engine, so handlers and the instance
// never outlive the run that registered them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ad_mediation/tessal_ads_mediation_wrapper.h"
#include "platform/core/engine.h"
#include "platform/sdk/sdk_event.h"
#include "shared/enum_info.h"

class TessalAds : public rh::Behaviour<TessalAds> {
public:
    enum class Platform : int32_t { Google = 41, Apple = 42, Amazon = 43 };
    enum class ShowAdMechanism : int32_t { RoundRobin = 1, Priority = 2 };

    struct AdmobIds {
        std::string AdmobBannerAdUnitID;  // empty: none configured
    };
    struct AdIDList {
        AdmobIds Admob;
    };

    static constexpr const char* gameObjectName = "TessalAds";

    // Configuration of the build.
    Platform platform = Platform::Google;
    std::string appName = "Reef Hunt";
    std::string bundleIdentifier = "com.reefhunt.game";
    // Empty until set by the scene; awake then takes the mediation configuration's banner unit.
    AdIDList adIDList;
    bool isRTB = false;
    bool isCOPPA = false;
    int32_t pendingBannerSceneIndex = -1;
    std::string userSignature;
    std::string bundleVersion;
    std::string moreAppsURL;
    std::string rateUsURL;
    std::string supportEmail;
    ShowAdMechanism showAdMechanism = ShowAdMechanism::RoundRobin;
    bool isHideAds = false;
    bool ShowLog = false;
    bool ChildDirected = false;
    std::vector<std::string> scenesArray;

    bool userConsent = false;
    bool initCalled = false;
    std::shared_ptr<TessalAdsMediationWrapper> tessalAdsMediation;
    // The last configuration text the library sent; the server-configuration component that
    // reads it is not part of this build.
    std::string lastServerResponse;

    // The single live instance, found in the loaded scenes when not yet known; null when no
    // scene holds one (never created here).
    static TessalAds* Instance();

    // Static events of the SDK.
    static rh::SdkEvent<>& onInterstitialAdShownEvent();
    static rh::SdkEvent<>& onInterstitialAdClickedEvent();
    static rh::SdkEvent<>& onVideoAdShownEvent();
    static rh::SdkEvent<>& onVideoAdClickedEvent();
    static rh::SdkEvent<>& onRewardedVideoAdShownEvent();
    static rh::SdkEvent<>& onRewardedVideoAdCompletedEvent();
    static rh::SdkEvent<>& onRewardedVideoAdClickEvent();
    static rh::SdkEvent<>& onPopupAdShownEvent();
    static rh::SdkEvent<const std::string&>& onNativeAdLoadedEvent();
    static rh::SdkEvent<const std::string&>& onNativeAdFailedToLoadEvent();
    static rh::SdkEvent<>& onTessalAdsInitializationSuccess();

    void awake() override;

    // Used by the game.
    void initialize(bool consent);
    void ShowInterstitial(int index);
    bool IsRewardedVideoAvailable(int index);
    void LoadRewarded(int index);
    void ShowRewardedVideo(int index);
    // Offered by the SDK, not used by the game.
    bool IsInterstitialAvailable(int index);
    void ShowBanner(int index);
    void ShowBanner(int index, int position);
    void ShowBanner(int index, int width, int height);
    void ShowBanner(int index, int width, int height, int position);
    void HideBanner();
    void ShowNativeAd(int index);
    void HideNative();
    void ShowIconAd(int index);
    void DestoryIconAd();
    void hideAllAds();
    void addAdmobTestDevice(const std::string& deviceId);

    // Messages from the native library.
    void onInterstitialAdShown(const std::string& arg);
    void onInterstitialAdClicked(const std::string& arg);
    void onVideoAdShown(const std::string& arg);
    void onVideoAdClicked(const std::string& arg);
    void onRewardedVideoAdShown(const std::string& arg);
    void onRewardedVideoAdCompleted(const std::string& arg);
    void onRewardedVideoAdClick(const std::string& arg);
    void onPopupAdShown(const std::string& arg);
    void onNativeAdLoaded(const std::string& arg);
    void onNativeAdFailedToLoad(const std::string& arg);
    void didInitialize(const std::string& arg);
    void onResponseRecieve(const std::string& arg);

    static void bind(rh::Binder<TessalAds>& b);
};

template <>
struct EnumInfo<TessalAds::Platform> {
    static constexpr std::array<rh::EnumName, 3> names{{{"Google", 41}, {"Apple", 42}, {"Amazon", 43}}};
};

template <>
struct EnumInfo<TessalAds::ShowAdMechanism> {
    static constexpr std::array<rh::EnumName, 2> names{{{"RoundRobin", 1}, {"Priority", 2}}};
};
