#pragma once
// How a fish swims. Fish of one species under the same group form a school: the first living
// one leads and picks wander points inside the swim volume; the others head for the same point,
// each at its own offset. A fish whose hit points drop flees from the player for fleeTime
// seconds and scares its school with it. Predators (sharks and barracudas) that can attack go
// for a player within attackRadius and bite when within biteRange, once per attackCooldown.
//
// The swim volume is the box given by the volume fields when its half extents are set, else the
// box collider of the fish's parent (the level's fish group), else a box of wanderRange around
// where the fish started. Fish never leave it. All randomness is the engine's seeded generator.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"

class KitCharacterDamage;
class KitNpcAi;
class KitPlayer;
namespace rh {
class AudioSource;
class BoxCollider;
struct AudioClip;
}

class KitFishSwim : public rh::Behaviour<KitFishSwim> {
public:
    float volumeCenterX = 0;
    float volumeCenterY = 0;
    float volumeCenterZ = 0;
    float volumeHalfX = 0;
    float volumeHalfY = 0;
    float volumeHalfZ = 0;
    float wanderRange = 10;    // half size of the fallback box around the start point

    float swimSpeed = 1.5f;    // m/s while wandering
    float turnSpeed = 120;     // degrees per second
    float schoolSpread = 1.5f; // how far a follower keeps from the leader's point
    float fleeSpeed = 5;
    float fleeTime = 3;        // scaled seconds of fleeing after a hit

    bool canAttack = true;     // predators only; false keeps a shark peaceful
    float attackRadius = 8;
    float attackSpeed = 4;
    float attackDamage = 10;
    float attackCooldown = 1.5f;
    float biteRange = 1.5f;
    // Heard on biteSource at each bite that hurts the player; unset, bites are silent.
    rh::Handle<rh::AudioSource> biteSource;
    std::shared_ptr<const rh::AudioClip> biteSound;

    // Live state, for the inspector, scenarios and the autoplay bot.
    bool fleeing = false;
    bool attacking = false;
    int32_t bites = 0;

    // Sharks and barracudas hunt; the others only wander and flee.
    bool predator() const;
    rh::Bounds volume() const;
    rh::Vec3 waypoint() const { return waypoint_; }
    // Makes the fish flee from the player from now on for fleeTime seconds.
    void scare();
    // Makes it flee from `from` (where a spear struck beside it), and its school with it.
    void startle(rh::Vec3 from);

    void start() override;
    void fixedUpdate() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<KitFishSwim>& b);

private:
    // The swimmers under one group, in hierarchy order, shared by all of them: made when one of
    // them starts, so a step walks this list instead of the group's children.
    struct School {
        const rh::GameObject* group = nullptr;
        std::vector<rh::Handle<KitFishSwim>> members;
    };

    const KitFishSwim* leader() const;
    bool alive() const;
    bool sameKind(const KitFishSwim& other) const;
    void pickWaypoint(const rh::Bounds& box);
    KitPlayer* player() const;
    // The fish's own damage component, looked up once.
    KitCharacterDamage* damage() const;
    void joinSchool();

    std::shared_ptr<School> school_;
    mutable rh::Handle<KitCharacterDamage> damage_;
    mutable bool damageLooked_ = false;
    rh::Handle<KitNpcAi> ai_;
    // The group's box collider, for the swim volume, while the fish stays under that group.
    const rh::GameObject* boxGroup_ = nullptr;
    rh::Handle<rh::BoxCollider> groupBox_;
    // The brain's target and the player found on it, looked up again only when it changes.
    rh::SlotRef targetSeen_{};
    rh::Handle<KitPlayer> targetPlayer_;
    rh::Handle<KitPlayer> fallbackPlayer_;
    rh::Vec3 home_{};
    rh::Vec3 offset_{};
    rh::Vec3 waypoint_{};
    double waypointUntil_ = 0;
    double fleeUntil_ = -1;
    rh::Vec3 fleeFrom_{};
    bool fleeFromPoint_ = false;  // else from the player
    double nextBite_ = 0;
    float lastHitPoints_ = 0;
};
