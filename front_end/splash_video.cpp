#include "front_end/splash_video.h"

#include <string>

#include "platform/device/video_service.h"

const char* SplashVideo::chosenVideo() const {
    if (zorvanSplash) return "Zorvan.mp4";
    if (plimtarSplash) return "Plimtar.mp4";
    if (kestruneSplash) return "Kestrune.mp4";
    if (varnelSplash) return "Varnel.mp4";
    if (oxwendSplash) return "Oxwend.mp4";
    return nullptr;
}

void SplashVideo::start() {
    if (const char* file = chosenVideo()) {
        // Blocks until the video ends or a touch cancels it; only then does the next scene load.
        if (rh::VideoService* video = engine().service<rh::VideoService>()) {
            video->playFullScreen(file);
        } else {
            engine().log().write(std::string("SplashVideo: no video playback, skipped ") + file);
        }
    }
    engine().loadScene(kNextScene);
}
