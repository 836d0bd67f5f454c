#pragma once
// Direct control of a running game for scenarios, the autoplay bot and bug reports: level data
// overrides applied when the gameplay scene is built, lethal damage to fish and damage to the
// player. Every function reports a problem in `error` and returns false.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace scenes {

// Overrides kept for the whole run and applied every time the gameplay scene is built, before its
// level is activated.
class LevelOverrides {
public:
    void setField(int level, std::string field, std::string value) {
        fields_.push_back({level, std::move(field), std::move(value)});
    }
    void setFish(int level, std::vector<std::pair<std::string, int>> fish) {
        fish_.push_back({level, std::move(fish)});
    }
    // Installs the scene hook on the engine (once).
    void install(rh::Engine& engine);
    bool empty() const { return fields_.empty() && fish_.empty(); }

private:
    struct Field {
        int level;
        std::string field, value;
    };
    struct Fish {
        int level;
        std::vector<std::pair<std::string, int>> fish;
    };
    void apply(rh::Scene& scene);
    std::vector<Field> fields_;
    std::vector<Fish> fish_;
    bool installed_ = false;
};

// The kit's species names: shark, baracuda, mantaray, sunfish, tunafish, stonefish, napolean,
// bluetang, eel.
bool isSpeciesName(const std::string& name);
bool killFish(rh::Engine& engine, rh::GameObject& fish, std::string& error);
// Kills the first live fish of the species in hierarchy order, or every live one when `all`;
// returns how many died.
int killSpecies(rh::Engine& engine, const std::string& species, bool all, std::string& error);
bool hurtPlayer(rh::Engine& engine, float amount, std::string& error);

}  // namespace scenes
