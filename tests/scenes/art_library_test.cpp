// Meshes built together are built once: found by name after that, and built again only for the
// ones that went missing, which are then stored under their own names.
#include "scenes/art/art_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<rh::MeshData> pieces(int& builds) {
    ++builds;
    std::vector<rh::MeshData> out(2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].name = "unnamed";
        out[i].vertices.resize(i + 1);
    }
    return out;
}

TEST(ArtLibrary, MeshesMadeTogetherAreBuiltOnceAndFoundByName) {
    rh::RenderAssets assets;
    int builds = 0;
    const auto build = [&] { return pieces(builds); };
    const std::vector<std::string> names = {"bed_0_0", "bed_1_0"};

    const std::vector<rh::MeshId> first = scenes::art::findOrBuildMeshes(assets, names, build);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(builds, 1);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(assets.findMesh(names[i]), first[i]);
        EXPECT_EQ(assets.mesh(first[i])->vertices.size(), i + 1);
    }
    EXPECT_EQ(scenes::art::findOrBuildMeshes(assets, names, build), first);
    EXPECT_EQ(builds, 1);

    // One more name: all are built again, the stored ones are kept and the new one added.
    const std::vector<std::string> more = {"bed_0_0", "bed_1_1"};
    const std::vector<rh::MeshId> next = scenes::art::findOrBuildMeshes(assets, more, build);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(next[0], first[0]);
    EXPECT_NE(next[1], 0u);
    EXPECT_NE(next[1], first[1]);
    EXPECT_EQ(assets.findMesh("bed_1_1"), next[1]);
    EXPECT_EQ(assets.meshCount(), 3u);
}

}  // namespace
