/*
 * Offers hand-triggered ad and analytics calls, which bind exposes by name. Ad calls go straight
 * to AdsUtility and events through CustomAnalytics, while the end of a rewarded video comes back
 * through the listener interface.
 */
#include "services/demo.h"

#include "services/ads_utility.h"
#include "services/custom_analytics.h"

void Demo::showInter() {
    AdsUtility::showAd(2);
    CustomAnalytics::logDesignEvent("AdShown");
    // With level "1" the three level calls send level_started_1, level_failed_1 and
    // level_completed_1 in one press.
    CustomAnalytics::logLevelStarted("1");
    CustomAnalytics::logLevelFailed("1");
    CustomAnalytics::logLevelCompleted("1");
    CustomAnalytics::logDesignEvent("TestEvent");
}

// Passes this object as the listener, which AdsUtility holds without owning; completion arrives in
// RewardedVideoComplete.
void Demo::showRewarded() { AdsUtility::showRewardedVideo(this); }

void Demo::showBanner() { AdsUtility::showBanner(); }

void Demo::showLargeBanner() { AdsUtility::showBigBanner(BigBannerPosition::Right); }

void Demo::RewardedVideoComplete() {
    engine().log().write("AdmobMediationManager::: Yohooooooo User has been rewarded.");
}

// The remote configuration is not part of this build; the button is kept for the layout.
void Demo::getRemoteValues() {}

void Demo::bind(rh::Binder<Demo>& b) {
    b.op("showInter", &Demo::showInter)
        .op("showRewarded", &Demo::showRewarded)
        .op("showBanner", &Demo::showBanner)
        .op("showLargeBanner", &Demo::showLargeBanner)
        .op("RewardedVideoComplete", &Demo::RewardedVideoComplete)
        .op("getRemoteValues", &Demo::getRemoteValues);
}
