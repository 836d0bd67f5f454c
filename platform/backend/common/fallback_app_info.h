/*
 * Answers the app's identity queries from the shared settings, reading them on each call and
 * returning copies of the strings. The settings pointer must not be null, since no query checks
 * it.
 */
#pragma once
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/app_info_service.h"

namespace rh {

class FallbackAppInfo : public AppInfoService {
public:
    explicit FallbackAppInfo(std::shared_ptr<const FallbackSettings> settings)
        : settings_(std::move(settings)) {}
    std::string productName() const override { return settings_->productName; }
    std::string identifier() const override { return settings_->identifier; }
    std::string platform() const override { return settings_->platform; }
    std::string version() const override { return settings_->version; }

private:
    std::shared_ptr<const FallbackSettings> settings_;
};

}  // namespace rh
