#pragma once
// A sound emitter. Playback is modelled here in real time, so headless runs and tests see the
// same is-playing state a device would: a clip plays for length / |pitch| real seconds whatever
// the time scale (sound is not slowed down with the game), forever when looping.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace rh {

class AudioSource : public Behaviour<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1, pitch = 1, spatialBlend = 0;
    bool loop = false, playOnAwake = false, mute = false;

    // Plays clip from the start (restarting it if it was playing or paused). Nothing without a
    // clip.
    void play();
    void stop();  // also ends one-shots
    void pause();
    void unPause();
    // True while the clip or a one-shot sounds; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds.
    float time() const { return time_; }
    // Fires `shot` over whatever is playing, without touching clip; a missing clip is ignored
    // with one log line per source.
    void playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

    // Starts of play() and playOneShot() so far, for tests.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const AudioClip* lastPlayed() const { return lastPlayed_.get(); }

    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void bind(Binder<AudioSource>& b);

private:
    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        float remaining = 0;  // real seconds at pitch 1
    };
    void stopVoices(bool notify);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<Shot> shots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::shared_ptr<const AudioClip> lastPlayed_;
    bool loggedMissingShot_ = false;
};

}  // namespace rh
