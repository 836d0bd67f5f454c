#pragma once
// A spear in flight: it moves along its velocity each physics step, sinking a little, and sweeps
// a small sphere along the step's motion. The first solid collider it meets stops it: a
// character (a fish) takes the spear's damage and keeps the spear stuck in its body; anything
// else simply holds it. Every spear is removed once its lifetime is over, stuck or not.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/math.h"

class KitCharacterDamage;
class KitWeapon;
namespace rh {
struct AudioClip;
}

class KitSpear : public rh::Behaviour<KitSpear> {
public:
    float speed = 30;         // m/s along the aim at launch
    float sink = 1.5f;        // m/s² pulled down while in flight: a spear drops slowly in water
    float radius = 0.05f;     // of the swept sphere
    float damage = 50;
    float force = 2;          // impulse handed to a dead body along the spear's flight
    float lifetime = 6;       // scaled seconds from launch to removal
    uint32_t hitMask = ~0u;   // collider layers the spear can hit
    rh::Vec3 velocity{};      // set by launch()
    // What fired it: colliders of this object and its children are flown through.
    rh::Handle<rh::GameObject> owner;
    // The gun that fired it, told when it strikes a character.
    rh::Handle<KitWeapon> weapon;
    // Played on the spear's own audio source when it strikes a character. Mostly flat rather than
    // placed: a hit far off is the player's news and should be heard.
    std::shared_ptr<const rh::AudioClip> hitSound;
    static constexpr float kHitSpatialBlend = 0.25f;
    // What is drawn (a child): the spear flies from the eye, so it hits where the crosshair is,
    // but is seen leaving the gun's tip, launchOffset away, and meeting its true path over the
    // first kOffsetFade metres. Seen from the eye alone it would be a dot behind the crosshair.
    rh::Handle<rh::GameObject> look;
    rh::Vec3 launchOffset{};
    static constexpr float kOffsetFade = 4;
    // A miss: a puff of bubbles where the spear stops, and the fish within this many metres of it
    // bolt, each with its school.
    static constexpr float kStartleRadius = 6;
    static constexpr int kPuffBubbles = 60;

    bool flying() const { return !stuck_; }
    bool stuck() const { return stuck_; }
    float age() const { return age_; }
    // The character it is stuck in, while that one lives.
    KitCharacterDamage* victim() const;

    // Points the spear along `direction` at `speed`; the flight starts with the next step.
    void launch(rh::Vec3 direction);

    void fixedUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<KitSpear>& b);

private:
    void stickInto(KitCharacterDamage* character, rh::GameObject* holder);
    void placeLook();
    void missAt(rh::Vec3 where);
    bool ownedBy(const rh::GameObject& obj) const;

    float age_ = 0;
    float travelled_ = 0;
    bool stuck_ = false;
    rh::Handle<KitCharacterDamage> victim_;
};
