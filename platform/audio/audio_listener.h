#pragma once
// The ears of the scene, usually on the camera: joins the audio world while enabled, and the first
// one enabled places the listener. The master volume and global pause are engine wide and live in
// a small AudioSettings service made the first time they are asked for.
#include "platform/core/engine.h"

namespace rh {

struct AudioSettings {
    float listenerVolume = 1;
    bool paused = false;  // pauses every source's clock; sources still report playing
};

// The engine's AudioSettings, created on first use.
AudioSettings& audioSettings(Engine& engine);

class AudioListener : public Behaviour<AudioListener> {
public:
    static float volume(Engine& engine);
    // Clamped to 0..1; a non-finite value is ignored with one log line.
    static void setVolume(Engine& engine, float volume);
    static bool paused(Engine& engine);
    static void setPaused(Engine& engine, bool paused);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace rh
