/*
 * Splits a mesh into a grid of pieces without cutting any triangle: the centroid decides which
 * piece takes it. Triangles are first sorted into lists per piece, then each piece copies the
 * vertices its list uses and numbers them from zero. Border vertices are thus duplicated with
 * their normals unchanged, which keeps the shading continuous across a seam. Cuts must be in
 * ascending order, as cellCuts returns them for a positive size.
 */
#include "platform/render/procedural/mesh_chunks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/render/procedural/mesh_builder.h"

namespace rh::procedural {

namespace {

// Which of the runs the cuts make `v` falls in; a centroid exactly on a cut goes past it.
size_t runOf(std::span<const float> cuts, float v) {
    // With cuts {0, 10}, -1 falls in run 0, 0 in run 1 and 12 in run 2.
    return static_cast<size_t>(std::upper_bound(cuts.begin(), cuts.end(), v) - cuts.begin());
}

}  // namespace

std::vector<MeshData> splitIntoChunks(const MeshData& whole, std::span<const float> xCuts,
                                      std::span<const float> zCuts) {
    const size_t columns = xCuts.size() + 1, rows = zCuts.size() + 1;
    // A piece that receives no triangles stays in the result, so row * columns + column always
    // finds the right one.
    std::vector<MeshData> pieces(columns * rows);
    for (size_t row = 0; row < rows; ++row)
        for (size_t column = 0; column < columns; ++column)
            pieces[row * columns + column].name =
                chunkName(whole.name, static_cast<int>(column), static_cast<int>(row));

    std::vector<std::vector<uint32_t>> trianglesOf(pieces.size());
    for (size_t t = 0; t + 3 <= whole.indices.size(); t += 3) {
        Vec3 centroid{};
        for (size_t k = 0; k < 3; ++k) centroid += whole.vertices[whole.indices[t + k]].position;
        centroid = centroid * (1.0f / 3.0f);
        trianglesOf[runOf(zCuts, centroid.z) * columns + runOf(xCuts, centroid.x)].push_back(
            static_cast<uint32_t>(t));
    }

    constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> local(whole.vertices.size());
    for (size_t p = 0; p < pieces.size(); ++p) {
        MeshData& piece = pieces[p];
        // Numbering is per piece, so entries from the previous piece must be wiped.
        std::fill(local.begin(), local.end(), kUnused);
        for (uint32_t first : trianglesOf[p])
            for (uint32_t k = 0; k < 3; ++k) {
                const uint32_t v = whole.indices[first + k];
                if (local[v] == kUnused) {
                    local[v] = static_cast<uint32_t>(piece.vertices.size());
                    piece.vertices.push_back(whole.vertices[v]);
                }
                piece.indices.push_back(local[v]);
            }
        fitBounds(piece);
    }
    return pieces;
}

std::vector<float> cellCuts(float origin, float size, int cells, int chunks) {
    std::vector<float> cuts;
    cells = std::max(cells, 1);
    // No more chunks than cells, or two cuts would fall on the same line.
    chunks = std::clamp(chunks, 1, cells);
    for (int k = 1; k < chunks; ++k) {
        // Integer division keeps cuts on grid lines: 10 cells in 4 chunks are cut at 2, 5 and 7.
        const int line = k * cells / chunks;
        cuts.push_back(origin + size * static_cast<float>(line) / static_cast<float>(cells));
    }
    return cuts;
}

std::string chunkName(const std::string& whole, int column, int row) {
    return whole + "_" + std::to_string(column) + "_" + std::to_string(row);
}

}  // namespace rh::procedural
