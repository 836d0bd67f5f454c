// Cutting a mesh into pieces on a grid: the pieces hold every triangle of the whole exactly once
// with the whole's vertex data (so the normals smoothed across a cut survive it), whole cells
// stay together, and each piece's bounds fit it alone.
#include "platform/render/procedural/mesh_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/procedural/mesh_builder.h"

namespace {

using rh::MeshData;
using rh::MeshVertex;
using rh::procedural::cellCuts;
using rh::procedural::splitIntoChunks;

auto key(const MeshVertex& v) {
    return std::make_tuple(v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                           v.normal.z, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y,
                           v.motion);
}
using VertexKey = decltype(key(MeshVertex{}));
using TriangleKey = std::array<VertexKey, 3>;

std::vector<TriangleKey> triangles(const MeshData& m) {
    std::vector<TriangleKey> out;
    for (size_t i = 0; i + 3 <= m.indices.size(); i += 3)
        out.push_back({key(m.vertices[m.indices[i]]), key(m.vertices[m.indices[i + 1]]),
                       key(m.vertices[m.indices[i + 2]])});
    return out;
}

// 7 by 5 cells of 2 m over dunes steep enough that smoothing over a piece alone would give its
// border other normals; every vertex coloured by where it is, so a wrong copy shows.
constexpr int kCellsX = 7, kCellsZ = 5;
const rh::Vec2 kOrigin{-4, 10}, kSize{14, 10};

MeshData dunes() {
    rh::procedural::MeshBuilder b("dunes");
    const rh::procedural::MeshRange r = b.heightField(
        kOrigin, kSize, kCellsX, kCellsZ,
        [](float x, float z) { return 1.5f * std::sin(x * 0.9f) + std::cos(z * 1.3f); });
    b.paint(r, [](MeshVertex& v) {
        v.color = {v.position.x * 0.01f, v.position.z * 0.01f, v.position.y, 1};
        v.motion = v.position.x + v.position.z;
    });
    return b.build();
}

TEST(MeshChunks, CellCutsFallOnCellLinesAndKeepRunsEven) {
    struct Case {
        int cells, chunks;
        std::vector<float> cuts;  // over 0..10
    };
    const Case cases[] = {
        {5, 2, {4}},              // runs of 2 and 3 cells
        {7, 3, {20.0f / 7, 40.0f / 7}},
        {10, 5, {2, 4, 6, 8}},
        {2, 4, {5}},              // no more runs than cells
        {6, 1, {}},
        {6, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells in " + std::to_string(c.chunks));
        const std::vector<float> cuts = cellCuts(0, 10, c.cells, c.chunks);
        ASSERT_EQ(cuts.size(), c.cuts.size());
        for (size_t i = 0; i < cuts.size(); ++i) EXPECT_FLOAT_EQ(cuts[i], c.cuts[i]);
    }
}

TEST(MeshChunks, PiecesHoldEveryTriangleOnceWithTheWholesVertices) {
    const MeshData whole = dunes();
    const std::vector<float> xCuts = cellCuts(kOrigin.x, kSize.x, kCellsX, 3);
    const std::vector<float> zCuts = cellCuts(kOrigin.y, kSize.y, kCellsZ, 2);
    const std::vector<MeshData> pieces = splitIntoChunks(whole, xCuts, zCuts);
    ASSERT_EQ(pieces.size(), 6u);

    // The cells each piece should get: x runs 2, 2, 3; z runs 2, 3.
    const int columnCells[] = {2, 2, 3}, rowCells[] = {2, 3};
    std::multiset<TriangleKey> fromPieces;
    std::set<std::string> names;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const MeshData& p = pieces[static_cast<size_t>(row * 3 + column)];
            SCOPED_TRACE(p.name);
            names.insert(p.name);
            EXPECT_EQ(p.name, rh::procedural::chunkName("dunes", column, row));
            // Whole cells only, each grid vertex once: (a + 1)(b + 1) vertices for a by b cells.
            const int a = columnCells[column], b = rowCells[row];
            EXPECT_EQ(p.indices.size(), static_cast<size_t>(a * b * 6));
            EXPECT_EQ(p.vertices.size(), static_cast<size_t>((a + 1) * (b + 1)));
            // Its box reaches exactly its cut lines, or the whole's edge.
            const rh::procedural::Aabb box = rh::procedural::meshBounds(p);
            EXPECT_FLOAT_EQ(box.min.x, column == 0 ? kOrigin.x : xCuts[static_cast<size_t>(column - 1)]);
            EXPECT_FLOAT_EQ(box.max.x, column == 2 ? kOrigin.x + kSize.x : xCuts[static_cast<size_t>(column)]);
            EXPECT_FLOAT_EQ(box.min.z, row == 0 ? kOrigin.y : zCuts[0]);
            EXPECT_FLOAT_EQ(box.max.z, row == 1 ? kOrigin.y + kSize.y : zCuts[0]);
            for (const TriangleKey& t : triangles(p)) fromPieces.insert(t);
        }
    EXPECT_EQ(names.size(), pieces.size());
    const std::vector<TriangleKey> all = triangles(whole);
    EXPECT_EQ(fromPieces, std::multiset<TriangleKey>(all.begin(), all.end()));
}

TEST(MeshChunks, BorderVerticesKeepTheWholeGridsNormals) {
    const MeshData whole = dunes();
    const std::vector<float> xCuts = cellCuts(kOrigin.x, kSize.x, kCellsX, 2);
    const std::vector<MeshData> pieces = splitIntoChunks(whole, xCuts, {});
    ASSERT_EQ(pieces.size(), 2u);
    const float cut = xCuts[0];
    int border = 0, smoothedAloneDiffers = 0;
    for (const MeshData& p : pieces) {
        // The same piece smoothed on its own, which is what a seam in the lighting comes from.
        rh::procedural::MeshBuilder alone;
        alone.smoothNormals(alone.append(p, rh::Mat4{}));
        for (size_t i = 0; i < p.vertices.size(); ++i) {
            if (p.vertices[i].position.x != cut) continue;
            ++border;
            const auto match = std::find_if(whole.vertices.begin(), whole.vertices.end(), [&](const MeshVertex& w) {
                return w.position == p.vertices[i].position;
            });
            ASSERT_NE(match, whole.vertices.end());
            EXPECT_EQ(key(p.vertices[i]), key(*match));
            if (rh::length(alone.vertices()[i].normal - match->normal) > 1e-3f) ++smoothedAloneDiffers;
        }
    }
    EXPECT_EQ(border, 2 * (kCellsZ + 1));  // the cut's vertices, once in each piece
    EXPECT_GT(smoothedAloneDiffers, 0);    // so the fixture would show a seam
}

TEST(MeshChunks, EachPieceHasATightSphereAndEmptyPiecesNone) {
    const MeshData whole = dunes();
    // The last cut lies past the mesh: the pieces beyond it get nothing.
    const float xCuts[] = {0, 40};
    const float zCuts[] = {14};
    const std::vector<MeshData> pieces = splitIntoChunks(whole, xCuts, zCuts);
    ASSERT_EQ(pieces.size(), 6u);
    for (const MeshData& p : pieces) {
        SCOPED_TRACE(p.name);
        const bool beyond = p.name.find("_2_") != std::string::npos;
        EXPECT_EQ(p.indices.empty(), beyond);
        if (beyond) {
            EXPECT_TRUE(p.vertices.empty());
            EXPECT_EQ(p.boundsRadius, 0);
            continue;
        }
        const rh::procedural::Aabb box = rh::procedural::meshBounds(p);
        EXPECT_LT(rh::distance(p.boundsCenter, box.center()), 1e-5f);
        float farthest = 0;
        for (const MeshVertex& v : p.vertices)
            farthest = std::max(farthest, rh::distance(v.position, p.boundsCenter));
        EXPECT_NEAR(p.boundsRadius, farthest, 1e-5f);
        EXPECT_LT(p.boundsRadius, whole.boundsRadius);
    }
}

}  // namespace
