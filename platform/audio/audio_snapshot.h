#pragma once
// What is heard, as plain data: the audio world extracts it after the frame's last call-in and
// hands it to the audio device. Voices are described by what happened to them since the last
// snapshot, so a device keeps its own voices and never walks the scene. The event vector is
// reused frame after frame, so a warm extraction allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace rh {

// Clip names are interned once by the audio world and never reused within a run; 0 names
// nothing.
using ClipId = uint32_t;
// Every play() and every one-shot is a voice of its own; ids are never reused within a run.
using VoiceId = uint32_t;

struct VoiceEvent {
    enum class Kind : uint8_t {
        Started,  // every field below
        Stopped,  // voice only: stopped, finished, disabled or destroyed
        Changed,  // gain, pitch, loop, paused, position: whatever changed, all sent
    } kind = Kind::Started;
    VoiceId voice = 0;
    ClipId clip = 0;
    float gain = 1;            // the source's volume (0 while muted) times a one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool oneShot = false;
    float spatialBlend = 0;    // 0 plays flat, 1 fully placed at position
    Vec3 position;             // world position of the source
    float startOffset = 0;     // seconds into the clip at pitch 1 (a source that joined late)
};

struct ListenerState {
    bool present = false;  // an enabled AudioListener exists; its pose is used
    Pose pose;
    float volume = 1;      // master volume, 0..1
    bool paused = false;   // every voice holds still
};

struct AudioSnapshot {
    int64_t frame = 0;
    double realTime = 0;
    ListenerState listener;
    std::vector<VoiceEvent> events;  // in the order they happened
};

// The clips heard so far, by id, for a device to load their samples by name.
class AudioClips {
public:
    // The id of the clip's name, interned on first sight; 0 for no clip.
    ClipId intern(const std::shared_ptr<const AudioClip>& clip);
    ClipId find(const std::string& name) const;  // 0 when unknown
    const AudioClip* clip(ClipId id) const;       // nullptr for 0 or unknown ids
    size_t size() const { return clips_.size(); }
    uint64_t version() const { return clips_.size(); }  // grows whenever a clip is added

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;  // id - 1
    std::unordered_map<std::string, ClipId> names_;
};

}  // namespace rh
