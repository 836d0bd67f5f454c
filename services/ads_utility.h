#pragma once
// The one place every screen asks for advertisements: interstitial pacing, the exit flow of the
// main menu, the standard and the large banner, rewarded videos and their completion listener,
// the store and feedback links, and the tagged debug log the other services share.
//
// A static utility with no instances. Its state lives as long as the engine (one engine is one
// run of the game), so nothing it remembers can outlive the scene objects and SDK views it points
// at, and a fresh engine starts with a fresh pacing count.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/sdk/banner_ads.h"
#include "platform/sdk/native_utility.h"
#include "shared/game_enums.h"
#include "shared/rewarded_video_listenrer.h"

namespace rh {
class Component;
class Engine;
}  // namespace rh

class AdsUtility {
public:
    // Prefix of every line written through log(): "AdsUtility : <msg>".
    static constexpr std::string_view kLogTag = "AdsUtility";
    static constexpr std::string_view kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";

    struct State {
        std::shared_ptr<rh::BannerView> BigbannerView;
        std::shared_ptr<rh::BannerView> SmartBannerView;
        rh::AdRequest bigBannerView_request;
        rh::AdRequest SmartBannerView_request;
        int CPCheck = 0;
        // Non-owning: a handle, so a destroyed listener reads as none.
        rh::Handle<rh::Component> RewardedcallbackObj;
        std::string fullClassName = rh::NativeUtility::kClassName;
        std::chrono::system_clock::time_point Time1ForAds{};
        // The large banner placed by showBigBanner, and the screen it was placed for: it is
        // placed again when the screen changes size (a window leaving full screen, a phone
        // turned), so it never stays where the old screen had room for it.
        std::optional<BigBannerPosition> bigBannerPosition;
        int bigBannerScreenWidth = 0, bigBannerScreenHeight = 0;
        bool followsScreen = false;  // the per-frame check is hooked in
    };
    // The running engine's state; nullptr when no engine runs.
    static State* state();

    static void showAd(int index);
    static void showExitAd();
    static void showBanner();
    static void showSmartBanner();
    static void hideBanner();
    static void showBigBanner(BigBannerPosition position);
    static void ShowLargeBanner(int width, int height, int posX, int posY);
    static void hideBigBanner();
    // Each frame: places the large banner again for the screen's new size, if it changed.
    static void followScreen();
    static void HandleOnBigBannerAdFailedToLoad(rh::BannerView* sender,
                                                const rh::AdFailedToLoadEventArgs& args);
    // caller may be null; a caller that is not a RewardedVideoListenrer empties the listener.
    static void showRewardedVideo(rh::Component* caller);
    static void internalRewardedComplete();
    static bool isDealayCompleteForAds();
    static void setTime1ForAds();
    static void openRateApp();
    // A one-line toast from the native utility class, over whatever is on screen.
    static void showToast(std::string_view text);
    static void sendFeedbackEmail(const std::string& supportEmail);
    static std::string MyEscapeURL(std::string_view text);
    static void log(std::string_view msg);

    AdsUtility() = delete;
};
