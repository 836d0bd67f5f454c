/*
 * Steers a fish by moving its transform each fixed step, in one of three ways: fleeing, chasing
 * and biting the player, or wandering inside a box. Fish under the same parent object share one
 * member list, and the first living fish of a kind in it leads: it picks random waypoints, and the
 * others swim to that point plus their own offset. A hit is noticed as a drop in hit points since
 * the last step and scares the rest of that fish's school too. The start step must record the home
 * position before it asks for the box, which may be built around it.
 */
#include "platform/kit/kit_fish_swim.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_npc_ai.h"
#include "platform/kit/kit_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

// Wander points keep this far from the walls, so a turning fish is not pinned to one.
constexpr float kWallMargin = 0.5f;
// A wander point counts as reached this close; the leader then picks the next one.
constexpr float kArrive = 1.0f;
// Give up on a wander point after this long (it may sit behind a turning circle).
constexpr double kWaypointSeconds = 12;

// Works on each axis alone, so a point past one wall slides along it, and a point already inside
// comes back unchanged.
rh::Vec3 clampInto(rh::Vec3 p, const rh::Bounds& b) {
    return {rh::clamp(p.x, b.min.x, b.max.x), rh::clamp(p.y, b.min.y, b.max.y),
            rh::clamp(p.z, b.min.z, b.max.z)};
}

// The margin is capped at the half size on each axis, so min never passes max. With margin 0.5, a
// box of half height 0.3 shrinks by 0.3 at both ends and leaves a single height, its middle.
rh::Bounds inset(const rh::Bounds& b, float margin) {
    rh::Bounds r = b;
    const rh::Vec3 e = b.extents();
    const rh::Vec3 m{std::min(margin, e.x), std::min(margin, e.y), std::min(margin, e.z)};
    r.min = b.min + m;
    r.max = b.max - m;
    return r;
}

}  // namespace

// The flag remembers the search, not the result, so a fish without the component does not search
// again every step. Clearing damageLooked_ allows one more search.
KitCharacterDamage* KitFishSwim::damage() const {
    if (!damageLooked_) {
        damageLooked_ = true;
        damage_ = getComponent<KitCharacterDamage>();
    }
    return damage_.get();
}

// A fish without a damage component has no species and so never attacks.
bool KitFishSwim::predator() const {
    const KitCharacterDamage* d = damage();
    return d && (d->currentFish == KitCharacterDamage::killFishType::shark ||
                 d->currentFish == KitCharacterDamage::killFishType::baracuda);
}

// Takes the first source that applies: the explicit box when all three half sizes are positive,
// then the parent's box collider, then a cube around the starting position with a half size of at
// least 1.
rh::Bounds KitFishSwim::volume() const {
    if (volumeHalfX > 0 && volumeHalfY > 0 && volumeHalfZ > 0)
        return rh::Bounds::fromCenterExtents({volumeCenterX, volumeCenterY, volumeCenterZ},
                                             {volumeHalfX, volumeHalfY, volumeHalfZ});
    if (const rh::GameObject* group = gameObject().parent()) {
        // The group is remembered even when it has no box collider, so the search runs once per
        // parent.
        if (group != boxGroup_) {
            // Const, but only caches what the group holds; looked up again after a move.
            auto* self = const_cast<KitFishSwim*>(this);
            self->boxGroup_ = group;
            self->groupBox_ = group->getComponent<rh::BoxCollider>();
        }
        if (const auto* box = groupBox_.get()) return box->bounds();
    }
    const float r = std::max(wanderRange, 1.0f);
    return rh::Bounds::fromCenterExtents(home_, {r, r, r});
}

bool KitFishSwim::alive() const {
    if (isDestroyed() || gameObject().isDestroyed() || !isActiveAndEnabled()) return false;
    const KitCharacterDamage* d = damage();
    return !d || d->hitPoints > 0;
}

// Two fish that both lack a damage component count as one kind; a fish with one never matches a
// fish without.
bool KitFishSwim::sameKind(const KitFishSwim& other) const {
    const KitCharacterDamage* mine = damage();
    const KitCharacterDamage* theirs = other.damage();
    return (!mine && !theirs) || (mine && theirs && mine->currentFish == theirs->currentFish);
}

// No leader is stored. Fish sharing the list walk it in the same order and so agree on the answer,
// and when the leader dies or leaves the group the next call yields its successor. A fish with no
// school leads itself.
const KitFishSwim* KitFishSwim::leader() const {
    const rh::GameObject* group = gameObject().parent();
    if (!group || !school_ || school_->group != group) return this;
    for (const rh::Handle<KitFishSwim>& h : school_->members) {
        const KitFishSwim* f = h.get();
        if (!f || f->gameObject().parent() != group || !f->alive()) continue;
        if (sameKind(*f)) return f;
    }
    return this;
}

// Builds one list in child order and hands it to each member, replacing the lists they held, so a
// late arrival becomes known to the whole group.
void KitFishSwim::joinSchool() {
    const rh::GameObject* group = gameObject().parent();
    if (!group) return;
    auto school = std::make_shared<School>();
    school->group = group;
    for (int i = 0; i < group->childCount(); ++i)
        if (KitFishSwim* f = group->child(i)->getComponent<KitFishSwim>()) school->members.emplace_back(f);
    for (const rh::Handle<KitFishSwim>& h : school->members) h->school_ = school;
}

