#pragma once
// Start-up splash: plays one studio video full screen, then moves on to the next start-up scene.
#include "platform/core/engine.h"

class SplashVideo : public rh::Behaviour<SplashVideo> {
public:
    static constexpr int kNextScene = 1;

    // Tested in this order; the first one set picks the only video that plays.
    bool zorvanSplash = false;
    bool plimtarSplash = false;
    bool kestruneSplash = false;
    bool varnelSplash = false;
    bool oxwendSplash = false;

    void start() override;
    // Plays the chosen video, waiting for it to end, then loads the next scene.
    rh::Routine playThenMoveOn();

    // The video file the flags pick, or nullptr when none is set.
    const char* chosenVideo() const;

    static void bind(rh::Binder<SplashVideo>& b) {
        b.field("zorvanSplash", &SplashVideo::zorvanSplash)
            .field("plimtarSplash", &SplashVideo::plimtarSplash)
            .field("kestruneSplash", &SplashVideo::kestruneSplash)
            .field("varnelSplash", &SplashVideo::varnelSplash)
            .field("oxwendSplash", &SplashVideo::oxwendSplash);
    }
};
