/*
 * Advances the sideways bob wave each frame from the walker's drive, then eases dampOrg towards
 * the resulting displacement.
 */
#include "platform/kit/kit_horizontal_bob.h"

#include <cmath>

#include "platform/kit/kit_bob_wave.h"
#include "platform/kit/kit_walker.h"

void KitHorizontalBob::update() {
    const float dt = engine().deltaTime();
    if (dt <= 0) return;  // paused: hold the bob where it is
    const KitWalker* w = walker_.on(gameObject());
    // Without a walker the drive is 0.
    const float drive = w ? rh::kitBobDrive(*w) : 0.0f;
    rh::kitBobStep(timer_, waveslice, translateChange, bobbingSpeed, bobbingAmount, drive, dt);
    // Runs after the wave step so that it follows this frame's displacement; the easing makes
    // dampOrg trail behind translateChange.
    dampOrg = rh::kitEase(dampOrg, translateChange, 10.0f, dt);
}

void KitHorizontalBob::bind(rh::Binder<KitHorizontalBob>& b) {
    b.field("bobbingSpeed", &KitHorizontalBob::bobbingSpeed)
        .field("bobbingAmount", &KitHorizontalBob::bobbingAmount)
        .field("waveslice", &KitHorizontalBob::waveslice)
        .field("translateChange", &KitHorizontalBob::translateChange)
        .field("dampOrg", &KitHorizontalBob::dampOrg);
}
