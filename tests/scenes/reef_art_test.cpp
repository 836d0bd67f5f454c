// The reef: the same level grows the same reef every time and two levels grow different ones;
// the reef stays out of the play (under the fish, clear of the view from the start); and every
// reef and gear mesh is sound; the light shafts keep their soft look without their faint fringe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "scenes/art/gear_models.h"
#include "scenes/art/reef_models.h"
#include "scenes/art/reef_plan.h"
#include "scenes/level_data.h"
#include "support/mesh_checks.h"

namespace {

using scenes::art::ReefPiece;
using scenes::art::ReefPlan;

scenes::LevelSet shippedLevels() {
    const char* src = std::getenv("RH_SOURCE_DIR");
    return scenes::loadLevels(std::string(src ? src : ".") + "/data/levels.json");
}

bool samePlan(const ReefPlan& a, const ReefPlan& b) {
    if (a.items.size() != b.items.size() || a.shafts.size() != b.shafts.size()) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const auto &x = a.items[i], &y = b.items[i];
        if (x.piece != y.piece || x.variant != y.variant || x.tint != y.tint ||
            x.position != y.position || x.yaw != y.yaw || x.scale != y.scale)
            return false;
    }
    return a.floorY == b.floorY && a.min == b.min && a.max == b.max;
}

class ReefArt : public ::testing::Test {
protected:
    ReefArt() : set(shippedLevels()) {}
    const scenes::LevelData& level(int n) { return *set.levels[static_cast<size_t>(n - 1)]; }
    ReefPlan plan(int n) { return scenes::art::planReef(level(n), scenes::art::reefSeed(n, level(n))); }
    scenes::LevelSet set;
};

TEST_F(ReefArt, SameLevelSameReefOtherLevelOtherReef) {
    ASSERT_EQ(set.validCount(), 8);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(samePlan(plan(n), plan(n)));
        for (int m = n + 1; m <= 8; ++m) {
            EXPECT_NE(scenes::art::reefSeed(n, level(n)), scenes::art::reefSeed(m, level(m)));
            EXPECT_FALSE(samePlan(plan(n), plan(m))) << "levels " << n << " and " << m;
        }
    }
    // The seed alone changes the reef of one level; moving its fish volume changes its seed.
    const ReefPlan a = scenes::art::planReef(level(1), 1), b = scenes::art::planReef(level(1), 2);
    EXPECT_FALSE(samePlan(a, b));
    scenes::LevelData moved = level(1);
    moved.volumeCenter.x += 3;
    EXPECT_NE(scenes::art::reefSeed(1, moved), scenes::art::reefSeed(1, level(1)));
}

TEST_F(ReefArt, ReefLiesOnTheSeabedUnderThePlay) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const scenes::LevelData& d = level(n);
        const ReefPlan p = plan(n);
        // No dune rises into the swim volume or up to the diver, anywhere on the seabed.
        const float volumeBottom = d.volumeCenter.y - d.volumeSize.y * 0.5f;
        float highest = -1e9f;
        for (float x = p.min.x; x <= p.max.x; x += 0.5f)
            for (float z = p.min.y; z <= p.max.y; z += 0.5f)
                highest = std::max(highest, scenes::art::seabedHeight(p, x, z));
        EXPECT_LT(highest, volumeBottom);
        EXPECT_LT(highest, d.player.position.y - 1.0f);
        EXPECT_GT(p.surfaceY, d.volumeCenter.y + d.volumeSize.y * 0.5f);

        int counts[4] = {};
        for (const scenes::art::ReefItem& it : p.items) {
            ++counts[static_cast<int>(it.piece)];
            EXPECT_NEAR(it.position.y, scenes::art::seabedHeight(p, it.position.x, it.position.z),
                        0.6f);
            EXPECT_GE(it.position.x, p.min.x - 3);
            EXPECT_LE(it.position.x, p.max.x + 3);
            if (it.piece == ReefPiece::Kelp) {
                // Never between the diver's start and the fish.
                const rh::Vec2 s{d.player.position.x, d.player.position.z};
                const rh::Vec2 t{d.volumeCenter.x, d.volumeCenter.z};
                const rh::Vec2 q{it.position.x, it.position.z};
                const rh::Vec2 st = t - s;
                const float u = rh::clamp01(dot(q - s, st) / sqrLength(st));
                EXPECT_GE(distance(q, s + st * u), 4.5f);
            }
        }
        EXPECT_GE(counts[0], 10);  // rocks
        EXPECT_GE(counts[1], 24);  // corals
        EXPECT_GE(counts[2], 1);   // kelp
        EXPECT_GE(counts[3], 1);   // vents
        for (const scenes::art::LightShaft& s : p.shafts) {
            EXPECT_FLOAT_EQ(s.top.y, p.surfaceY);
            EXPECT_NEAR(s.bottom.y, p.floorY, 1e-3f);
            // Where it passes the diver's height it is well clear of the diver's start.
            const float t = (s.top.y - d.player.position.y) / (s.top.y - s.bottom.y);
            const rh::Vec3 at = s.top + (s.bottom - s.top) * t;
            EXPECT_GE(distance(rh::Vec2{at.x, at.z}, rh::Vec2{d.player.position.x, d.player.position.z}),
                      7.0f);
        }
        EXPECT_GE(p.shafts.size(), 3u);
    }
}

