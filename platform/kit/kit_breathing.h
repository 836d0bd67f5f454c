#pragma once
// The diver breathes out through the regulator every breathInterval seconds (scaled time, so a
// paused or frozen game holds its breath), and each exhale is a burst of bubbles heard on the
// audio source of the same object. A player found above that has died breathes no more.
#include <memory>

#include "platform/core/engine.h"

class KitPlayer;
namespace rh {
class AudioSource;
struct AudioClip;
}

class KitBreathing : public rh::Behaviour<KitBreathing> {
public:
    float breathInterval = 4;  // seconds from one exhale to the next
    float firstBreath = 1.5f;  // seconds from enabling to the first exhale
    float volume = 0.45f;
    std::shared_ptr<const rh::AudioClip> exhaleSound;
    int32_t breaths = 0;       // exhales so far, for tests and the inspector

    void onEnable() override { untilNext_ = firstBreath; }
    void update() override;
    // A copy finds its own source and player.
    void remapReferences(const rh::Remap&) override { looked_ = false; }

    static void bind(rh::Binder<KitBreathing>& b);

private:
    float untilNext_ = 0;
    rh::Handle<rh::AudioSource> source_;
    rh::Handle<KitPlayer> player_;
    bool looked_ = false;
};
