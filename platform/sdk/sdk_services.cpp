/*
 * Builds the SDK objects around one settings object and one scheduler, then hands them to the
 * engine as services. The settings and scheduler are declared ahead of the SDKs, so they exist
 * when the SDK constructors receive them.
 */
#include "platform/sdk/sdk_services.h"

#include "platform/core/engine.h"

namespace rh {

SdkServices::SdkServices(Engine& engine, std::string dataDir)
    : dataDir_(std::move(dataDir)),
      scheduler_(engine),
      bridge_(std::make_shared<NativeBridge>(engine.log(), engine.trace())),
      mediation_(std::make_shared<MediationLibrary>(engine, scheduler_, settings_)),
      utility_(std::make_shared<NativeUtility>(engine, scheduler_)),
      banners_(std::make_shared<StandInBannerAds>(engine.trace(), scheduler_, settings_)),
      analytics_(std::make_shared<FileAnalytics>(engine.trace(), settings_, dataDir_)),
      notifications_(std::make_shared<FileNotifications>(engine.trace(), dataDir_, &engine.log())) {
    bridge_->registerClass(MediationLibrary::kClassName, MediationLibrary::kTraceArea, mediation_);
    bridge_->registerClass(NativeUtility::kClassName, NativeUtility::kTraceArea, utility_);
}

SdkServices& SdkServices::install(Engine& engine, std::string dataDir) {
    // On a repeat call the new dataDir is ignored, and the first one stays in force.
    if (auto* existing = engine.service<SdkServices>()) return *existing;
    auto services = std::make_shared<SdkServices>(engine, std::move(dataDir));
    engine.setService<NativeBridge>(services->bridge_);
    engine.setService<BannerAds>(services->banners_);
    engine.setService<Analytics>(services->analytics_);
    engine.setService<LocalNotifications>(services->notifications_);
    // Besides letting the next install find this object, this keeps alive the scheduler and
    // settings, which the banner ads hold by reference.
    engine.setService<SdkServices>(services);
    return *services;
}

}  // namespace rh