KitPlayer* KitFishSwim::player() const {
    // The NPC brain keeps its target on the player rig actually in use; follow it.
    if (const KitNpcAi* ai = ai_.get()) {
        if (rh::GameObject* t = ai->target.get()) {
            // The component search is repeated only when the target object changes; the slot
            // reference also tells a new object in a reused slot from the old one.
            if (t->slotRef() != targetSeen_) {
                auto* self = const_cast<KitFishSwim*>(this);
                self->targetSeen_ = t->slotRef();
                self->targetPlayer_ = t->getComponent<KitPlayer>();
            }
            if (KitPlayer* p = targetPlayer_.get()) return p;
        }
        if (rh::GameObject* t = ai->playerObj.get())
            if (KitPlayer* p = t->getComponent<KitPlayer>()) return p;
    }
    return fallbackPlayer_.get();
}

void KitFishSwim::pickWaypoint(const rh::Bounds& box) {
    const rh::Bounds in = inset(box, kWallMargin);
    rh::Random& rng = engine().random();
    waypoint_ = {rng.range(in.min.x, in.max.x), rng.range(in.min.y, in.max.y),
                 rng.range(in.min.z, in.max.z)};
    // The time limit restarts with each new point.
    waypointUntil_ = engine().gameTime() + kWaypointSeconds;
}

// Flees from the player's current position, followed as it moves, unlike startle(), which fixes
// the point to flee from.
void KitFishSwim::scare() {
    fleeUntil_ = engine().gameTime() + double(fleeTime);
    fleeFromPoint_ = false;
}

void KitFishSwim::startle(rh::Vec3 from) {
    const KitFishSwim* lead = leader();
    auto flee = [&](KitFishSwim& f) {
        f.fleeUntil_ = engine().gameTime() + double(f.fleeTime);
        f.fleeFrom_ = from;
        f.fleeFromPoint_ = true;
    };
    flee(*this);
    // Only the fish that follow the same leader flee along; other kinds under the same parent stay
    // calm.
    if (!school_ || school_->group != gameObject().parent()) return;
    for (const rh::Handle<KitFishSwim>& h : school_->members) {
        KitFishSwim* f = h.get();
        if (f && f != this && f->gameObject().parent() == school_->group && f->alive() &&
            f->leader() == lead)
            flee(*f);
    }
}

void KitFishSwim::start() {
    home_ = transform().position();
    if (KitPlayer* p = engine().findObjectOfType<KitPlayer>()) fallbackPlayer_ = p;
    damageLooked_ = false;
    // Taken here so that the first step does not mistake the starting hit points for a change.
    if (const KitCharacterDamage* d = damage()) lastHitPoints_ = d->hitPoints;
    ai_ = getComponent<KitNpcAi>();
    joinSchool();
    // Swimming is steered here; a body left to the physics world would sink under gravity.
    if (rh::Rigidbody* rb = getComponent<rh::Rigidbody>()) {
        rb->isKinematic = true;
        rb->useGravity = false;
    }
    rh::Random& rng = engine().random();
    // The vertical spread is half the sideways one: a schoolSpread of 2 gives up to 2 sideways but
    // only 1 up or down.
    offset_ = {rng.range(-schoolSpread, schoolSpread), rng.range(-schoolSpread, schoolSpread) * 0.5f,
               rng.range(-schoolSpread, schoolSpread)};
    pickWaypoint(volume());
}

