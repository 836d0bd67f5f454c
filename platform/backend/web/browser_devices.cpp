/*
 * Answers the engine's device calls with short synchronous hops into JavaScript. The two actions,
 * vibrating and opening an address, write their trace line before anything can refuse them, and
 * their scripts also record the call on Module.rhWeb once the page is installed. The screen
 * queries hold nothing but the canvas id and measure again on each call, so a resize shows at the
 * next one.
 */
#include "platform/backend/web/browser_devices.h"

#include <emscripten.h>

#include "platform/backend/common/url_scheme.h"
#include "platform/backend/web/browser_page.h"
#include "platform/core/engine.h"

EM_JS(void, rh_vibrate, (int milliseconds), {
    var w = Module.rhWeb;
    if (w) w.vibrations++;
    try {
        // The count above goes up even where the browser has no vibration, so it tells of
        // requests, not of buzzes.
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (err) {
    }
});

EM_JS(void, rh_open_url, (const char* urlPtr), {
    var url = UTF8ToString(urlPtr);
    var w = Module.rhWeb;
    if (w) w.openedUrls.push(url);
    try {
        // Clicking a link hands the address to the mail handler without opening an empty tab for
        // it.
        if (url.toLowerCase().indexOf("mailto:") === 0) {
            var a = document.createElement("a");
            a.href = url;
            a.rel = "noopener";
            a.click();
        } else {
            window.open(url, "_blank", "noopener,noreferrer");
        }
    } catch (err) {
        if (w) w.logs.push("url.open: the browser did not open " + url + " (" + (err.message || err) + ")");
    }
});

// Only an explicit false is offline; a browser that lacks the property reads as online.
EM_JS(int, rh_online, (), { return navigator.onLine === false ? 0 : 1; });
EM_JS(int, rh_rotate_card, (), { return window.reefHuntPage && window.reefHuntPage.rotateCard ? 1 : 0; });

namespace rh::web {

// About as long as a phone's own short buzz.
constexpr int kVibrationMs = 400;

void BrowserVibration::vibrate() {
    engine_.trace().write(formatTraceCall("device.vibrate", {}));
    rh_vibrate(kVibrationMs);
}

void BrowserUrl::openUrl(const std::string& url) {
    engine_.trace().write(formatTraceCall("url.open", {url}));
    if (url.empty()) {
        engine_.log().write("url.open: empty address, nothing opened");
        return;
    }
    if (!isOpenableUrl(url)) {
        engine_.log().write("url.open: refused " + url + " (only http, https and mailto addresses open)");
        return;
    }
    rh_open_url(url.c_str());
}

NetworkService::Reachability BrowserNetwork::reachability() const {
    return rh_online() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool BrowserScreen::covered() const { return rh_rotate_card() != 0; }

int BrowserScreen::width() const {
    double cssWidth = 0, cssHeight = 0;
    int w = 0, h = 0;
    canvasSizes(canvasId_.c_str(), cssWidth, cssHeight, w, h);
    return w;
}

int BrowserScreen::height() const {
    double cssWidth = 0, cssHeight = 0;
    int w = 0, h = 0;
    canvasSizes(canvasId_.c_str(), cssWidth, cssHeight, w, h);
    return h;
}

// The drawing buffer's pixels to the CSS pixel, which is the page's device pixel ratio unless
// the platform draws coarser (a software renderer does).
float BrowserScreen::dpi() const {
    double cssWidth = 0, cssHeight = 0;
    int w = 0, h = 0;
    canvasSizes(canvasId_.c_str(), cssWidth, cssHeight, w, h);
    // A 1600-pixel buffer laid out 800 CSS pixels wide gives ratio 2, so 320 dpi. Without a
    // measured canvas the device's ratio stands in, and a ratio of 0 or less becomes 1, so 160
    // dpi.
    const double ratio = cssWidth > 0 && w > 0 ? w / cssWidth : devicePixelRatio();
    return static_cast<float>(160.0 * (ratio > 0 ? ratio : 1.0));
}

}  // namespace rh::web
