/*
 * Answers screen size, density and covered state straight from the shared settings, with nothing
 * cached, so a test can change them mid-run. The settings pointer must not be null.
 */
#pragma once
#include <memory>

#include "platform/backend/common/fallback_settings.h"
#include "platform/device/screen_service.h"

namespace rh {

class FallbackScreen : public ScreenService {
public:
    explicit FallbackScreen(std::shared_ptr<const FallbackSettings> settings)
        : settings_(std::move(settings)) {}
    int width() const override { return settings_->screenWidth; }
    int height() const override { return settings_->screenHeight; }
    float dpi() const override { return settings_->dpi; }
    bool covered() const override { return settings_->screenCovered; }

private:
    std::shared_ptr<const FallbackSettings> settings_;
};

}  // namespace rh
