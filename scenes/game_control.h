#pragma once
// Direct control of a running game for scenarios, the autoplay bot and bug reports: level data
// overrides applied when the gameplay scene is built, lethal damage to fish, damage to the player,
// and the on-screen joystick. Every function reports a problem in `error` and returns false.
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
// Kills every live fish of the species in the running level; returns how many.
int killSpecies(rh::Engine& engine, const std::string& species, std::string& error);
bool hurtPlayer(rh::Engine& engine, float amount, std::string& error);
bool moveStick(rh::Engine& engine, float horizontal, float vertical, std::string& error);
bool releaseStick(rh::Engine& engine, std::string& error);

}  // namespace scenes
