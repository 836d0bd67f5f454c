#pragma once
// The one-shot device calls, which a target without the device can only record: vibration, opening URLs
// and full-screen video (which "ends" at once).
#include <string>

#include "platform/device/url_service.h"
#include "platform/device/vibration_service.h"
#include "platform/device/video_service.h"

namespace rh {

class Engine;

class FallbackVibration : public VibrationService {
public:
    explicit FallbackVibration(Engine& engine) : engine_(engine) {}
    void vibrate() override;

private:
    Engine& engine_;
};

class FallbackUrl : public UrlService {
public:
    explicit FallbackUrl(Engine& engine) : engine_(engine) {}
    void openUrl(const std::string& url) override;

private:
    Engine& engine_;
};

class FallbackVideo : public VideoService {
public:
    explicit FallbackVideo(Engine& engine) : engine_(engine) {}
    // Nothing to show: the request is done before this returns.
    std::shared_ptr<VideoRequest> play(const std::string& file) override;

private:
    Engine& engine_;
};

}  // namespace rh