// Every level's seabed and the surface in their pieces: all of them sound, none left empty, and
// together exactly the whole's triangles.
TEST_F(ReefArt, SeabedAndSurfacePiecesMakeUpTheWhole) {
    auto check = [](const rh::MeshData& whole, const std::vector<rh::MeshData>& pieces, bool flat) {
        ASSERT_EQ(pieces.size(), 9u);
        size_t indices = 0;
        for (const rh::MeshData& p : pieces) {
            EXPECT_EQ(rh::test::meshProblems(p, 0.97f, flat), "") << p.name;
            EXPECT_LT(p.boundsRadius, whole.boundsRadius * 0.5f) << p.name;
            indices += p.indices.size();
        }
        EXPECT_EQ(indices, whole.indices.size());
    };
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        check(scenes::art::buildSeabed(plan(n), "seabed"),
              scenes::art::buildSeabedChunks(plan(n), "seabed", 3), false);
    }
    check(scenes::art::buildSurface(), scenes::art::buildSurfaceChunks(3), true);
}

TEST_F(ReefArt, ReefAndGearMeshesAreSound) {
    std::vector<rh::MeshData> meshes;
    // Far meshes: sound too, and worth having (under half the triangles).
    auto checkCoarse = [&](const rh::MeshData& coarse) {
        EXPECT_EQ(rh::test::meshProblems(coarse), "") << "coarse " << meshes.back().name;
        EXPECT_LT(coarse.indices.size() * 2, meshes.back().indices.size()) << "coarse " << meshes.back().name;
    };
    for (int v = 0; v < scenes::art::kRockVariants; ++v) {
        meshes.push_back(scenes::art::buildRock(v));
        checkCoarse(scenes::art::buildRock(v, true));
    }
    for (int v = 0; v < scenes::art::kCoralVariants; ++v) {
        meshes.push_back(scenes::art::buildCoral(v));
        if (scenes::art::coarseCoralBelowPixels(v) > 0) checkCoarse(scenes::art::buildCoral(v, true));
    }
    for (int v = 0; v < scenes::art::kKelpVariants; ++v) meshes.push_back(scenes::art::buildKelp(v));
    meshes.push_back(scenes::art::buildVent());
    meshes.push_back(scenes::art::buildSeabed(plan(1), "seabed"));
    meshes.push_back(scenes::art::buildSpearGun());
    meshes.push_back(scenes::art::buildLongGun());
    meshes.push_back(scenes::art::buildLoadedSpear(false));
    meshes.push_back(scenes::art::buildSpear());
    meshes.push_back(scenes::art::buildCage());
    for (const rh::MeshData& m : meshes) EXPECT_EQ(rh::test::meshProblems(m), "") << m.name;

    // Open shells are seen from inside as well; only their soundness matters.
    const rh::MeshData shaft = scenes::art::buildLightShaft();
    EXPECT_EQ(rh::test::meshProblems(shaft, 0), "");
    // The surface is a sheet facing the diver under it.
    const rh::MeshData surface = scenes::art::buildSurface();
    EXPECT_EQ(rh::test::meshProblems(surface, 0.97f, true), "");
    for (const rh::MeshVertex& v : surface.vertices) ASSERT_LT(v.normal.y, -0.99f);
    // Kelp sways from a still root to a free top.
    const rh::MeshData& kelp = meshes[scenes::art::kRockVariants + scenes::art::kCoralVariants];
    for (const rh::MeshVertex& v : kelp.vertices) {
        if (v.position.y < 0.05f) {
            ASSERT_LT(v.motion, 0.02f);
        }
    }
}

// The fade the shaft's sheets had before the faint fringe was cut: a 6 x 4 grid per sheet,
// (1 - u^2)(1 - t)^2 at its corners, each quad split corner to corner, linear in between.
struct ShaftSample {
    rh::Vec3 position;
    float fade;
};

