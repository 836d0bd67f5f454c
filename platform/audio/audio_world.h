#pragma once
// The engine-scoped list of what can be heard: audio sources and listeners join it while
// enabled. Sources post their voices' starts, stops and pauses as they happen; after the frame's
// last call-in the world adds what changed on the sounding sources (gain, pitch, loop, position),
// the listener's pose, the master volume and pause, and hands the snapshot to the installed
// AudioDevice.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_snapshot.h"
#include "platform/core/engine.h"

namespace rh {

class AudioListener;
class AudioSource;

class AudioWorld {
public:
    explicit AudioWorld(Engine& engine);
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    // The engine's audio world, created on first use; creating it adds the phase that extracts
    // a snapshot for the installed AudioDevice each frame.
    static AudioWorld& of(Engine& engine);
    static AudioWorld* find(Engine& engine);  // nullptr before first use

    void add(AudioSource& s);
    void remove(AudioSource& s);
    bool contains(const AudioSource& s) const;
    void add(AudioListener& l);
    void remove(AudioListener& l);
    size_t sourceCount() const { return sources_.size(); }

    AudioClips& clips() { return clips_; }
    const AudioClips& clips() const { return clips_; }
    VoiceId newVoice() { return ++lastVoice_; }
    // Queued for the next snapshot, in order.
    void post(const VoiceEvent& event) { pending_.push_back(event); }

    // Ducking: an effect holds the duckable sources (the music) kDuckDb down for kDuckHold real
    // seconds from the last duck, then lets them back up over kDuckRelease. Deep enough that a
    // shot over the music bed reads clearly, short enough that the music never seems to stop.
    static constexpr float kDuckDb = -10;
    static constexpr float kDuckHold = 0.45f, kDuckRelease = 0.35f;
    void duck(double realTime) { duckedAt_ = realTime; }
    float duckGain(double realTime) const;

    // The frame's snapshot: the events since the last one, then the changes found now.
    const AudioSnapshot& extract(Engine& engine);
    const AudioSnapshot& lastSnapshot() const { return snapshot_; }

private:
    static void audioPhase(Engine& engine, void* world);

    AudioClips clips_;
    AudioSnapshot snapshot_;
    std::vector<VoiceEvent> pending_;
    std::vector<AudioSource*> sources_;      // any order: removal swaps the last one in
    std::vector<AudioListener*> listeners_;  // join order: the first one hears
    VoiceId lastVoice_ = 0;
    double duckedAt_ = -1e9;
};

}  // namespace rh
