#include "platform/kit/kit_breathing.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_player.h"

void KitBreathing::update() {
    if (!looked_) {
        looked_ = true;
        source_ = getComponent<rh::AudioSource>();
        player_ = gameObject().getComponentInParent<KitPlayer>();
    }
    untilNext_ -= engine().deltaTime();
    if (untilNext_ > 0) return;
    // A long stall (a frame capped at a third of a second, a bad interval) breathes once, not in a rush.
    untilNext_ = std::max(breathInterval, 0.5f);
    if (KitPlayer* p = player_.get(); p && p->dead()) return;
    ++breaths;
    if (rh::AudioSource* src = source_.get()) src->playOneShot(exhaleSound, volume);
}

void KitBreathing::bind(rh::Binder<KitBreathing>& b) {
    b.field("breathInterval", &KitBreathing::breathInterval)
        .field("firstBreath", &KitBreathing::firstBreath)
        .field("volume", &KitBreathing::volume)
        .field("breaths", &KitBreathing::breaths);
}
