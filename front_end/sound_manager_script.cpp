/*
 * Keeps one sound manager alive across scene loads and plays music, clicks and jingles through
 * audio sources on its child objects. The first instance to wake claims _instance, and later
 * copies destroy themselves. Each menu scene lends its sliders through adoptSliders, after which a
 * drag calls changeVolume or changeMusic_Vol to apply and store the value. The two set_ methods go
 * the other way, applying a value and then moving the slider to match.
 */
#include "front_end/sound_manager_script.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_listener.h"


namespace {

// Menus_Script_Handler::start reads these two keys as plain literals, so a rename here has to be
// repeated there.
constexpr const char* kSavedVolume = "savedVolume";
constexpr const char* kSavedMusicVolume = "savedMusicVolume";

// Points the slider's `operation` at `manager`. Bindings left over from a scene copy of the
// manager (removed as a duplicate, or already gone) are taken over rather than added to, so one
// drag reaches the live manager exactly once.
void wireSlider(rh::Slider& slider, SoundManager_Script& manager, const char* operation) {
    bool wired = false;
    for (rh::ValueBinding& b : slider.onValueChanged) {
        if (b.operation != operation) continue;
        rh::Component* target = b.target.get();
        // A binding is stale if its target is gone, is being destroyed or is another manager. The
        // cast leaves alone a binding whose live target is some other kind of component, even
        // under the same operation name.
        bool stale = !target || target->isDestroyed() ||
                     (dynamic_cast<SoundManager_Script*>(target) && target != &manager);
        if (stale) b.target = rh::Handle<rh::Component>(&manager);
        // Tested after the takeover, so a binding just redirected also counts and no second one is
        // added below.
        if (b.target.get() == &manager) wired = true;
    }
    if (!wired) slider.addBinding(manager, operation);
}

}  // namespace

void SoundManager_Script::awake() {
    SoundManager_Script* live = _instance.get();
    if (live && live != this) {
        // A scene that holds its own manager was loaded again: the first one keeps playing.
        engine().destroy(gameObject());
        // Returning here keeps the duplicate from claiming _instance or being carried across
        // scenes.
        return;
    }
    _instance = rh::Handle<SoundManager_Script>(this);
    engine().dontDestroyOnLoad(gameObject());
}

void SoundManager_Script::onDestroy() {
    // A discarded duplicate also passes through here, and without this test it would clear the
    // handle to the manager that is still playing.
    if (_instance.get() == this) _instance.reset();
}

void SoundManager_Script::remapReferences(const rh::Remap& remap) {
    remap.apply(volumeSilder);
    remap.apply(musicSilder);
}

// Sources are found by child position, so reordering the children changes which sound plays where.
// A missing child or component is logged and gives null, which callers have to test.
rh::AudioSource* SoundManager_Script::audioSource(int index) const {
    rh::GameObject* child = gameObject().child(index);
    rh::AudioSource* source = child ? child->getComponent<rh::AudioSource>() : nullptr;
    if (!source) {
        engine().log().write("SoundManager_Script: no audio source on child " +
                             std::to_string(index));
    }
    return source;
}

bool SoundManager_Script::isJinglePlaying() const {
    rh::AudioSource* source = audioSource(kJingleSource);
    // A missing source counts as not playing.
    return source && source->isPlaying();
}

void SoundManager_Script::adoptSliders(rh::Handle<rh::Slider> volume,
                                       rh::Handle<rh::Slider> music) {
    // Replaces the sliders of an earlier scene. Either handle may be empty, in which case that
    // slider isn't wired and its volume can still be set from code.
    volumeSilder = volume;
    musicSilder = music;
    if (rh::Slider* s = volumeSilder.get()) wireSlider(*s, *this, "changeVolume");
    if (rh::Slider* s = musicSilder.get()) wireSlider(*s, *this, "changeMusic_Vol");
}

void SoundManager_Script::changeVolume() {
    rh::Slider* slider = volumeSilder.get();
    // Without a slider there is no value to read, so both the volume and the stored setting stay
    // as they were.
    if (!slider) {
        engine().log().write("SoundManager_Script: changeVolume without a volumeSilder");
        return;
    }
    float v = slider->value();
    rh::AudioListener::setVolume(engine(), v);
    engine().store().setFloat(kSavedVolume, v);
}

void SoundManager_Script::changeMusic_Vol() {
    rh::Slider* slider = musicSilder.get();
    if (!slider) {
        engine().log().write("SoundManager_Script: changeMusic_Vol without a musicSilder");
        return;
    }
    float v = slider->value();
    if (rh::AudioSource* music = audioSource(kMusicSource)) music->volume = v;
    // Stored even when the music source is missing, so the player's choice isn't lost.
    engine().store().setFloat(kSavedMusicVolume, v);
}

void SoundManager_Script::set_AudioListinerVolume(float temp) {
    // NaN and infinity are turned away before they can reach the listener or the slider, whose
    // handler would store them.
    if (!std::isfinite(temp)) {
        engine().log().write("SoundManager_Script: ignored a non-finite master volume");
        return;
    }
    // Applied directly rather than left to the slider, so the saved volume takes effect in scenes
    // without one.
    rh::AudioListener::setVolume(engine(), temp);
    // Moving the slider notifies changeVolume, which is what stores the value.
    if (rh::Slider* slider = volumeSilder.get()) slider->setValue(temp);
}

void SoundManager_Script::set_AudioListinerMusic(float temp) {
    if (!std::isfinite(temp)) {
        engine().log().write("SoundManager_Script: ignored a non-finite music volume");
        return;
    }
    // Same order as the master volume: the source first, then the slider, whose changeMusic_Vol
    // binding does the storing.
    if (rh::AudioSource* music = audioSource(kMusicSource)) music->volume = temp;
    if (rh::Slider* slider = musicSilder.get()) slider->setValue(temp);
}

void SoundManager_Script::playMusic_Sound(const Clip& temp) {
    if (rh::AudioSource* music = audioSource(kMusicSource)) {
        // The clip is assigned before play so that the source starts the new music and not the
        // previous clip.
        music->clip = temp;
        music->play();
    }
}

void SoundManager_Script::gp_Sound_Stop() {
    if (rh::AudioSource* music = audioSource(kMusicSource)) music->stop();
}

void SoundManager_Script::gp_Sound_Resume() {
    // Plays whatever clip the source still holds, so no clip has to be passed after gp_Sound_Stop.
    if (rh::AudioSource* music = audioSource(kMusicSource)) music->play();
}

void SoundManager_Script::buttonClickSound() {
    if (rh::AudioSource* click = audioSource(kClickSource)) {
        click->clip = buttonClick;
        click->play();
    }
}

void SoundManager_Script::levelFail_Or_CompleteSound(const Clip& temp) {
    // Jingles have their own source, which leaves the music clip in place for gp_Sound_Resume.
    if (rh::AudioSource* jingle = audioSource(kJingleSource)) {
        jingle->clip = temp;
        jingle->play();
    }
}

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
    if (rh::AudioSource* jingle = audioSource(kJingleSource)) jingle->stop();
}
