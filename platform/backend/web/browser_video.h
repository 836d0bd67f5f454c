#pragma once
// Full-screen video in the browser: the clip, read from the files packed with the page, plays
// in a <video> element laid over the canvas on black, muted (so browsers let it start on their
// own) and without controls. A tap, click or key ends it early; it ends by itself at its end.
// A clip that is not packed, or that the browser cannot play, is one log line and a request
// that is done at once (or on the next frame). The frame loop takes the outcome from the page
// and completes the request.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/video_service.h"

namespace rh {

class Engine;

namespace web {

// Full path in the page's packed files, or empty when the file is not there.
using AssetLookup = std::function<std::string(std::string_view name)>;

class BrowserVideo : public VideoService {
public:
    // Creates the service, puts it on the engine and hooks its completion into every frame.
    static std::shared_ptr<BrowserVideo> install(Engine& engine, AssetLookup assets);

    BrowserVideo(Engine& engine, AssetLookup assets) : engine_(engine), assets_(std::move(assets)) {}
    ~BrowserVideo() override;

    std::shared_ptr<VideoRequest> play(const std::string& file) override;
    // Frame loop: completes the request once the page says the clip is over.
    void poll();

private:
    Engine& engine_;
    AssetLookup assets_;
    std::shared_ptr<VideoRequest> playing_;
    int playingId_ = 0;
    int nextId_ = 1;
};

}  // namespace web
}  // namespace rh
