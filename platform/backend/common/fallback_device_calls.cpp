/*
 * Records vibration, URL and video calls in the engine's trace; an empty URL or file name is still
 * traced, then logged as well.
 */
#include "platform/backend/common/fallback_device_calls.h"

#include "platform/core/engine.h"

namespace rh {

void FallbackVibration::vibrate() { engine_.trace().write(formatTraceCall("device.vibrate", {})); }

void FallbackUrl::openUrl(const std::string& url) {
    engine_.trace().write(formatTraceCall("url.open", {url}));
    if (url.empty()) engine_.log().write("url.open: empty address, nothing opened");
}

std::shared_ptr<VideoRequest> FallbackVideo::play(const std::string& file) {
    engine_.trace().write(formatTraceCall("video.play", {file}));
    auto request = std::make_shared<VideoRequest>();
    if (file.empty()) {
        engine_.log().write("video.play: no file name, nothing played");
        request->error = "no file name";
    }
    // Set on failure too, so callers waiting on done finish; error tells the two apart.
    request->done = true;
    return request;
}

}  // namespace rh
