/*
 * Stores master volume and pause in one engine-wide settings service, so the static accessors work
 * without a listener; listener components themselves only join and leave the audio world.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/audio/audio_world.h"

namespace rh {

AudioSettings& audioSettings(Engine& engine) {
    if (auto* s = engine.service<AudioSettings>()) return *s;
    auto s = std::make_shared<AudioSettings>();
    engine.setService<AudioSettings>(s);
    return *s;
}

float AudioListener::volume(Engine& engine) { return audioSettings(engine).listenerVolume; }

void AudioListener::setVolume(Engine& engine, float volume) {
    // Tested before the clamp, since NaN compares false with both bounds.
    if (!std::isfinite(volume)) {
        engine.log().write("AudioListener: volume " + shortestDecimal(volume) + " ignored");
        return;
    }
    audioSettings(engine).listenerVolume = clamp01(volume);
}

bool AudioListener::paused(Engine& engine) { return audioSettings(engine).paused; }

void AudioListener::setPaused(Engine& engine, bool paused) {
    audioSettings(engine).paused = paused;
}

void AudioListener::onEnable() { AudioWorld::of(engine()).add(*this); }

void AudioListener::onDisable() {
    // Looks the world up without creating one just to leave it.
    if (AudioWorld* world = AudioWorld::find(engine())) world->remove(*this);
}

}  // namespace rh
