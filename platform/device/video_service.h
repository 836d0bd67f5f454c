#pragma once
// Full-screen video playback of the application's bundled media files, looked up by name.
#include <string>

namespace rh {

class VideoService {
public:
    virtual ~VideoService() = default;
    // Trace `video.play("Zorvan.mp4")`. Plays on a black background with no controls; a touch
    // cancels it. Returns only when the video has ended or been cancelled (the headless backend
    // returns at once). A missing file is one log line and an immediate return.
    virtual void playFullScreen(const std::string& file) = 0;
};

}  // namespace rh
