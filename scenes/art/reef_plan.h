#pragma once
// Where a level's reef goes: the seabed under its swim volume, player and cage, and the rocks,
// corals, kelp, vents and light shafts on it. Worked out from the level data and a seed alone,
// so a level looks the same on every run and every machine, and two levels differ.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "scenes/level_data.h"

namespace scenes::art {

enum class ReefPiece : uint8_t { Rock, Coral, Kelp, Vent };

struct ReefItem {
    ReefPiece piece = ReefPiece::Rock;
    int variant = 0;       // which mesh of the piece
    int tint = 0;          // index into the coral palette (corals only)
    rh::Vec3 position{};   // world, on the seabed
    float yaw = 0;         // degrees
    float scale = 1;
};

struct LightShaft {
    rh::Vec3 top{};        // on the surface
    rh::Vec3 bottom{};     // near the seabed, shifted along the sun
    float topRadius = 1, bottomRadius = 2;
};

struct ReefPlan {
    uint32_t seed = 0;
    float surfaceY = 0;    // world height of the water surface
    float floorY = -10;    // the seabed's mean height
    rh::Vec2 min{}, max{}; // the seabed's extent in x and z
    std::vector<ReefItem> items;
    std::vector<LightShaft> shafts;
};

// The seed a level's reef grows from: its number mixed with where it is, so editing a level's
// layout reshapes its reef but never another level's.
uint32_t reefSeed(int levelNumber, const LevelData& level);
ReefPlan planReef(const LevelData& level, uint32_t seed);
// The seabed's height at (x, z): gentle dunes around the plan's floor height.
float seabedHeight(const ReefPlan& plan, float x, float z);

}  // namespace scenes::art
