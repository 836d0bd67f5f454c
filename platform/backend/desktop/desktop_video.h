#pragma once
// Full-screen video on the desktop: a clip is decoded on the main thread against the frame
// loop's real time and handed to the renderer through the render world's video frame, so the
// loop keeps running (and the window answering) while it plays. A splash clip costs a few
// milliseconds a picture at 30 pictures a second, which the loop affords without a worker.
//
// A new key, mouse button or finger ends the clip at once (the request reads cancelled). Nothing
// reaches the game while a clip covers it, and what ended the clip stays hidden from the game
// until it is released, so the click that skips the splash never also presses a button of the
// screen underneath.
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/video/video_decoder.h"
#include "platform/core/input.h"
#include "platform/device/video_service.h"

namespace rh {

class Engine;

namespace desktop {

// `videos/NAME` next to the running binary, where the build makes the clips; empty when absent.
std::string videoBesideBinary(const std::string& file);

class DesktopVideo : public VideoService {
public:
    // Where a clip's file is, by its name ("Zorvan.mp4"); empty when there is none.
    using Locate = std::function<std::string(const std::string& file)>;

    // Whether a clip asked for now really plays; when it says no, the request is done at once
    // after its trace line, as headless (scripted runs that did not ask for video).
    using Plays = std::function<bool()>;

    DesktopVideo(Engine& engine, Locate locate, Plays plays = {});

    // Trace `video.play("Zorvan.mp4")`. The first picture shows in this frame. A missing or
    // unplayable file is one log line and a request done at once with the reason; a clip still
    // playing is ended first, as cancelled.
    std::shared_ptr<VideoRequest> play(const std::string& file) override;

    // Before the engine reads this frame's input: ends the clip on a new press or finger and
    // hides the clip's input from the game.
    void filterInput(RawInputState& raw);
    // Moves the clip on by `seconds` of real time; the picture due replaces the last one, and the
    // request is done once the last picture has had its time.
    void advance(double seconds);

    bool playing() const { return request_ != nullptr; }
    // Seconds of the clip played so far.
    double clock() const { return clock_; }
    // Time of the picture shown now, in seconds from the first.
    double shownTime() const { return shownAt_; }
    // Pictures of this clip (or the last one) that reached the screen; skipped late ones are not.
    int64_t picturesShown() const { return shown_; }

private:
    void publish();
    void finish(bool cancelled, std::string error);
    std::shared_ptr<VideoRequest> failed(const std::string& file, const std::string& why);

    Engine& engine_;
    Locate locate_;
    Plays plays_;
    video::VideoDecoder decoder_;
    std::shared_ptr<VideoRequest> request_;
    std::string file_;
    double clock_ = 0;
    double shownAt_ = 0;
    double frameLength_ = 1.0 / 30.0;
    uint64_t serial_ = 0;  // over all clips, so the renderer never mistakes a new clip's picture
    int64_t shown_ = 0;
    std::bitset<kKeyCount> previousKeys_;
    std::bitset<kKeyCount> swallowedKeys_;
    std::vector<int32_t> swallowedTouches_;
};

}  // namespace desktop
}  // namespace rh
