#pragma once
// The game's side of the first-person kit's hooks: what a fish's death and the player's death
// mean for the running level. The kit reaches them as engine services; the level and the
// gameplay screen install them when they come alive, so any scene that has either gets them.
#include <optional>

#include "platform/core/engine.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_player.h"
#include "shared/game_enums.h"

class LevelPlayKitHooks final : public rh::KitKillReport, public rh::KitPlayerDeathHook {
public:
    // Reports the kill to the level two parents up, lights the species' kill indicator and
    // logs the catch.
    void characterKilled(KitCharacterDamage& dying, rh::GameObject& deadBody) override;
    // Fails the level through the gameplay screen.
    void levelFailDelayElapsed(KitPlayer& player) override;
};

// Leaves hooks that are already installed (a test's, or an earlier scene's) in place.
void installLevelPlayKitHooks(rh::Engine& engine);

// The fish's species in the game's numbering; empty for a number the species table has no row
// for (scene data may hold one).
std::optional<KitFishType> speciesOf(const KitCharacterDamage& fish);
