#pragma once
// What a script changes in the desktop target while it runs in a window.
namespace rh {

struct DesktopSettings {
    // Without live services (a scripted window run) a video plays for real only when this is set
    // (a scenario's `config video.play true`); otherwise it is over as soon as it is asked for, so
    // scripted timings stay what they were written for.
    bool playVideos = false;
};

}  // namespace rh
