/*
 * When enabled, it slows the Death clip unless isNotShark is set, then starts a routine that turns
 * gravity off at 0.25 seconds and destroys the object at 4.25.
 */
#include "level_play/remove_fish_body.h"

#include "platform/anim/animation.h"
#include "platform/physics/rigidbody.h"

void RemoveFishBody::onEnable() {
    if (!isNotShark) {
        anim = getComponent<rh::Animation>();
        rh::Animation* a = anim.get();
        // Starting or stopping a clip leaves its speed alone, so this value lasts.
        if (rh::AnimationState* death = a ? a->state("Death") : nullptr)
            death->speed = kSharkDeathSpeed;
        else
            engine().log().write("RemoveFishBody: " + gameObject().name() + " has no \"Death\" clip");
    }
    startRoutine(removeBodyRuotine());
}

rh::Routine RemoveFishBody::removeBodyRuotine() {
    co_await rh::waitSeconds(kGravityOffAfter);
    if (auto* body = getComponent<rh::Rigidbody>())
        body->useGravity = false;
    else
        engine().log().write("RemoveFishBody: " + gameObject().name() + " has no rigid body");
    co_await rh::waitSeconds(kRemoveAfterGravity);
    engine().destroy(gameObject());
}
