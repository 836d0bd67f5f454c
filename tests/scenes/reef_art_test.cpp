// The reef: the same level grows the same reef every time and two levels grow different ones;
// the reef stays out of the play (under the fish, clear of the view from the start); and every
// reef and gear mesh is sound.
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST_F(ReefArt, ReefAndGearMeshesAreSound) {
    std::vector<rh::MeshData> meshes;
    for (int v = 0; v < scenes::art::kRockVariants; ++v) meshes.push_back(scenes::art::buildRock(v));
    for (int v = 0; v < scenes::art::kCoralVariants; ++v) meshes.push_back(scenes::art::buildCoral(v));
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

}  // namespace
