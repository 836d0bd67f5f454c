/*
 * Relays calls to a plugin object reached through the engine's native bridge. The constructor
 * fetches the activity and the plugin once, and the public operations then go through forward, or
 * through ask when an answer is needed. Both check for the plugin first, so callers need no check
 * of their own.
 */
#include "ad_mediation/tessal_ads_mediation_wrapper.h"

#include "platform/core/engine.h"

TessalAdsMediationWrapper::TessalAdsMediationWrapper(rh::Engine& engine)
    : bridge_(engine.service<rh::NativeBridge>()) {
    // Leaves activityContext and _plugin empty, which is the state forward and ask test for.
    if (!bridge_) return;
    activityContext = bridge_->currentActivity();
    _plugin = bridge_->callStatic(kPluginClassName, "instance").asObject();
}

// For calls without an answer: whatever the plugin returns is dropped.
void TessalAdsMediationWrapper::forward(const char* method, const rh::NativeArgs& args) {
    if (!_plugin || !bridge_) return;
    bridge_->call(_plugin, method, args);
}

bool TessalAdsMediationWrapper::ask(const char* method, const rh::NativeArgs& args) {
    if (!_plugin || !bridge_) return false;
    // The false given to asBool is the fallback for a reply that holds no boolean, so an unclear
    // answer counts as not available.
    return bridge_->call(_plugin, method, args).asBool(false);
}

void TessalAdsMediationWrapper::initialize(int platform, const std::string& appName,
                                           const std::string& bundleIdentifier,
                                           const std::string& gameObjectName, bool userConsent) {
    // The arguments are matched by position, with the activity first; changing their order here
    // changes what the plugin receives.
    forward("initialize", {activityContext, platform, appName, bundleIdentifier, gameObjectName, userConsent});
}

void TessalAdsMediationWrapper::showInterstitial(int index) { forward("showInterstitial", {index}); }
bool TessalAdsMediationWrapper::isInterstitialAvailable(int index) {
    return ask("isInterstitialAvailable", {index});
}
bool TessalAdsMediationWrapper::isRewardedVideoAvailable(int index) {
    return ask("isRewardedVideoAvailable", {index});
}
void TessalAdsMediationWrapper::loadRewardedVideo(int index) { forward("loadRewardedVideo", {index}); }
void TessalAdsMediationWrapper::showRewardedVideo(int index) { forward("showRewardedVideo", {index}); }
void TessalAdsMediationWrapper::showBanner(int index) { forward("showBanner", {index}); }
// The four overloads send the same method name, and the argument list alone tells them apart: {0,
// 1} is index and position, {0, 320, 50} is index, width and height.
void TessalAdsMediationWrapper::showBanner(int index, int position) {
    forward("showBanner", {index, position});
}
void TessalAdsMediationWrapper::showBanner(int index, int width, int height) {
    forward("showBanner", {index, width, height});
}
void TessalAdsMediationWrapper::showBanner(int index, int width, int height, int position) {
    forward("showBanner", {index, width, height, position});
}
void TessalAdsMediationWrapper::hideBanner() { forward("hideBanner", {}); }
void TessalAdsMediationWrapper::showNative(int index) { forward("showNative", {index}); }
void TessalAdsMediationWrapper::destroyNativeAd() { forward("destroyNativeAd", {}); }
void TessalAdsMediationWrapper::showIconAd(int index) { forward("showIconAd", {index}); }
void TessalAdsMediationWrapper::destroyIconAd() { forward("destroyIconAd", {}); }
void TessalAdsMediationWrapper::hideAllAds() { forward("hideAllAds", {}); }
void TessalAdsMediationWrapper::addAdmobTestDevice(const std::string& deviceId) {
    forward("addAdmobTestDevice", {deviceId});
}
