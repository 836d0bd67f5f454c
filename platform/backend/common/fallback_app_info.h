#pragma once
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/app_info_service.h"

namespace rh {

class HeadlessAppInfo : public AppInfoService {
public:
    explicit HeadlessAppInfo(std::shared_ptr<const HeadlessSettings> settings)
        : settings_(std::move(settings)) {}
    std::string productName() const override { return settings_->productName; }
    std::string identifier() const override { return settings_->identifier; }
    std::string platform() const override { return settings_->platform; }
    std::string version() const override { return settings_->version; }

private:
    std::shared_ptr<const HeadlessSettings> settings_;
};

}  // namespace rh
