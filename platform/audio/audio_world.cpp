/*
 * Collects voice events and source changes into one snapshot per frame and passes it to the audio
 * device. Once of() has registered audioPhase() as a render phase, each run calls extract(), which
 * drains the posted events, asks the member sources for their changes and reads the first
 * listener. Sources and listeners are held as raw pointers, so they must be removed before they
 * are destroyed.
 */
#include "platform/audio/audio_world.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace rh {

// An id is the clip's position plus one, which leaves 0 for no clip. Names decide identity: a
// second clip with a known name gets the first one's id and is not stored.
ClipId AudioClips::intern(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return 0;
    if (auto it = names_.find(clip->name); it != names_.end()) return it->second;
    clips_.push_back(clip);
    const auto id = static_cast<ClipId>(clips_.size());
    names_.emplace(clip->name, id);
    return id;
}

ClipId AudioClips::find(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? 0 : it->second;
}

const AudioClip* AudioClips::clip(ClipId id) const {
    return id == 0 || id > clips_.size() ? nullptr : clips_[id - 1].get();
}

AudioWorld::AudioWorld(Engine&) {}

AudioWorld& AudioWorld::of(Engine& engine) {
    if (AudioWorld* world = find(engine)) return *world;
    auto world = std::make_shared<AudioWorld>(engine);
    AudioWorld* raw = world.get();
    engine.setService<AudioWorld>(std::move(world));
    engine.addRenderPhase(&AudioWorld::audioPhase, raw);
    return *raw;
}

AudioWorld* AudioWorld::find(Engine& engine) { return engine.service<AudioWorld>(); }

void AudioWorld::audioPhase(Engine& engine, void* context) {
    auto& world = *static_cast<AudioWorld*>(context);
    const AudioSnapshot& snapshot = world.extract(engine);
    // Extraction runs even without a device, so posted events do not pile up.
    if (AudioDevice* device = engine.service<AudioDevice>()) device->play(snapshot, world.clips_);
}

float AudioWorld::duckGain(double realTime) const {
    const double since = realTime - duckedAt_;
    // A time before the duck counts as not ducked. At -10 dB low is about 0.316; 0.625 s after a
    // duck, t is 0.5 and the gain about 0.658.
    if (since < 0 || since >= kDuckHold + kDuckRelease) return 1;
    const float low = std::pow(10.0f, kDuckDb / 20);
    if (since <= kDuckHold) return low;
    const float t = static_cast<float>(since - kDuckHold) / kDuckRelease;
    return low + (1 - low) * t;
}

bool AudioWorld::contains(const AudioSource& s) const {
    // A template copy carries its original's index, so the index alone proves nothing.
    const int32_t i = s.worldIndex_;
    return i >= 0 && static_cast<size_t>(i) < sources_.size() && sources_[i] == &s;
}

void AudioWorld::add(AudioSource& s) {
    if (contains(s)) return;
    s.worldIndex_ = static_cast<int32_t>(sources_.size());
    sources_.push_back(&s);
}

void AudioWorld::remove(AudioSource& s) {
    if (!contains(s)) return;
    const int32_t i = s.worldIndex_;
    sources_[i] = sources_.back();
    // When s is itself the last entry this writes its own index back, so the reset to -1 has to
    // come afterwards.
    sources_[i]->worldIndex_ = i;
    sources_.pop_back();
    s.worldIndex_ = -1;
}

void AudioWorld::add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void AudioWorld::remove(AudioListener& l) { std::erase(listeners_, &l); }

const AudioSnapshot& AudioWorld::extract(Engine& engine) {
    AudioSnapshot& s = snapshot_;
    s.frame = engine.frameCount();
    s.realTime = engine.realTime();
    // Swapping hands the posted events over and gives the queue last frame's storage back.
    s.events.clear();
    s.events.swap(pending_);
    // Appended after the posted events, so a voice's start comes ahead of its changes.
    for (AudioSource* source : sources_) source->postChanges(s.events);

    s.listener = ListenerState{};
    if (!listeners_.empty()) {
        s.listener.present = true;
        s.listener.pose = listeners_.front()->transform().worldPose();
    }
    if (const AudioSettings* settings = engine.service<AudioSettings>()) {
        s.listener.volume = settings->listenerVolume;
        s.listener.paused = settings->paused;
    }
    return s;
}

}  // namespace rh
