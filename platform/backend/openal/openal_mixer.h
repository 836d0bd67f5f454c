#pragma once
// The mixer every windowed target shares: an AudioDevice that keeps one AL source per sounding
// voice (pooled and capped; when all are busy the oldest one-shot makes room), one AL buffer per
// clip loaded by name, and the listener placed from the snapshot's pose. The listener volume is
// the AL listener gain, so it scales everything; each voice's own gain is the source's volume.
// Without a device, or without the clip files, it stays silent after one log line.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/backend/openal/clip_library.h"
#include "platform/backend/openal/openal_output.h"
#include "platform/core/log.h"

namespace rh::openal {

class OpenAlMixer : public AudioDevice {
public:
    static constexpr int kDefaultVoices = 32;

    // `output` may be null (no device): the mixer then only logs that it is silent, once.
    OpenAlMixer(std::unique_ptr<OpenAlOutput> output, ClipLibrary library, Log& log,
                int maxVoices = kDefaultVoices);
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

    // The system's output, or a silent mixer with one log line when there is none.
    static std::shared_ptr<OpenAlMixer> openDefault(ClipLibrary library, Log& log);

    void play(const AudioSnapshot& snapshot, const AudioClips& clips) override;

    bool audible() const { return output_ != nullptr; }
    OpenAlOutput* output() { return output_.get(); }
    int activeVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        VoiceId id = 0;
        unsigned source = 0;
        bool oneShot = false;
        bool paused = false;  // paused by its source, not by the listener
        float spatialBlend = 0;
        Vec3 position;
        uint64_t started = 0;  // order of starting, to find the oldest
    };

    void start(const VoiceEvent& e, const AudioClips& clips);
    void change(const VoiceEvent& e);
    void stop(VoiceId id);
    Voice* find(VoiceId id);
    // A free AL source, stealing the oldest one-shot when none is; 0 when every voice is a loop
    // or clip that may not be cut.
    unsigned takeSource();
    unsigned bufferFor(ClipId id, const AudioClips& clips);
    void placeListener(const ListenerState& listener);
    void place(const Voice& v);
    void applyListenerPause(bool paused);

    std::unique_ptr<OpenAlOutput> output_;
    ClipLibrary library_;
    Log& log_;
    int maxVoices_;
    std::vector<unsigned> freeSources_;
    int createdSources_ = 0;
    std::vector<Voice> voices_;
    std::unordered_map<ClipId, unsigned> buffers_;  // 0: the clip has no samples
    std::vector<unsigned> allBuffers_;
    Pose listenerPose_;
    bool listenerPaused_ = false;
    uint64_t starts_ = 0;
    bool loggedSilent_ = false, loggedFull_ = false;
};

}  // namespace rh::openal
