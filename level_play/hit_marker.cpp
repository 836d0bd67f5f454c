/*
 * Turns the guns' running hit totals into a short flash of one image. Each update compares the
 * summed total with the last one seen, restarts the timer on a rise, and derives the image's alpha
 * from that timer.
 */
#include "level_play/hit_marker.h"

#include <algorithm>

#include "platform/kit/kit_weapon.h"
#include "platform/ui/image.h"

int32_t HitMarker::hitsNow() const {
    int32_t hits = 0;
    for (const rh::Handle<KitWeapon>& w : weapons)
        if (const KitWeapon* gun = w.get()) hits += gun->spearHits;
    return hits;
}

void HitMarker::start() {
    // Takes the present total as the baseline, so earlier hits cause no flash.
    seenHits_ = hitsNow();
    if (rh::Image* image = marker.get()) image->setAlpha(0);
}

void HitMarker::update() {
    const int32_t hits = hitsNow();
    // Several hits within one frame give a single flash.
    if (hits > seenHits_) {
        shownFor_ = 0;
        ++flashes;
    }
    seenHits_ = hits;
    rh::Image* image = marker.get();
    if (!image || (!showing() && image->alpha() == 0)) return;
    // Real time: a kill that slows the game must not leave the marker hanging on screen.
    shownFor_ = std::min(kShowFor, shownFor_ + engine().time().unscaledDeltaTime);
    // At 0.235 s this is 0.115 / 0.23 = 0.5, so alpha is 0.5; during the hold it is negative and
    // the clamp keeps alpha at 1.
    const float fade = (shownFor_ - kHoldFor) / (kShowFor - kHoldFor);
    image->setAlpha(std::clamp(1 - fade, 0.0f, 1.0f));
}

void HitMarker::remapReferences(const rh::Remap& remap) {
    remap.apply(marker);
    for (rh::Handle<KitWeapon>& w : weapons) remap.apply(w);
}

void HitMarker::bind(rh::Binder<HitMarker>& b) { b.field("flashes", &HitMarker::flashes); }
