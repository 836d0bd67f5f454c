#pragma once
// Full-screen video playback of the application's bundled media files, looked up by name. A
// video plays while the frame loop goes on; a routine waits for it with
//     co_await rh::playVideo(engine(), "Zorvan.mp4");
// so no backend blocks its loop (the browser and phones cannot) for a splash clip.
#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace rh {

class Engine;

struct VideoRequest {
    bool done = false;       // ended, cancelled or failed
    bool cancelled = false;  // a touch ended it early
    std::string error;       // why it did not play, when it did not
};

class VideoService {
public:
    virtual ~VideoService() = default;
    // Trace `video.play("Zorvan.mp4")`. Plays on a black background with no controls; a touch
    // cancels it. The request is done once the video has ended or been cancelled; the backend
    // completes it on the main thread, and may do so during this call (the headless backend
    // always does). A missing file is one log line and a request that is done at once.
    virtual std::shared_ptr<VideoRequest> play(const std::string& file) = 0;
};

// Awaitable for routines: resumes the routine on the first frame on which the video is done,
// or goes straight on when it already is.
class VideoAwait {
public:
    explicit VideoAwait(std::shared_ptr<VideoRequest> request) : request_(std::move(request)) {}

    bool await_ready() const noexcept { return request_->done; }
    void await_suspend(Routine::Handle h) {
        h.promise().scheduler->waitPredicate(h.promise().slot, this, [](void* self) {
            return static_cast<VideoAwait*>(self)->request_->done;
        });
    }
    std::shared_ptr<VideoRequest> await_resume() noexcept { return std::move(request_); }

private:
    std::shared_ptr<VideoRequest> request_;
};

// Starts the video. Without a video service on the engine the request is done at once, with
// one log line.
VideoAwait playVideo(Engine& engine, const std::string& file);

}  // namespace rh
