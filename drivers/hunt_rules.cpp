/*
 * Answers questions about the level in play for code that hunts it. The functions keep no state of
 * their own: they read the live objects on each call, so an answer is good only for the frame it
 * was asked in. The predator search and the line-of-fire test both walk the fish under the level's
 * `enemies` object, and species matters to them only when the level hunts one species and its
 * kill-only flag is set. Speeds, distances and radii share one unit of length, so they can be
 * added and divided freely.
 */
#include "drivers/hunt_rules.h"

#include <algorithm>
#include <vector>

#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/level_play_kit_hooks.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/physics/collider.h"

namespace drivers {

namespace {
// Room around the spear for the sink it was aimed up against, which a straight line leaves out.
constexpr float kLineOfFireMargin = 0.15f;

bool huntsOneSpecies(const LevelModels& level) { return level.currentLevelKillFishType != KillFishType::mix; }

// A number the species table has no row for, on the level or the fish, is no species: the kill
// report does not count such a fish as the level's, so neither do the rules.
bool ofHuntedSpecies(const LevelModels& level, const KitCharacterDamage& fish) {
    const std::optional<KitFishType> species = speciesOf(fish);
    return species && killFishTypeOf(*species) == level.currentLevelKillFishType;
}
}  // namespace

// The first active entry in `totalLevels` that carries a LevelModels wins; an active one without
// it is passed over.
LevelModels* currentLevel() {
    Gameplay_Script_Handler* screen = Gameplay_Script_Handler::gsh.get();
    if (!screen) return nullptr;
    for (auto& level : screen->totalLevels) {
        rh::GameObject* o = level.get();
        if (o && o->activeInHierarchy())
            if (auto* models = o->getComponent<LevelModels>()) return models;
    }
    return nullptr;
}

// The null test must come first, and the destroyed test before the game object is asked whether it
// is active.
bool alive(const KitCharacterDamage* f) {
    return f && f->hitPoints > 0 && !f->isDestroyed() && f->gameObject().activeInHierarchy();
}

Spear currentSpear(rh::Engine& engine) {
    Spear spear;
    if (auto* set = engine.findObjectOfType<KitWeaponSet>())
        if (KitWeapon* gun = set->currentWeaponComponent()) {
            // The floor of 1 keeps the speed usable as a divisor for flight times.
            spear.speed = std::max(1.0f, gun->spearSpeed);
            spear.sink = gun->spearSink;
            spear.radius = std::max(0.0f, gun->spearRadius);
        }
    return spear;
}

float swimmingSpeed(const KitFishSwim& swim) {
    // Fleeing outranks attacking when both flags are set.
    return swim.fleeing ? swim.fleeSpeed : swim.attacking ? swim.attackSpeed : swim.swimSpeed;
}

bool counts(const LevelModels& level, const KitCharacterDamage* fish) {
    return alive(fish) && (!huntsOneSpecies(level) || ofHuntedSpecies(level, *fish));
}

// Keeps the nearest match in one pass. With no attacker, `distance` is set to 1e9, so a caller
// comparing it with a range needs no null test.
KitCharacterDamage* attackingPredator(const LevelModels& level, rh::Vec3 eye, float* distance) {
    KitCharacterDamage* attacker = nullptr;
    float best = 1e9f;
    if (level.enemies) {
        std::vector<KitFishSwim*> swimmers;
        level.enemies->getComponentsInChildren<KitFishSwim>(swimmers);
        for (KitFishSwim* f : swimmers) {
            auto* d = f->gameObject().getComponent<KitCharacterDamage>();
            if (!f->attacking || !d || d->hitPoints <= 0 || d->isDestroyed()) continue;
            if (level.killOnly_currentLevelKillFishType_Bool && !counts(level, d)) continue;
            const float dist = rh::distance(f->transform().position(), eye);
            if (dist < best) best = dist, attacker = d;
        }
    }
    if (distance) *distance = best;
    return attacker;
}

bool lineOfFireClear(const LevelModels& level, const KitCharacterDamage* prey, rh::Vec3 eye, rh::Vec3 forward,
                     float preyDistance, float spearSpeed, float spearRadius) {
    if (!huntsOneSpecies(level) || !level.killOnly_currentLevelKillFishType_Bool || !level.enemies) return true;
    std::vector<KitCharacterDamage*> others;
    level.enemies->getComponentsInChildren<KitCharacterDamage>(others);
    for (KitCharacterDamage* f : others) {
        if (f == prey || !alive(f) || ofHuntedSpecies(level, *f)) continue;
        const rh::Vec3 offset = f->transform().position() - eye;
        const float along = rh::dot(offset, forward);
        // One unit of slack at both ends: with the prey at 10, fish from -1 to 11 along the line
        // are tested.
        if (along < -1.0f || along > preyDistance + 1.0f) continue;
        float body = 0.5f;
        if (auto* collider = f->gameObject().getComponent<rh::Collider>()) {
            const rh::Vec3 e = collider->bounds().extents();
            // The largest half extent covers the fish whichever way it has turned.
            body = std::max({e.x, e.y, e.z});
        }
        float speed = 0;
        if (auto* swim = f->gameObject().getComponent<KitFishSwim>()) speed = swimmingSpeed(*swim);
        const float flight = std::max(along, 0.0f) / std::max(spearSpeed, 1.0f);
        // For example, a fish 10 along the line swimming at 2, with a spear at 25 and radius 0.05:
        // flight 0.4, so 0.5 + 0.05 + 0.15 + 0.8 = 1.5 of room.
        const float room = body + spearRadius + kLineOfFireMargin + speed * flight;
        // What remains after taking out the part along the line is the sideways distance; this
        // holds only for a `forward` of unit length.
        if (rh::length(offset - forward * along) < room) return false;
    }
    return true;
}

}  // namespace drivers
