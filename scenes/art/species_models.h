#pragma once
// The species as meshes and materials, built from solids in code. Every fish looks along +z
// with its head at +z, centred where its collider is centred and about as long (or as wide, for
// the round ones) as that collider, so a spear that visibly hits also hits. Vertex motion weights
// run from 0 at the head to 1 at the tail tip (Tail, Undulate) or the wing tips (Flap).
#include <string>

#include "platform/render/render_types.h"
#include "shared/game_enums.h"

namespace scenes::art {

using ::kSpeciesCount;

std::string speciesMeshName(KitFishType species);
rh::MeshData buildSpeciesMesh(KitFishType species);
// Vertex-coloured, with the species' swimming.
rh::MaterialData speciesMaterial(KitFishType species);

}  // namespace scenes::art
