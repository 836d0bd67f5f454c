#pragma once
// The game's one sound component. A single instance survives scene loads; every other component
// reaches it through `_instance` and skips its sound when there is none.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"

class SoundManager_Script : public rh::Behaviour<SoundManager_Script> {
public:
    using Clip = std::shared_ptr<const rh::AudioClip>;

    // Audio sources by position among this object's children.
    static constexpr int kMusicSource = 0;
    static constexpr int kClickSource = 2;
    static constexpr int kJingleSource = 3;

    // The live manager, or empty. Cleared when that manager is destroyed.
    static inline rh::EngineStatic<rh::Handle<SoundManager_Script>> _instance;

    rh::Handle<rh::Slider> volumeSilder;
    rh::Handle<rh::Slider> musicSilder;
    Clip mmSound;
    Clip gpSound;
    Clip buttonClick;
    Clip levelFail;
    Clip levelComplete;

    void awake() override;
    void onDestroy() override;
    void remapReferences(const rh::Remap& remap) override;

    // Slider value-changed targets: apply the slider's value and store it.
    void changeVolume();
    void changeMusic_Vol();
    // Apply a volume from code and move the slider to it (which stores it through the slider).
    void set_AudioListinerVolume(float temp);
    void set_AudioListinerMusic(float temp);

    void playMusic_Sound(const Clip& temp);
    void gp_Sound_Stop();
    void gp_Sound_Resume();
    void buttonClickSound();
    void levelFail_Or_CompleteSound(const Clip& temp);
    void Stop_levelFail_Or_CompleteSound();

    // The audio source on child `index`, or nullptr (with one log line) when it is missing.
    rh::AudioSource* audioSource(int index) const;
    // Hands the menu's sliders over and makes sure moving them reaches this manager, not the
    // scene's own copy that removed itself when the menu was loaded again.
    void adoptSliders(rh::Handle<rh::Slider> volume, rh::Handle<rh::Slider> music);
    // Whether the level-end jingle is still sounding; the restart button asks before reloading.
    bool isJinglePlaying() const;

    static void bind(rh::Binder<SoundManager_Script>& b) {
        b.op("changeVolume", &SoundManager_Script::changeVolume)
            .op("changeMusic_Vol", &SoundManager_Script::changeMusic_Vol)
            .op("set_AudioListinerVolume", &SoundManager_Script::set_AudioListinerVolume)
            .op("set_AudioListinerMusic", &SoundManager_Script::set_AudioListinerMusic)
            .op("gp_Sound_Stop", &SoundManager_Script::gp_Sound_Stop)
            .op("gp_Sound_Resume", &SoundManager_Script::gp_Sound_Resume)
            .op("buttonClickSound", &SoundManager_Script::buttonClickSound)
            .op("Stop_levelFail_Or_CompleteSound",
                &SoundManager_Script::Stop_levelFail_Or_CompleteSound);
    }
};
