#pragma once
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/screen_service.h"

namespace rh {

class HeadlessScreen : public ScreenService {
public:
    explicit HeadlessScreen(std::shared_ptr<const HeadlessSettings> settings)
        : settings_(std::move(settings)) {}
    int width() const override { return settings_->screenWidth; }
    int height() const override { return settings_->screenHeight; }
    float dpi() const override { return settings_->dpi; }
    bool covered() const override { return settings_->screenCovered; }

private:
    std::shared_ptr<const HeadlessSettings> settings_;
};

}  // namespace rh
