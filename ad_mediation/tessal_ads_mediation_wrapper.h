#pragma once
// Turns each TessalAds operation into a method call on the native mediation library's plugin
// object, arguments boxed in order. Without the native library (no bridge, or its class not
// there) there is no plugin: every call does nothing and every query answers false.
#include <string>

#include "platform/sdk/mediation_library.h"
#include "platform/sdk/native_bridge.h"

namespace rh {
class Engine;
}

class TessalAdsMediationWrapper {
public:
    // The plugin class of the maker's native library, a setting of the build.
    static constexpr const char* kPluginClassName = rh::MediationLibrary::kClassName;
    static constexpr int KCoordinateSystemBottomLeft = 1;

    // Looks up the activity and the plugin ("instance" on the plugin class) at once.
    explicit TessalAdsMediationWrapper(rh::Engine& engine);

    bool hasPlugin() const { return static_cast<bool>(_plugin); }

    void initialize(int platform, const std::string& appName, const std::string& bundleIdentifier,
                    const std::string& gameObjectName, bool userConsent);
    void showInterstitial(int index);
    bool isInterstitialAvailable(int index);
    bool isRewardedVideoAvailable(int index);
    void loadRewardedVideo(int index);
    void showRewardedVideo(int index);
    void showBanner(int index);
    void showBanner(int index, int position);
    void showBanner(int index, int width, int height);
    void showBanner(int index, int width, int height, int position);
    void hideBanner();
    void showNative(int index);
    void destroyNativeAd();
    void showIconAd(int index);
    void destroyIconAd();
    void hideAllAds();
    void addAdmobTestDevice(const std::string& deviceId);

    rh::NativeObjectPtr activityContext;
    rh::NativeObjectPtr _plugin;

private:
    void forward(const char* method, const rh::NativeArgs& args);
    bool ask(const char* method, const rh::NativeArgs& args);

    // The engine's service; it outlives every component, and so this wrapper.
    rh::NativeBridge* bridge_ = nullptr;
};
