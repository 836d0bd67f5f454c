/*
 * Flies a spear step by step and settles what it strikes. launch() sets velocity and heading; each
 * fixedUpdate() then ages the spear, bends its path down and sweeps it forward. A hit goes to
 * stickInto(), which either fastens the spear to a character and hurts it or ends in missAt().
 * Hits are decided on the spear's own transform, while placeLook() shifts only the drawn child.
 * Once stuck_ is set the motion ends, but the age keeps counting towards removal.
 */
#include "platform/kit/kit_spear.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_emitter.h"

KitCharacterDamage* KitSpear::victim() const { return victim_.get(); }

void KitSpear::launch(rh::Vec3 direction) {
    const rh::Vec3 dir = rh::normalized(direction);
    // A zero direction gives no heading, so the spear then flies the way it already faces.
    velocity = (rh::sqrLength(dir) > 0 ? dir : transform().forward()) * speed;
    transform().setRotation(rh::lookRotation(velocity));
    travelled_ = 0;
    placeLook();
}

void KitSpear::placeLook() {
    rh::GameObject* drawn = look.get();
    if (!drawn) return;
    // With kOffsetFade at 4, a spear 1 m out is drawn with 0.75 of launchOffset, and from 4 m on
    // exactly on its path. A stuck one drops the offset at once.
    const float fade = stuck_ ? 0 : std::max(0.0f, 1 - travelled_ / kOffsetFade);
    drawn->transform().setPosition(transform().position() + launchOffset * fade);
}

bool KitSpear::ownedBy(const rh::GameObject& obj) const {
    const rh::GameObject* shooter = owner.get();
    if (!shooter) return false;
    // Climbs the parents, so a collider on a child of the shooter counts as the shooter's own.
    for (const rh::GameObject* o = &obj; o; o = o->parent())
        if (o == shooter) return true;
    return false;
}

void KitSpear::fixedUpdate() {
    const float dt = engine().deltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        engine().destroy(gameObject());
        return;
    }
    if (stuck_) return;

    velocity.y -= sink * dt;
    rh::Vec3 pos = transform().position();
    const rh::Vec3 motion = velocity * dt;
    float travel = rh::length(motion);
    if (travel <= 0 || !std::isfinite(travel)) return;
    const rh::Vec3 dir = motion / travel;
    transform().setRotation(rh::lookRotation(dir));

    const rh::PhysicsWorld* world = rh::PhysicsWorld::of(engine());
    rh::RaycastHit hit;
    // The shooter's own body is flown through: restart the sweep just past it, a few times at
    // most, so a spear fired from inside the diver's collider still reaches the fish.
    for (int tries = 0; world && tries < 3; ++tries) {
        if (!world->sphereCast(pos, radius, dir, hit, travel, hitMask)) break;
        rh::GameObject& hitObj = hit.collider->gameObject();
        if (ownedBy(hitObj)) {
            // Goes past the contact by the sphere's width and 1 cm more. A contact 0.1 m away with
            // radius 0.05 gives a skip of 0.21 m, which leaves 0.39 m of a 0.6 m step.
            const float skip = hit.distance + radius * 2 + 0.01f;
            pos = pos + dir * skip;
            travel -= skip;
            if (travel <= 0) break;
            continue;
        }
        transform().setPosition(pos + dir * hit.distance);
        // Set before placeLook(), which reads it to put the drawn spear right at the strike point.
        stuck_ = true;
        placeLook();
        KitCharacterDamage* character = hitObj.getComponentInParent<KitCharacterDamage>();
        stickInto(character, &hitObj);
        return;
    }
    transform().setPosition(pos + dir * std::max(travel, 0.0f));
    // Counts the whole step's motion, since skips may have shortened `travel`.
    travelled_ += rh::length(motion);
    placeLook();
}

void KitSpear::stickInto(KitCharacterDamage* character, rh::GameObject* holder) {
    stuck_ = true;
    // Taken before velocity is cleared, because the damage call below still needs the direction.
    const rh::Vec3 along = rh::normalized(velocity);
    velocity = {};
    if (!character) {
        // Rock, cage or sea floor: the spear stays where it struck, in the thing it struck.
        if (holder) gameObject().setParent(holder, true);
        missAt(transform().position());
        return;
    }
    victim_ = character;
    if (KitWeapon* w = weapon.get()) ++w->spearHits;
    if (hitSound)
        if (rh::AudioSource* src = getComponent<rh::AudioSource>()) src->playOneShot(hitSound);
    // Stuck first, so a fatal hit frees this spear along with any others in the body.
    gameObject().setParent(&character->gameObject(), true);
    character->attachProjectile(gameObject());
    character->ApplyDamage(damage, along, force);
}

// Fish are startled even when there is no drawn child or emitter to puff bubbles, and one exactly
// kStartleRadius away still bolts.
void KitSpear::missAt(rh::Vec3 where) {
    if (rh::GameObject* drawn = look.get())
        if (auto* puff = drawn->getComponent<rh::ParticleEmitter>()) puff->burst(kPuffBubbles, 0.6f, 6);
    // Once per miss, so a look over the level's fish is affordable here.
    for (KitFishSwim* fish : engine().findObjectsOfType<KitFishSwim>())
        if (rh::distance(fish->transform().position(), where) <= kStartleRadius) fish->startle(where);
}

void KitSpear::remapReferences(const rh::Remap& remap) {
    remap.apply(owner);
    remap.apply(weapon);
    remap.apply(victim_);
    remap.apply(look);
}

void KitSpear::bind(rh::Binder<KitSpear>& b) {
    b.field("speed", &KitSpear::speed)
        .field("sink", &KitSpear::sink)
        .field("radius", &KitSpear::radius)
        .field("damage", &KitSpear::damage)
        .field("force", &KitSpear::force)
        .field("lifetime", &KitSpear::lifetime);
}
