#pragma once
// The audio device without a sound card: keeps a copy of the last snapshot (in storage reused
// frame after frame), every voice event since it was last cleared, and a count of frames, so
// tests see exactly what a mixer would be told.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"

namespace rh {

class FallbackAudioDevice : public AudioDevice {
public:
    static constexpr size_t kKeptEvents = 4096;
    // The whole log up front, so recording never allocates in a warm frame.
    FallbackAudioDevice() { events_.reserve(kKeptEvents); }
    void play(const AudioSnapshot& snapshot, const AudioClips& clips) override;

    const AudioSnapshot& lastSnapshot() const { return last_; }
    // Events of every frame so far, in order; a test clears it to look at what follows.
    const std::vector<VoiceEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    int64_t frameCount() const { return frames_; }

private:
    AudioSnapshot last_;
    std::vector<VoiceEvent> events_;
    int64_t frames_ = 0;
};

}  // namespace rh
