/*
 * Harms fish and the player through the kit's own ApplyDamage, finding each by its component.
 * Species names become enum indices, which killSpecies matches against currentFish before handing
 * each candidate to killFish.
 */
#include "scenes/game_control.h"

#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_player.h"
#include "shared/game_enums.h"

namespace scenes {

namespace {

int speciesIndex(const std::string& name) {
    // An unknown name gives -1, since 0 is itself a species.
    const auto species = enumFromName<KitFishType>(name);
    return species ? static_cast<int>(*species) : -1;
}

}  // namespace

bool isSpeciesName(const std::string& name) { return speciesIndex(name) >= 0; }

bool killFish(rh::Engine& engine, rh::GameObject& fish, std::string& error) {
    auto* damage = fish.getComponent<KitCharacterDamage>();
    if (!damage) {
        error = "\"" + fish.name() + "\" is not a fish";
        return false;
    }
    if (!fish.activeInHierarchy() || damage->hitPoints <= 0) {
        error = "\"" + fish.name() + "\" is not alive";
        return false;
    }
    // The margin carries the damage past zero: 50 hit points take 1050.
    damage->ApplyDamage(damage->hitPoints + 1000.0f);
    return true;
}

int killSpecies(rh::Engine& engine, const std::string& species, bool all, std::string& error) {
    int index = speciesIndex(species);
    if (index < 0) {
        error = "unknown species " + species;
        return -1;
    }
    // Stays 0 when no live fish matches; error is then left untouched, unlike the -1 for an
    // unknown name.
    int killed = 0;
    for (auto* d : engine.findObjectsOfType<KitCharacterDamage>()) {
        if (static_cast<int>(d->currentFish) != index || d->hitPoints <= 0 || d->isDestroyed()) continue;
        std::string ignored;
        // A refused fish, such as an inactive one, neither counts nor ends the search.
        if (!killFish(engine, d->gameObject(), ignored)) continue;
        ++killed;
        if (!all) break;
    }
    return killed;
}

bool hurtPlayer(rh::Engine& engine, float amount, std::string& error) {
    auto* player = engine.findObjectOfType<KitPlayer>();
    if (!player) {
        error = "no live player";
        return false;
    }
    player->ApplyDamage(amount);
    return true;
}

}  // namespace scenes
