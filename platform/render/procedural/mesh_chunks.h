#pragma once
// A level-sized mesh cut into pieces on a grid in x and z, so the view's culling can leave out
// the pieces it does not see, while the pieces together draw exactly what the whole did.
#include <span>
#include <string>
#include <vector>

#include "platform/render/render_types.h"

namespace rh::procedural {

// The lines x = xCuts[i] and z = zCuts[j] (each list increasing) part the plane into
// (xCuts.size() + 1) by (zCuts.size() + 1) pieces. Every triangle of `whole` goes to the piece
// its centroid lies in, with its corners in their order, and each piece holds its own copies of
// the vertices its triangles use, in the order they first use them. So a vertex on a cut is
// copied as it is into each piece around it: normals smoothed over the whole mesh stay so.
// The pieces come row by row (z), by column (x) within a row, named by `chunkName`, each with
// its bounding sphere fitted to it; a piece no triangle falls in is empty.
std::vector<MeshData> splitIntoChunks(const MeshData& whole, std::span<const float> xCuts,
                                      std::span<const float> zCuts);

// The cuts that part `cells` equal cells from `origin` over `size` into `chunks` runs of whole
// cells as even as they go (fewer runs when there are fewer cells), placed on the cell lines
// where a height field over the same span puts its vertices.
std::vector<float> cellCuts(float origin, float size, int cells, int chunks);

std::string chunkName(const std::string& whole, int column, int row);

}  // namespace rh::procedural