void KitFishSwim::fixedUpdate() {
    KitCharacterDamage* dmg = damage();
    if (dmg && dmg->hitPoints <= 0) return;
    // Moved under another group (or under one for the first time): that group is the school now.
    if (const rh::GameObject* group = gameObject().parent(); group && (!school_ || school_->group != group))
        joinSchool();  // dying: the body takes over at the frame's end
    const float dt = engine().deltaTime();
    // Returns before hit points are compared, so damage taken while time stands still is noticed
    // on the next step that runs.
    if (dt <= 0) return;
    const double now = engine().gameTime();

    if (dmg && dmg->hitPoints < lastHitPoints_) {
        scare();
        // The school scatters with it.
        const KitFishSwim* lead = leader();
        if (school_ && school_->group == gameObject().parent()) {
            for (const rh::Handle<KitFishSwim>& h : school_->members) {
                KitFishSwim* f = h.get();
                if (f && f != this && f->gameObject().parent() == school_->group && f->alive() &&
                    f->leader() == lead)
                    f->scare();
            }
        }
    }
    // Follows increases as well, so after healing the next drop is measured from the higher value.
    if (dmg) lastHitPoints_ = dmg->hitPoints;

    const rh::Bounds box = volume();
    const rh::Vec3 pos = transform().position();
    KitPlayer* target = player();
    const bool playerAlive = target && !target->dead() && target->gameObject().activeInHierarchy();
    // Without a player the distance is 0, which is harmless only because playerAlive also guards
    // the attack.
    const rh::Vec3 playerPos = target ? target->transform().position() : pos;
    const float playerDist = rh::distance(pos, playerPos);

    // Fleeing outranks attacking, so a predator that is hit breaks off its chase until fleeTime
    // has passed.
    fleeing = now < fleeUntil_;
    attacking = !fleeing && playerAlive && canAttack && predator() && playerDist <= attackRadius;

    rh::Vec3 goal;
    float speed = swimSpeed;
    if (fleeing) {
        rh::Vec3 away = pos - (fleeFromPoint_ ? fleeFrom_ : playerPos);
        // With no player, or right on top of the point, there is no direction to flee in, so the
        // fish bolts straight ahead.
        if (rh::sqrLength(away) < 1e-6f) away = transform().forward();
        goal = pos + rh::normalized(away) * 5.0f;
        speed = fleeSpeed;
    } else if (attacking) {
        goal = playerPos;
        // Stops a little inside biting distance rather than swimming through the player: with
        // biteRange 2 it bites from 2 but halts under 1.6.
        speed = playerDist < biteRange * 0.8f ? 0.0f : attackSpeed;
        if (playerDist <= biteRange && now >= nextBite_) {
            nextBite_ = now + double(attackCooldown);
            ++bites;
            target->ApplyDamage(attackDamage);
            if (rh::AudioSource* src = biteSource.get()) src->playOneShot(biteSound);
        }
    } else {
        const KitFishSwim* lead = leader();
        if (lead == this) {
            // The last test drops a point left outside when the box has moved or the fish has
            // changed groups.
            if (rh::distance(pos, waypoint_) < kArrive || now > waypointUntil_ || !box.contains(waypoint_))
                pickWaypoint(box);
            goal = waypoint_;
        } else {
            // The offset can push the point through a wall, so it is brought back inside the
            // margin.
            goal = clampInto(lead->waypoint_ + offset_, inset(box, kWallMargin));
        }
    }

    rh::Quat heading = transform().rotation();
    const rh::Vec3 toGoal = goal - pos;
    // A goal at the fish's own position gives no direction, so the heading is kept.
    if (rh::sqrLength(toGoal) > 1e-6f)
        heading = rh::rotateTowards(heading, rh::lookRotation(toGoal), turnSpeed * dt);
    // Moves along the heading, not straight at the goal, so the fish swims in curves; at speed 0
    // it still turns.
    rh::Vec3 next = pos + (heading * rh::Vec3::forward()) * (speed * dt);
    const rh::Vec3 kept = clampInto(next, box);
    // A wandering leader that touches a wall picks another point at once. A fleeing or attacking
    // fish keeps its goal and slides along the wall.
    if (kept != next && !fleeing && !attacking && leader() == this) pickWaypoint(box);
    transform().setPositionAndRotation(kept, heading);
}

// References the copy can keep are remapped; cached lookups are dropped, since they describe the
// original's surroundings.
void KitFishSwim::remapReferences(const rh::Remap& remap) {
    remap.apply(fallbackPlayer_);
    remap.apply(biteSource);
    // A copy looks its own neighbours up when it starts.
    school_.reset();
    damage_.reset();
    damageLooked_ = false;
    ai_.reset();
    boxGroup_ = nullptr;
    groupBox_.reset();
    targetSeen_ = {};
    targetPlayer_.reset();
}

void KitFishSwim::bind(rh::Binder<KitFishSwim>& b) {
    // The last three fields are results: fleeing and attacking are worked out anew in each step of
    // a living fish, so values written to them do not last.
    b.op("scare", &KitFishSwim::scare)
        .field("volumeCenterX", &KitFishSwim::volumeCenterX)
        .field("volumeCenterY", &KitFishSwim::volumeCenterY)
        .field("volumeCenterZ", &KitFishSwim::volumeCenterZ)
        .field("volumeHalfX", &KitFishSwim::volumeHalfX)
        .field("volumeHalfY", &KitFishSwim::volumeHalfY)
        .field("volumeHalfZ", &KitFishSwim::volumeHalfZ)
        .field("wanderRange", &KitFishSwim::wanderRange)
        .field("swimSpeed", &KitFishSwim::swimSpeed)
        .field("turnSpeed", &KitFishSwim::turnSpeed)
        .field("schoolSpread", &KitFishSwim::schoolSpread)
        .field("fleeSpeed", &KitFishSwim::fleeSpeed)
        .field("fleeTime", &KitFishSwim::fleeTime)
        .field("canAttack", &KitFishSwim::canAttack)
        .field("attackRadius", &KitFishSwim::attackRadius)
        .field("attackSpeed", &KitFishSwim::attackSpeed)
        .field("attackDamage", &KitFishSwim::attackDamage)
        .field("attackCooldown", &KitFishSwim::attackCooldown)
        .field("biteRange", &KitFishSwim::biteRange)
        .field("fleeing", &KitFishSwim::fleeing)
        .field("attacking", &KitFishSwim::attacking)
        .field("bites", &KitFishSwim::bites);
}
