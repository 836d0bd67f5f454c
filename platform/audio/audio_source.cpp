#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"

namespace rh {

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
    lastPlayed_ = clip;
    if (auto* backend = engine().service<AudioBackend>()) backend->onPlay(*this);
}

void AudioSource::stopVoices(bool notify) {
    const bool wasSounding = playing_ || !shots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    shots_.clear();
    if (notify && wasSounding)
        if (auto* backend = engine().service<AudioBackend>()) backend->onStop(*this);
}

void AudioSource::stop() { stopVoices(true); }

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (auto* backend = engine().service<AudioBackend>()) backend->onPause(*this);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (auto* backend = engine().service<AudioBackend>()) backend->onUnPause(*this);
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
    if (auto* backend = engine().service<AudioBackend>())
        backend->onPlayOneShot(*this, *shot, volumeScale);
    const float length = shot->length;
    if (length > 0) shots_.push_back({std::move(shot), length});
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stopVoices(true); }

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
            shots_[i] = std::move(shots_.back());
            shots_.pop_back();
        } else {
            ++i;
        }
    }

    if (playing_ && !paused_) {
        const float length = clip ? clip->length : 0;
        time_ += step;
        if (time_ >= length) {
            if (loop && length > 0) {
                time_ = repeat(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    if (!playing_ && shots_.empty())
        if (auto* backend = e.service<AudioBackend>()) backend->onStop(*this);
}

void AudioSource::bind(Binder<AudioSource>& b) {
    b.field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

}  // namespace rh
