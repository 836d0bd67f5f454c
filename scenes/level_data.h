#pragma once
// The eight levels as data: what each asks of the player, where the player, camera and cage
// start, which fish swim in it and inside which volume. Read from data/levels.json every time the
// gameplay scene is built, so a tweak to the file shows on the next restart.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "shared/game_enums.h"

namespace scenes {

// Every fish is a full object with its own physics and AI: past this a level stops being a level
// and starts exhausting memory while the scene is built.
constexpr int kMaxFishPerLevel = 500;

struct PoseData {
    rh::Vec3 position{};
    rh::Vec3 rotation{};  // Euler angles, degrees
};

struct FishData {
    KitFishType species = KitFishType::shark;
    int count = 0;
    float hitPoints = 0;
};

struct LevelData {
    LevelType type = LevelType::Shark;
    KillFishType species = KillFishType::mix;
    bool strict = false;
    int totalTime = 0;
    int totalFish = 0;
    bool inCage = false;
    bool cutScene = false;
    std::string objective;
    PoseData player, camera, cage;
    rh::Vec3 volumeCenter{};
    rh::Vec3 volumeSize{};
    std::vector<FishData> fish;

    // How many fish of the list count towards the objective (all of them in a mix level).
    int countingFish() const;
};

struct LevelSet {
    // levels[i] is level i + 1; an entry is empty when that level's data was rejected.
    std::vector<std::optional<LevelData>> levels;
    // One line per problem: "<file>: level <N>: <field>: <what is wrong>", or "<file>: <what>"
    // when the file as a whole is unusable.
    std::vector<std::string> errors;

    int validCount() const;
};

// Checks `text` as the contents of `fileName`; never throws.
LevelSet parseLevels(const std::string& text, const std::string& fileName);
// Reads and checks the file at `path`; an unreadable file is one error.
LevelSet loadLevels(const std::string& path);

// Where a data file such as levels.json is (rh::searchDataFile); empty when no folder holds it.
std::string findDataFile(const std::string& name);

}  // namespace scenes
