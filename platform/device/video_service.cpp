/*
 * Starts a video and wraps its request for a routine to await. When no request can be had, an
 * already finished one takes its place, so the awaiter never holds null.
 */
#include "platform/device/video_service.h"

#include "platform/core/engine.h"

namespace rh {

VideoAwait playVideo(Engine& engine, const std::string& file) {
    if (auto* video = engine.service<VideoService>()) {
        if (auto request = video->play(file)) return VideoAwait(std::move(request));
    } else {
        engine.log().write("No video playback: " + file + " skipped");
    }
    auto skipped = std::make_shared<VideoRequest>();
    skipped->done = true;
    skipped->error = "no video service";
    return VideoAwait(std::move(skipped));
}

}  // namespace rh
