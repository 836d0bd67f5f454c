/*
 * Advances the vertical camera bob by one frame, driven by the walker found for this object, and
 * leaves the offset in translateChange. When the step reports a wrap, the player's weapon pivot is
 * asked for its dip, provided it is set and enabled.
 */
#include "platform/kit/kit_vertical_bob.h"

#include "platform/kit/kit_bob_wave.h"
#include "platform/kit/kit_player.h"

void KitVerticalBob::update() {
    const float dt = engine().deltaTime();
    if (dt <= 0) return;  // paused: hold the bob where it is
    const KitWalker* w = walker_.on(gameObject());
    // Without a walker the drive is 0, but the step still runs.
    const float drive = w ? rh::kitBobDrive(*w) : 0.0f;
    const bool wrapped =
        rh::kitBobStep(timer_, waveslice_, translateChange, bobbingSpeed, bobbingAmount, drive, dt);
    if (!wrapped) return;
    if (KitPlayer* p = player_.on(gameObject())) {
        rh::KitWeaponView* pivot = p->WeaponPivotComponent.get();
        if (pivot && pivot->isActiveAndEnabled()) pivot->playBobAnimation();
    }
}

void KitVerticalBob::bind(rh::Binder<KitVerticalBob>& b) {
    b.field("bobbingSpeed", &KitVerticalBob::bobbingSpeed)
        .field("bobbingAmount", &KitVerticalBob::bobbingAmount)
        .field("rollingAmount", &KitVerticalBob::rollingAmount)
        .field("yawingAmount", &KitVerticalBob::yawingAmount)
        .field("pitchingAmount", &KitVerticalBob::pitchingAmount)
        .field("translateChange", &KitVerticalBob::translateChange);
}
