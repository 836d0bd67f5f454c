#pragma once
// Puts a level's reef into the scene under the level's object, so it shows exactly while the
// level does: the seabed, rocks, corals, kelp, vents with their bubbles, light shafts, the
// surface overhead and the water's fog and tint for that depth. Nothing here collides: the
// reef is looks only, and play is as it was without it.
#include "platform/core/engine.h"
#include "platform/core/color.h"
#include "scenes/art/reef_plan.h"
#include "scenes/level_data.h"

namespace scenes::art {

// Returns the reef's root object ("L<n>_Reef").
rh::GameObject& dressLevel(rh::Scene& s, rh::GameObject& level, int number, const LevelData& data);

// The water of a scene seen from `depth` metres below the surface: deeper is darker and
// murkier.
struct WaterLook {
    rh::Color fog;
    float fogDensity;
    rh::Color tint;
};
WaterLook waterAt(float depth);

}  // namespace scenes::art
