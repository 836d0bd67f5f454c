/*
 * Runs the splash as one routine begun in start(): take the file the flags pick, wait for it to
 * play, then load the next scene.
 */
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

void SplashVideo::start() { startRoutine(playThenMoveOn()); }

rh::Routine SplashVideo::playThenMoveOn() {
    if (const char* file = chosenVideo()) {
        // The next scene loads once the video has ended or a touch cancelled it.
        if (engine().service<rh::VideoService>()) {
            co_await rh::playVideo(engine(), file);
        } else {
            engine().log().write(std::string("SplashVideo: no video playback, skipped ") + file);
        }
    }
    // Reached on every path, so start-up still moves on when no flag is set or there is no video
    // service.
    engine().loadScene(kNextScene);
}
