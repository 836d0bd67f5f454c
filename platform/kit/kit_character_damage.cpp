/*
 * Takes damage for a character and carries out its death in one of two ways. With at most one
 * rigidbody the character is replaced by a spawned dead body and destroyed; with more, its own
 * bodies are released to physics as a ragdoll. Both ways switch the AI off and use the direction
 * and force saved from the fatal hit, so these are stored before death is handled.
 */
#include "platform/kit/kit_character_damage.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/kit_npc_ai.h"

void KitCharacterDamage::onEnable() {
    std::vector<rh::Rigidbody*> found;
    // Inactive children count too, because the number of bodies found here decides between
    // replacement and ragdoll.
    gameObject().getComponentsInChildren(found, true);
    bodies_.clear();
    for (rh::Rigidbody* rb : found) bodies_.emplace_back(rb);
}

void KitCharacterDamage::remapReferences(const rh::Remap& remap) {
    remap.apply(deadReplacement);
    for (auto& h : stuck_) remap.apply(h);
}

// Zero force means the dead body gets no push.
void KitCharacterDamage::ApplyDamage(float damage) { ApplyDamage(damage, rh::Vec3{}, 0.0f); }

void KitCharacterDamage::ApplyDamage(float damage, rh::Vec3 direction, float force) {
    // Once at zero the character is dying or dead: a second spear in the same step must not
    // kill it again.
    if (hitPoints <= 0.0f || !std::isfinite(damage)) return;
    // From 100, a hit of 60 leaves 40 and a second one gives -20, which is fatal; a third stops at
    // the guard above.
    hitPoints -= damage;
    lastHitDirection_ = direction;
    // A force that is not finite still lets the damage count, but drops the push.
    lastHitForce_ = std::isfinite(force) ? force : 0.0f;
    if (hitPoints > 0.0f) return;
    if (bodies_.size() <= 1) {
        Die();
    } else if (!ragdollActive) {
        RagDollDie();
    }
}

void KitCharacterDamage::attachProjectile(rh::GameObject& projectile) {
    stuck_.emplace_back(&projectile);
}

void KitCharacterDamage::stopAi() {
    for (KitNpcAi* ai : gameObject().getComponents<KitNpcAi>()) ai->setEnabled(false);
}

void KitCharacterDamage::Die() {
    stopAi();
    rh::GameObject* deadTemplate = deadReplacement.get();
    // Without a template the character stays where it is with its AI off, and stuck projectiles
    // stay attached.
    if (!deadTemplate) return;

    // Has to come before the destroy below, or projectiles parented to this character would go
    // with it.
    freeStuckProjectiles();

    rh::Transform& self = transform();
    rh::GameObject& body = engine().instantiate(*deadTemplate, nullptr);
    body.transform().setPositionAndRotation(self.position(), self.rotation());
    body.setActive(true);

    if (auto* report = engine().service<rh::KitKillReport>()) report->characterKilled(*this, body);

    // Matches the children only; the root was placed above from the world position and rotation.
    copyPose(gameObject(), body);
    if (lastHitForce_ != 0.0f) {
        std::vector<rh::Rigidbody*> deadBodies;
        body.getComponentsInChildren(deadBodies, true);
        // Each rigidbody gets the full impulse, not a share of it, so a body with more parts
        // receives more in total.
        for (rh::Rigidbody* rb : deadBodies)
            rb->addForce(lastHitDirection_ * lastHitForce_, rh::ForceMode::Impulse);
    }
    // Last, since the report and the pose copy still read the living character.
    engine().destroy(gameObject());
}

void KitCharacterDamage::RagDollDie() {
    ragdollActive = true;
    stopAi();
    freeStuckProjectiles();
    for (auto& h : bodies_) {
        // A body removed since enabling gives null here and is skipped.
        if (rh::Rigidbody* rb = h.get()) {
            rb->isKinematic = false;
            rb->useGravity = true;
            if (lastHitForce_ != 0.0f)
                rb->addForce(lastHitDirection_ * lastHitForce_, rh::ForceMode::Impulse);
        }
    }
}

void KitCharacterDamage::freeStuckProjectiles() {
    for (auto& h : stuck_) {
        rh::GameObject* spear = h.get();
        if (!spear || spear->isDestroyed()) continue;
        spear->setParent(nullptr, true);
        if (auto* rb = spear->getComponent<rh::Rigidbody>()) {
            rb->isKinematic = false;
            rb->useGravity = true;
        }
    }
    stuck_.clear();
}

// The dead body is built like the living one, so children pair up by position; where the two
// rigs differ the rest of the pose is left as the template has it.
void KitCharacterDamage::copyPose(const rh::GameObject& from, rh::GameObject& to) {
    // The smaller count keeps both child lookups in range when the rigs differ.
    const int n = std::min(from.childCount(), to.childCount());
    for (int i = 0; i < n; ++i) {
        const rh::GameObject* a = from.child(i);
        rh::GameObject* b = to.child(i);
        // A name mismatch skips that child's whole subtree, while later siblings are still
        // compared.
        if (a->name() != b->name()) continue;
        b->transform().setLocalPosition(a->transform().localPosition());
        b->transform().setLocalRotation(a->transform().localRotation());
        copyPose(*a, *b);
    }
}

void KitCharacterDamage::bind(rh::Binder<KitCharacterDamage>& b) {
    // The cast picks the one-argument overload; the bare name would be ambiguous.
    b.op("ApplyDamage", static_cast<void (KitCharacterDamage::*)(float)>(
                            &KitCharacterDamage::ApplyDamage))
        .field("hitPoints", &KitCharacterDamage::hitPoints)
        .enumField("currentFish", &KitCharacterDamage::currentFish, killFishTypeNames)
        .field("ragdollActive", &KitCharacterDamage::ragdollActive);
}
