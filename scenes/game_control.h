#pragma once
// Direct control of a running game for scenarios, the autoplay bot and bug reports: lethal damage
// to fish and damage to the player (level overrides are level_overrides.h). Every function reports
// a problem in `error` and returns false.
#include <string>

#include "platform/core/engine.h"

namespace scenes {

// The kit's species names: shark, baracuda, mantaray, sunfish, tunafish, stonefish, napolean,
// bluetang, eel.
bool isSpeciesName(const std::string& name);
bool killFish(rh::Engine& engine, rh::GameObject& fish, std::string& error);
// Kills the first live fish of the species in hierarchy order, or every live one when `all`;
// returns how many died.
int killSpecies(rh::Engine& engine, const std::string& species, bool all, std::string& error);
bool hurtPlayer(rh::Engine& engine, float amount, std::string& error);

}  // namespace scenes
