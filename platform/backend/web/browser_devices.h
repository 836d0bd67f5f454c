#pragma once
// The one-shot device calls and queries the page answers itself: vibration (the Vibration API
// where the browser has it), opening addresses in a new tab, reachability from navigator.onLine,
// the screen as the canvas's drawing buffer with the page's density, and what the build says
// about itself.
#include <string>

#include "platform/device/app_info_service.h"
#include "platform/device/network_service.h"
#include "platform/device/screen_service.h"
#include "platform/device/url_service.h"
#include "platform/device/vibration_service.h"

namespace rh {

class Engine;

namespace web {

class BrowserVibration : public VibrationService {
public:
    explicit BrowserVibration(Engine& engine) : engine_(engine) {}
    void vibrate() override;

private:
    Engine& engine_;
};

// http and https open in a new tab with no way back to the game's page (noopener); mailto goes
// to the mail client. Anything else is refused with one log line, as on the desktop.
class BrowserUrl : public UrlService {
public:
    explicit BrowserUrl(Engine& engine) : engine_(engine) {}
    void openUrl(const std::string& url) override;

private:
    Engine& engine_;
};

// The browser knows only online or offline, not which kind of network: online reads as a
// local-area network, the kind that does not cost the player data as far as the game assumes.
class BrowserNetwork : public NetworkService {
public:
    Reachability reachability() const override;
};

// Density: a CSS pixel is the browser's density-independent unit, which is what the game's
// 160-dots-per-inch baseline stands for, so dpi is 160 times the drawing buffer's pixels to
// the CSS pixel (the device pixel ratio, unless the platform draws coarser).
class BrowserScreen : public ScreenService {
public:
    explicit BrowserScreen(std::string canvasId) : canvasId_(std::move(canvasId)) {}
    int width() const override;
    int height() const override;
    float dpi() const override;
    // While the page's turn-sideways card is up (page.js decides, for upright phones).
    bool covered() const override;

private:
    std::string canvasId_;
};

// The game's store name and identifier, and "WebGL" as the platform, the name players and
// support know a browser build by.
class BrowserAppInfo : public AppInfoService {
public:
    std::string productName() const override { return "Reef Hunt"; }
    std::string identifier() const override { return "com.reefhunt.game"; }
    std::string platform() const override { return "WebGL"; }
    std::string version() const override { return "1.0"; }
};

}  // namespace web
}  // namespace rh
