/*
 * Keeps the playback clock of one main clip and its overlapping one-shots, and reports them to the
 * audio world as voice events. The clock state stands on its own: a sound begun outside the world
 * has voice id 0, and onEnable starts its voice from the position reached. After that, update ages
 * the sounds and stops finished ones, while postChanges compares the source with sent_ and reports
 * differences.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_world.h"

namespace rh {

// The index is only a quick first test; contains decides whether the source is really a member.
AudioWorld* AudioSource::world() const {
    AudioWorld* w = worldIndex_ >= 0 ? AudioWorld::find(engine()) : nullptr;
    return w && w->contains(*this) ? w : nullptr;
}

// Muting gives gain 0 but leaves the clock running. Otherwise a volume of 0.8 under a duck gain of
// 0.5 gives 0.4.
float AudioSource::gainNow() const {
    if (mute) return 0;
    if (!duckable) return volume;
    const AudioWorld* w = world();
    return w ? volume * w->duckGain(engine().realTime()) : volume;
}

// Leaves clip, oneShot and startOffset at their defaults and knows nothing of a one-shot's scale;
// callers add these.
VoiceEvent AudioSource::event(VoiceEvent::Kind kind, VoiceId voice) const {
    VoiceEvent e;
    e.kind = kind;
    e.voice = voice;
    e.gain = gainNow();
    e.pitch = pitch;
    e.loop = loop;
    e.paused = paused_;
    e.spatialBlend = spatialBlend;
    e.position = transform().position();
    return e;
}

// The gain is kept without any one-shot's scale, so one comparison serves the main voice and all
// shots. The paused flag is left out because pause and unPause post their own events.
void AudioSource::remember() {
    sent_.gain = gainNow();
    sent_.pitch = pitch;
    sent_.spatialBlend = spatialBlend;
    sent_.loop = loop;
    sent_.position = transform().position();
}

VoiceId AudioSource::startVoice(const std::shared_ptr<const AudioClip>& c, float volumeScale,
                                bool oneShot, float offset) {
    AudioWorld* w = world();
    if (!w) return 0;
    VoiceEvent e = event(VoiceEvent::Kind::Started, w->newVoice());
    e.clip = w->clips().intern(c);
    e.gain *= volumeScale;
    e.oneShot = oneShot;
    // A shot plays through once even if the source loops or is paused.
    if (oneShot) e.loop = e.paused = false;
    e.startOffset = offset;
    w->post(e);
    remember();
    return e.voice;
}

// Clears the caller's own id, so stopping the same voice twice posts one event.
void AudioSource::stopVoice(VoiceId& voice) {
    if (voice == 0) return;
    if (AudioWorld* w = world()) {
        VoiceEvent e;
        e.kind = VoiceEvent::Kind::Stopped;
        e.voice = voice;
        w->post(e);
    }
    voice = 0;
}

// Without a clip it returns before touching anything, so a voice already running goes on.
// One-shots are not cut off either.
void AudioSource::play() {
    if (!clip) return;
    stopVoice(voice_);  // a replay is a new voice from the start
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
    lastPlayed_ = clip;
    voice_ = startVoice(clip, 1, false, 0);
}

void AudioSource::stopVoices() {
    stopVoice(voice_);
    // The ids live in shots_, so the voices must be stopped before the list is cleared.
    for (Shot& s : shots_) stopVoice(s.voice);
    playing_ = false;
    paused_ = false;
    time_ = 0;
    shots_.clear();
}

void AudioSource::stop() { stopVoices(); }

// Holds only the main clip; shots keep sounding. playing_ stays true, so unPause resumes at the
// same time_.
void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioWorld* w = world(); w && voice_) w->post(event(VoiceEvent::Kind::Changed, voice_));
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioWorld* w = world(); w && voice_) w->post(event(VoiceEvent::Kind::Changed, voice_));
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !shots_.empty(); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot) {
        if (!loggedMissingShot_) {
            loggedMissingShot_ = true;
            engine().log().write("AudioSource " + gameObject().name() +
                                 ": playOneShot without a clip");
        }
        return;
    }
    ++playCount_;
    ++oneShotCount_;
    lastPlayed_ = shot;
    // Read now because shot is moved from when it is stored below.
    const float length = shot->length;
    // A clip of no length is over before it starts: nothing to hear, nothing to tell.
    if (length > 0) {
        // Only an audible shot ducks the music: a volume of 0.5 with scale 0 does not.
        if (ducksMusic && !mute && volume * volumeScale > 0)
            if (AudioWorld* w = world()) w->duck(engine().realTime());
        const VoiceId voice = startVoice(shot, volumeScale, true, 0);
        shots_.push_back({std::move(shot), length, voice, volumeScale});
    }
}

void AudioSource::onEnable() {
    AudioWorld& w = AudioWorld::of(engine());
    if (!w.contains(*this)) {
        // Voice ids held by a source outside the world are its template's, not its own.
        voice_ = 0;
        for (Shot& s : shots_) s.voice = 0;
        w.add(*this);
    }
    // Played before it joined (by an earlier component's onEnable): the device hears it from
    // where the model has got to.
    if (playing_ && voice_ == 0) voice_ = startVoice(clip, 1, false, time_);
    // A 2 s clip with 0.5 s remaining starts at offset 1.5.
    for (Shot& s : shots_)
        if (s.voice == 0) s.voice = startVoice(s.clip, s.volumeScale, true, s.clip->length - s.remaining);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Must come before the removal: once outside the world, stopVoice can no longer post the stop.
    stopVoices();
    if (AudioWorld* w = AudioWorld::find(engine())) w->remove(*this);
}

void AudioSource::postChanges(std::vector<VoiceEvent>& out) {
    if (voice_ == 0 && shots_.empty()) return;
    const float gain = gainNow();
    const Vec3 position = transform().position();
    if (gain == sent_.gain && pitch == sent_.pitch && loop == sent_.loop &&
        spatialBlend == sent_.spatialBlend && position.x == sent_.position.x &&
        position.y == sent_.position.y && position.z == sent_.position.z)
        return;
    remember();
    if (voice_) out.push_back(event(VoiceEvent::Kind::Changed, voice_));
    for (const Shot& s : shots_) {
        if (s.voice == 0) continue;
        VoiceEvent e = event(VoiceEvent::Kind::Changed, s.voice);
        // Changed events carry the full gain, so the scale is applied again; without it a shot
        // would jump to the source's own volume.
        e.gain *= s.volumeScale;
        e.loop = e.paused = false;
        e.oneShot = true;
        out.push_back(e);
    }
}

void AudioSource::update() {
    if (!playing_ && shots_.empty()) return;
    Engine& e = engine();
    if (auto* settings = e.service<AudioSettings>(); settings && settings->paused) return;
    // Real time: sound keeps its speed when the game is slowed or frozen.
    const float step = e.time().unscaledDeltaTime * std::fabs(pitch);
    if (step <= 0) return;

    for (size_t i = 0; i < shots_.size();) {
        shots_[i].remaining -= step;
        if (shots_[i].remaining <= 0) {
            stopVoice(shots_[i].voice);
            // The last shot fills the gap, so i stays put and the moved shot is still aged this
            // frame.
            shots_[i] = std::move(shots_.back());
            shots_.pop_back();
        } else {
            ++i;
        }
    }

    if (playing_ && !paused_) {
        // If the clip was cleared during playback, the length is 0 and playback ends here, even
        // when looping.
        const float length = clip ? clip->length : 0;
        time_ += step;
        if (time_ >= length) {
            if (loop && length > 0) {
                // The overshoot is kept: 3.2 s into a 3 s clip becomes 0.2. No event is needed,
                // since the voice was started with its loop flag.
                time_ = repeat(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
                stopVoice(voice_);
            }
        }
    }
}

void AudioSource::bind(Binder<AudioSource>& b) {
    b.field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("duckable", &AudioSource::duckable)
        .field("ducksMusic", &AudioSource::ducksMusic)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

}  // namespace rh
