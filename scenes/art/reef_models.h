#pragma once
// The reef's pieces as meshes, each about a metre across at scale 1 and standing on y = 0:
// rocks, corals (pale, so each placement's tint gives the colour), kelp and a bubbling vent;
// and the level-sized pieces: the seabed, the surface seen from below and a light shaft.
#include <string>
#include <vector>

#include "platform/render/render_types.h"
#include "scenes/art/reef_plan.h"

namespace scenes::art {

inline constexpr int kRockVariants = 4;
inline constexpr int kCoralVariants = 5;
inline constexpr int kKelpVariants = 3;
inline constexpr int kCoralTints = 8;

// `coarse` builds the cheaper mesh the renderer draws where the piece stands only a few dozen
// pixels tall: about a third of the triangles or fewer, the same shape and colours.
rh::MeshData buildRock(int variant, bool coarse = false);
// 0 branching, 1 brain, 2 fan, 3 tube sponges, 4 table. Only the variants coarseBelowPixels
// names have a coarse mesh; the others ignore `coarse`.
rh::MeshData buildCoral(int variant, bool coarse = false);
// Below how many pixels tall a piece is drawn with its coarse mesh; 0 for a piece without one.
// The branching coral's fine tips show longest.
inline constexpr float kCoarseRockBelowPixels = 60;
inline float coarseCoralBelowPixels(int variant) {
    switch (variant % kCoralVariants) {
        case 0: return 80;
        case 2: return 0;  // the fan's blades are a handful of triangles already
        default: return 60;
    }
}
// A stalk with blades, 4 to 7 m tall; motion weight grows with height.
rh::MeshData buildKelp(int variant);
rh::MeshData buildVent();
// The coral palette the plan's tint indices name.
rh::Color coralTint(int index);

// The level's sand over the plan's extent, in world coordinates.
rh::MeshData buildSeabed(const ReefPlan& plan, const std::string& name);
// A wide rippled sheet at y = 0 facing down, for the surface seen from below.
rh::MeshData buildSurface();
// The seabed and the surface cut along their cell lines into chunks x chunks pieces (row by row
// in z, by x within a row) that draw together exactly what the whole does, each named after
// the whole by its column and row.
std::vector<rh::MeshData> buildSeabedChunks(const ReefPlan& plan, const std::string& name,
                                            int chunks);
std::vector<rh::MeshData> buildSurfaceChunks(int chunks);
// Crossed sheets from half-width kShaftTopRadius at y = 0 widening to 1 at y = -1, fading out
// toward the edges and the bottom; the object's scale gives each shaft its width and length.
inline constexpr float kShaftTopRadius = 0.42f;
rh::MeshData buildLightShaft();
// The vertex alpha below which a shaft sheet's light rounds away to nothing on screen; the mesh
// keeps no stretch fainter than this.
float lightShaftFaintestFade();

rh::MaterialData reefMaterial(const std::string& name);   // lit, vertex colours, caustics
rh::MaterialData kelpMaterial();
rh::MaterialData surfaceMaterial();
rh::MaterialData lightShaftMaterial();

}  // namespace scenes::art
