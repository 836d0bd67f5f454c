#pragma once
// What a sound device is told about playback. The AudioSource keeps time itself, so a backend
// only has to start and stop voices; headless runs without one.
#include "platform/audio/audio_clip.h"

namespace rh {

class AudioSource;

struct AudioBackend {
    virtual ~AudioBackend() = default;
    // Playback of source.clip began from the start (also on each replay).
    virtual void onPlay(AudioSource& source) = 0;
    // Playback ended: stopped, finished, disabled or destroyed. One-shots end with it.
    virtual void onStop(AudioSource& source) = 0;
    virtual void onPause(AudioSource& source) {}
    virtual void onUnPause(AudioSource& source) {}
    virtual void onPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {}
};

}  // namespace rh
