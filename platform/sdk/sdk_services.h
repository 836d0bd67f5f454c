#pragma once
// Our stand-in SDKs, installed into an engine in one go: the native bridge with the mediation
// library and the utility class registered on it, banner ads, analytics and local notifications,
// all sharing one SdkSettings. The engine keeps them alive; `engine.service<rh::SdkServices>()`
// finds this object again.
#include <memory>
#include <string>

#include "platform/sdk/file_analytics.h"
#include "platform/sdk/file_notifications.h"
#include "platform/sdk/mediation_library.h"
#include "platform/sdk/native_bridge.h"
#include "platform/sdk/native_utility.h"
#include "platform/sdk/sdk_scheduler.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/standin_banner_ads.h"

namespace rh {

class Engine;

class SdkServices {
public:
    // Registers NativeBridge, BannerAds, Analytics and LocalNotifications on the engine. The data
    // folder holds the analytics and notification files; empty keeps them in memory. A second
    // call returns the services already installed.
    static SdkServices& install(Engine& engine, std::string dataDir);

    SdkServices(Engine& engine, std::string dataDir);
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    SdkSettings& settings() { return settings_; }
    NativeBridge& bridge() { return *bridge_; }
    MediationLibrary& mediation() { return *mediation_; }
    NativeUtility& utility() { return *utility_; }
    StandInBannerAds& banners() { return *banners_; }
    FileAnalytics& analytics() { return *analytics_; }
    FileNotifications& notifications() { return *notifications_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    SdkSettings settings_;
    SdkScheduler scheduler_;
    std::shared_ptr<NativeBridge> bridge_;
    std::shared_ptr<MediationLibrary> mediation_;
    std::shared_ptr<NativeUtility> utility_;
    std::shared_ptr<StandInBannerAds> banners_;
    std::shared_ptr<FileAnalytics> analytics_;
    std::shared_ptr<FileNotifications> notifications_;
};

}  // namespace rh
