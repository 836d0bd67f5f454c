#pragma once
// The one-shot device calls, which a headless device can only record: vibration, opening URLs
// and full-screen video (which "ends" at once).
#include <string>

#include "platform/device/url_service.h"
#include "platform/device/vibration_service.h"
#include "platform/device/video_service.h"

namespace rh {

class Engine;

class HeadlessVibration : public VibrationService {
public:
    explicit HeadlessVibration(Engine& engine) : engine_(engine) {}
    void vibrate() override;

private:
    Engine& engine_;
};

class HeadlessUrl : public UrlService {
public:
    explicit HeadlessUrl(Engine& engine) : engine_(engine) {}
    void openUrl(const std::string& url) override;

private:
    Engine& engine_;
};

class HeadlessVideo : public VideoService {
public:
    explicit HeadlessVideo(Engine& engine) : engine_(engine) {}
    // Nothing to show: the request is done before this returns.
    std::shared_ptr<VideoRequest> play(const std::string& file) override;

private:
    Engine& engine_;
};

}  // namespace rh
