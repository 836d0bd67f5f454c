#pragma once
// A sound emitter. Playback is modelled here in real time, so headless runs and tests see the
// same is-playing state a device would: a clip plays for length / |pitch| real seconds whatever
// the time scale (sound is not slowed down with the game), forever when looping. While enabled
// the source is a member of the audio world and tells it about its voices: each play() and each
// one-shot is a voice of its own.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_snapshot.h"
#include "platform/core/engine.h"

namespace rh {

class AudioWorld;

class AudioSource : public Behaviour<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1, pitch = 1, spatialBlend = 0;
    bool loop = false, playOnAwake = false, mute = false;
    // Music: held down under the effects that duck it, so a shot or a hit stands out.
    bool duckable = false;
    // An effect: each one-shot it starts ducks every duckable source for a moment.
    bool ducksMusic = false;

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
    friend class AudioWorld;
    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        float remaining = 0;  // real seconds at pitch 1
        VoiceId voice = 0;    // 0 while the source is not in the audio world
        float volumeScale = 1;
    };
    // What the device was last told, to send a change only when there is one.
    struct Sent {
        float gain = 0, pitch = 0, spatialBlend = 0;
        bool loop = false;
        Vec3 position;
    };
    void stopVoices();
    AudioWorld* world() const;  // nullptr unless a member
    VoiceEvent event(VoiceEvent::Kind kind, VoiceId voice) const;
    VoiceId startVoice(const std::shared_ptr<const AudioClip>& c, float volumeScale, bool oneShot,
                       float offset);
    void stopVoice(VoiceId& voice);
    void remember();
    float gainNow() const;  // volume, muted or ducked
    // Called by the world at extraction: a Changed event per voice if anything changed.
    void postChanges(std::vector<VoiceEvent>& out);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<Shot> shots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::shared_ptr<const AudioClip> lastPlayed_;
    bool loggedMissingShot_ = false;
    VoiceId voice_ = 0;  // the clip's voice while playing or paused, 0 otherwise
    Sent sent_;
    int32_t worldIndex_ = -1;
};

}  // namespace rh
