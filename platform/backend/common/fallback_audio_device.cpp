#include "platform/backend/common/fallback_audio_device.h"

namespace rh {

void FallbackAudioDevice::play(const AudioSnapshot& snapshot, const AudioClips&) {
    last_ = snapshot;
    // Bounded, so a long headless run does not keep every footstep: tests look at a few frames.
    if (events_.size() + snapshot.events.size() > kKeptEvents) events_.clear();
    events_.insert(events_.end(), snapshot.events.begin(), snapshot.events.end());
    ++frames_;
}

}  // namespace rh
