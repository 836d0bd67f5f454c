#pragma once
// A device that plays audio snapshots: the mixer on the desktop and in the browser; headless
// records them for tests.
#include "platform/audio/audio_snapshot.h"

namespace rh {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(const AudioSnapshot& snapshot, const AudioClips& clips) = 0;
};

}  // namespace rh
