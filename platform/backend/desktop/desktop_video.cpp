#include "platform/backend/desktop/desktop_video.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace rh::desktop {

namespace {

// Picture times are rounded by the container; a picture due within this is due now.
constexpr double kTimeSlack = 1e-6;

bool ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

std::string videoBesideBinary(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link leads to the running program, so the working folder does not matter. With the
    // error_code forms a failed lookup gives an empty path instead of an exception.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path path = exe.parent_path() / "videos" / file;
    return fs::exists(path, ec) ? path.string() : std::string();
}

DesktopVideo::DesktopVideo(Engine& engine, Locate locate, Plays plays)
    : engine_(engine), locate_(std::move(locate)), plays_(std::move(plays)) {
    // filterInput() stops adding at kMaxTouches, so the list never has to grow during a frame.
    swallowedTouches_.reserve(kMaxTouches);
}

std::shared_ptr<VideoRequest> DesktopVideo::failed(const std::string& file, const std::string& why) {
    engine_.log().write("Video: " + file + " not played (" + why + ")");
    auto request = std::make_shared<VideoRequest>();
    request->done = true;
    request->error = why;
    return request;
}

std::shared_ptr<VideoRequest> DesktopVideo::play(const std::string& file) {
    engine_.trace().write(formatTraceCall("video.play", {file}));
    // This comes before any check of the new clip, so even a name that turns out to be missing
    // ends the one playing.
    if (playing()) finish(true, {});
    if (plays_ && !plays_()) {
        auto skipped = std::make_shared<VideoRequest>();
        skipped->done = true;
        return skipped;
    }
    if (file.empty()) return failed("(no name)", "no file name");
    const std::string path = locate_ ? locate_(file) : std::string();
    if (path.empty()) return failed(file, "no such file");
    std::string error;
    if (!decoder_.open(path, error)) return failed(file, error);
    // The first picture is decoded before request_ is set, so a file without one never counts as
    // playing.
    const video::VideoDecoder::Result first = decoder_.next(error);
    if (first != video::VideoDecoder::Result::Frame) {
        decoder_.close();
        return failed(file, first == video::VideoDecoder::Result::End ? "it holds no picture" : error);
    }
    file_ = file;
    request_ = std::make_shared<VideoRequest>();
    clock_ = 0;
    shownAt_ = decoder_.frameTime();
    // Without a usable frame rate the clip runs at 30 pictures a second; a rate of 25 gives 0.04 s
    // each.
    frameLength_ = decoder_.frameRate() > 0 ? 1.0 / decoder_.frameRate() : 1.0 / 30.0;
    shown_ = 0;
    publish();
    return request_;
}

void DesktopVideo::publish() {
    ++serial_;
    ++shown_;
    VideoFrame frame;
    frame.active = true;
    // The size of the buffer itself, which follows the clip when its picture size changes; the
    // renderer makes a new texture when it does.
    frame.width = decoder_.width();
    frame.height = decoder_.height();
    frame.pixels = decoder_.pixels();
    frame.serial = serial_;
    RenderWorld::of(engine_).setVideo(frame);
}

void DesktopVideo::finish(bool cancelled, std::string error) {
    // The decoder stays open: the last snapshot may still point at its picture until the next
    // frame is extracted, and opening the next clip closes it anyway.
    RenderWorld::of(engine_).setVideo(VideoFrame{});
    // Needs a clip playing, as it writes through the request. request_ is emptied first and done
    // set last, so whoever sees done finds playing() false and the outcome filled in.
    std::shared_ptr<VideoRequest> request = std::move(request_);
    request_.reset();
    request->cancelled = cancelled;
    request->error = std::move(error);
    request->done = true;
}

void DesktopVideo::advance(double seconds) {
    if (!playing()) return;
    // A negative, infinite or NaN time leaves the clock where it was.
    if (std::isfinite(seconds) && seconds > 0) clock_ += seconds;
    bool changed = false;
    // With 0.04 s pictures, the one at 0 shown and the clock at 0.10, the picture at 0.04 is
    // skipped as late, the one at 0.08 is converted because 0.10 lies before 0.12, and the loop
    // stops there.
    while (clock_ + kTimeSlack >= shownAt_ + frameLength_) {
        // Pictures that are already late are decoded but not converted; only the one due now is.
        const bool dueNow = clock_ + kTimeSlack < shownAt_ + 2 * frameLength_;
        std::string error;
        const video::VideoDecoder::Result r = decoder_.next(error, dueNow);
        if (r == video::VideoDecoder::Result::End) {
            // The end is met only when a further picture falls due, so the last one has had its
            // full time.
            finish(false, {});
            return;
        }
        if (r == video::VideoDecoder::Result::Error) {
            engine_.log().write("Video: " + file_ + " stopped at " + std::to_string(int(shownAt_ * 1000)) +
                                " ms (" + error + ")");
            finish(false, error);
            return;
        }
        // A picture stamped earlier than the last one still moves the clip on by one.
        shownAt_ = std::max(decoder_.frameTime(), shownAt_ + frameLength_ * 0.5);
        changed = changed || dueNow;
        if (dueNow) break;
    }
    if (changed) publish();
}

void DesktopVideo::filterInput(RawInputState& raw) {
    const std::bitset<kKeyCount> held = raw.keys;
    if (playing()) {
        bool fingerDown = false;
        for (int i = 0; i < raw.touchCount; ++i) {
            const TouchPoint& t = raw.touches[size_t(i)];
            // Only a finger that lands now ends the clip; one already down is hidden from the game
            // but skips nothing.
            if (t.phase == TouchPhase::Began) fingerDown = true;
            if (!ended(t.phase) &&
                std::find(swallowedTouches_.begin(), swallowedTouches_.end(), t.id) == swallowedTouches_.end() &&
                swallowedTouches_.size() < kMaxTouches)
                swallowedTouches_.push_back(t.id);
        }
        swallowedKeys_ |= held;
        raw.mouseDelta = {};
        raw.mouseWheel = 0;
        raw.joystickAxes.fill(0);
        // If A was held before and A and Space are held now, only Space is new, and it ends the
        // clip.
        if (fingerDown || (held & ~previousKeys_).any()) finish(true, {});
    }
    // What the clip took stays the clip's until it is let go.
    swallowedKeys_ &= held;
    // The press that ended the clip just above is masked here too, in the same frame.
    raw.keys &= ~swallowedKeys_;
    int kept = 0;
    for (int i = 0; i < raw.touchCount; ++i) {
        const TouchPoint t = raw.touches[size_t(i)];
        auto it = std::find(swallowedTouches_.begin(), swallowedTouches_.end(), t.id);
        if (it == swallowedTouches_.end()) {
            // Kept touches move to the front in place; kept never passes i, so no unread touch is
            // overwritten.
            raw.touches[size_t(kept++)] = t;
        } else if (ended(t.phase)) {
            // The lifted finger is forgotten without being kept, so the game does not see its end,
            // and a later touch with the same id gets through.
            swallowedTouches_.erase(it);
        }
    }
    raw.touchCount = kept;
    // Stored unfiltered and also while no clip plays, so a key already down when a clip starts is
    // not taken for a new press.
    previousKeys_ = held;
}

}  // namespace rh::desktop
