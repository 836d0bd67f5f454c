#pragma once
// The hit marker: a cross that flashes over the crosshair each time a spear from one of the
// player's guns strikes a fish, full for a moment and then fading, so a hit reads at the point
// the player is looking at without a word on screen.
#include <vector>

#include "platform/core/engine.h"

class KitWeapon;
namespace rh {
class Image;
}

class HitMarker : public rh::Behaviour<HitMarker> {
public:
    static constexpr float kShowFor = 0.35f;  // real seconds from the hit until it is gone
    static constexpr float kHoldFor = 0.12f;  // of those, shown at full strength

    rh::Handle<rh::Image> marker;
    // The guns whose hits it shows (the player's whole weapon set).
    std::vector<rh::Handle<KitWeapon>> weapons;
    int32_t flashes = 0;  // hits shown so far

    bool showing() const { return shownFor_ < kShowFor; }

    void start() override;
    void update() override;
    void remapReferences(const rh::Remap& remap) override;
    static void bind(rh::Binder<HitMarker>& b);

private:
    int32_t hitsNow() const;

    int32_t seenHits_ = 0;
    float shownFor_ = kShowFor;
};