ShaftSample gridShaftSample(int sheet, float column, float row) {
    const float a = static_cast<float>(sheet) * rh::kPi / 3;
    const rh::Vec3 across{std::cos(a), 0, std::sin(a)};
    auto at = [&](int r, int c) {
        const float t = static_cast<float>(r) / 4, u = 2 * static_cast<float>(c) / 6 - 1;
        const float radius = scenes::art::kShaftTopRadius + (1 - scenes::art::kShaftTopRadius) * t;
        // As the GPU shaded it: the corner's fade stored in a byte.
        const float fade = std::round((1 - u * u) * (1 - t) * (1 - t) * 255) / 255;
        return ShaftSample{across * (u * radius) + rh::Vec3{0, -t, 0}, fade};
    };
    // Samples lie on grid lines, where the split of a quad makes no difference.
    const int r0 = static_cast<int>(std::floor(row)), c0 = static_cast<int>(std::floor(column));
    const float fr = row - static_cast<float>(r0), fc = column - static_cast<float>(c0);
    const ShaftSample p = at(r0, c0);
    const ShaftSample q = fr > 0 ? at(r0 + 1, c0) : at(r0, c0 + (fc > 0 ? 1 : 0));
    const float s = fr > 0 ? fr : fc;
    return {p.position + (q.position - p.position) * s, p.fade + (q.fade - p.fade) * s};
}

// The fade the mesh shades at a point on one of its triangles, if any covers it.
std::optional<float> meshFadeAt(const rh::MeshData& m, rh::Vec3 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const rh::MeshVertex& a = m.vertices[m.indices[i]];
        const rh::MeshVertex& b = m.vertices[m.indices[i + 1]];
        const rh::MeshVertex& c = m.vertices[m.indices[i + 2]];
        const rh::Vec3 e0 = b.position - a.position, e1 = c.position - a.position, d = p - a.position;
        const rh::Vec3 n = cross(e0, e1);
        const float area2 = dot(n, n);
        if (area2 < 1e-12f || std::abs(dot(d, n)) > 1e-4f * std::sqrt(area2)) continue;
        const float wb = dot(cross(d, e1), n) / area2, wc = dot(cross(e0, d), n) / area2;
        if (wb < -1e-4f || wc < -1e-4f || wb + wc > 1 + 1e-4f) continue;
        return a.color.a + (b.color.a - a.color.a) * wb + (c.color.a - a.color.a) * wc;
    }
    return std::nullopt;
}

TEST(LightShaft, CutsOnlyTheFringeTooFaintToShow) {
    const rh::MeshData shaft = scenes::art::buildLightShaft();
    const float faintest = scenes::art::lightShaftFaintestFade();
    // Half a 1/255 step of light or less: below that the fragments are shaded for nothing.
    EXPECT_GT(faintest, 0.01f);
    EXPECT_LT(faintest, 0.03f);
    // Every fade a whole byte, what the GPU stores: a point on the cut a fraction of a step off
    // would round to the next step up and brighten the light beside the cut.
    for (const rh::MeshVertex& v : shaft.vertices) {
        ASSERT_GE(v.color.a, faintest * 0.999f) << v.position.y;
        ASSERT_NEAR(v.color.a * 255, std::round(v.color.a * 255), 1e-3f) << v.position.y;
    }

    // Wherever the old sheets were bright enough to show, the mesh is still there and shades
    // the same fade; grid corners and the middles of grid lines, on every sheet.
    int kept = 0;
    for (int sheet = 0; sheet < 3; ++sheet)
        for (int r2 = 0; r2 <= 8; ++r2)
            for (int c2 = 0; c2 <= 12; ++c2) {
                if (r2 % 2 && c2 % 2) continue;  // a quad's middle is on its split, not a grid line
                const ShaftSample s = gridShaftSample(sheet, static_cast<float>(c2) / 2, static_cast<float>(r2) / 2);
                if (s.fade < faintest * 1.01f) continue;
                ++kept;
                const std::optional<float> fade = meshFadeAt(shaft, s.position);
                ASSERT_TRUE(fade.has_value()) << "sheet " << sheet << " row " << r2 / 2.f << " column " << c2 / 2.f;
                EXPECT_NEAR(*fade, s.fade, 1e-4f) << "sheet " << sheet << " row " << r2 / 2.f << " column " << c2 / 2.f;
            }
    EXPECT_GT(kept, 3 * 40);
}

}  // namespace
