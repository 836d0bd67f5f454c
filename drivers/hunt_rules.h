#pragma once
// What anyone hunting a level must know of its fish, shared by the autoplay bot and the test
// probe the browser tests aim with: which fish count, which predator is biting, and whether a
// spear sent down a line would strike a fish the level forbids.
#include "platform/core/math.h"

class KitCharacterDamage;
class KitFishSwim;
class LevelModels;

namespace rh {
class Engine;
}

namespace drivers {

// The level being played: the active level of the gameplay screen; null in the menu.
LevelModels* currentLevel();

// What the diver's current gun sends out: the spear's speed (m/s), how fast it sinks (m/s²)
// and its radius; a stand-in spear when there is no gun.
struct Spear {
    float speed = 25;
    float sink = 0;
    float radius = 0.05f;
};
Spear currentSpear(rh::Engine& engine);

// How fast a fish swims just now: fleeing, attacking or wandering.
float swimmingSpeed(const KitFishSwim& swim);

// Alive and shown, whatever its species.
bool alive(const KitCharacterDamage* fish);

// Alive, shown and of the species the level counts.
bool counts(const LevelModels& level, const KitCharacterDamage* fish);

// The nearest predator on the attack that may be shot (on a level that counts one species
// only, it must be of that species); null when none. `distance` gets its distance from `eye`.
KitCharacterDamage* attackingPredator(const LevelModels& level, rh::Vec3 eye, float* distance = nullptr);

// Whether a spear sent from `eye` along `forward` towards `prey`, `preyDistance` away, keeps
// clear of every fish it must not hit: on a level that counts one species only, each other
// fish keeps a tube around the line clear, as wide as its body, the spear's, a margin for the
// spear's sinking path and as far as the fish can swim before the spear gets there. Anywhere
// else every line is clear.
bool lineOfFireClear(const LevelModels& level, const KitCharacterDamage* prey, rh::Vec3 eye, rh::Vec3 forward,
                     float preyDistance, float spearSpeed, float spearRadius);

}  // namespace drivers
