// The nine species' models: sound meshes, told apart by proportions and colour, swimming with
// the right part of the body.
#include "scenes/art/species_models.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "support/mesh_checks.h"

namespace {

using scenes::art::kSpeciesCount;

KitFishType speciesAt(int i) { return static_cast<KitFishType>(i); }
std::string nameOf(int i) { return std::string(enumName(speciesAt(i))); }

// What a player tells a fish by at a glance: its size, its shape, its colour.
struct Look {
    float length;       // z extent
    float height;       // y extent over length
    float width;        // x extent over length
    rh::Color colour;   // area-weighted mean of the surface
};

Look lookOf(const rh::MeshData& m) {
    const rh::procedural::Aabb b = rh::procedural::meshBounds(m);
    const rh::Vec3 s = b.size();
    double r = 0, g = 0, bl = 0, total = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const rh::MeshVertex& p = m.vertices[m.indices[i]];
        const rh::MeshVertex& q = m.vertices[m.indices[i + 1]];
        const rh::MeshVertex& t = m.vertices[m.indices[i + 2]];
        const double area = length(cross(t.position - p.position, q.position - p.position));
        r += area * (p.color.r + q.color.r + t.color.r) / 3;
        g += area * (p.color.g + q.color.g + t.color.g) / 3;
        bl += area * (p.color.b + q.color.b + t.color.b) / 3;
        total += area;
    }
    return {s.z, s.y / s.z, s.x / s.z,
            {static_cast<float>(r / total), static_cast<float>(g / total),
             static_cast<float>(bl / total), 1}};
}

// Size on a log scale (twice as long counts like a clear change of shape), proportions and
// colour in one distance.
float difference(const Look& a, const Look& b) {
    const float size = std::fabs(std::log2(a.length / b.length)) * 0.5f;
    const float shape = std::hypot(std::log2(a.height / b.height), std::log2(a.width / b.width));
    const float colour = std::sqrt((a.colour.r - b.colour.r) * (a.colour.r - b.colour.r) +
                                   (a.colour.g - b.colour.g) * (a.colour.g - b.colour.g) +
                                   (a.colour.b - b.colour.b) * (a.colour.b - b.colour.b)) * 3;
    return size + shape * 0.5f + colour;
}

class SpeciesArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < kSpeciesCount; ++i) meshes_[static_cast<size_t>(i)] =
            scenes::art::buildSpeciesMesh(speciesAt(i));
    }
    const rh::MeshData& mesh(int i) { return meshes_[static_cast<size_t>(i)]; }
    static inline std::array<rh::MeshData, kSpeciesCount> meshes_;
};

TEST_F(SpeciesArt, EveryMeshIsSoundAndNamedForItsSpecies) {
    for (int i = 0; i < kSpeciesCount; ++i) {
        SCOPED_TRACE(nameOf(i));
        EXPECT_EQ(rh::test::meshProblems(mesh(i)), "");
        EXPECT_EQ(mesh(i).name, "fish_" + nameOf(i));
        const rh::MaterialData m = scenes::art::speciesMaterial(speciesAt(i));
        EXPECT_EQ(m.name, mesh(i).name);
        EXPECT_TRUE(m.vertexColors);
        EXPECT_NE(m.swim.mode, rh::SwimMode::None);
        EXPECT_GT(m.swim.amplitude, 0);
    }
}

TEST_F(SpeciesArt, EveryPairOfSpeciesDiffersBySizeShapeOrColour) {
    std::array<Look, kSpeciesCount> looks;
    for (int i = 0; i < kSpeciesCount; ++i) looks[static_cast<size_t>(i)] = lookOf(mesh(i));
    // About what twice the length alone, or a clearly different colour alone, adds up to; the
    // closest pair must still clear it.
    constexpr float kMargin = 0.6f;
    for (int a = 0; a < kSpeciesCount; ++a)
        for (int b = a + 1; b < kSpeciesCount; ++b)
            EXPECT_GT(difference(looks[static_cast<size_t>(a)], looks[static_cast<size_t>(b)]),
                      kMargin)
                << nameOf(a) << " and " << nameOf(b) << " look alike";
}

TEST_F(SpeciesArt, SignatureShapesAndColours) {
    auto look = [&](KitFishType s) { return lookOf(mesh(static_cast<int>(s))); };
    const Look shark = look(KitFishType::shark), tuna = look(KitFishType::tunafish);
    const Look manta = look(KitFishType::mantaray), sunfish = look(KitFishType::sunfish);
    const Look eel = look(KitFishType::eel), tang = look(KitFishType::bluetang);
    const Look barracuda = look(KitFishType::baracuda);
    EXPECT_GT(shark.length, tuna.length * 1.8f);                 // the shark is the big one
    EXPECT_LT(std::fabs(shark.colour.r - shark.colour.b), 0.12f);  // grey, not blue
    EXPECT_GT(tuna.colour.b, tuna.colour.r + 0.1f);               // the tuna is blue
    EXPECT_GT(manta.width, 1.0f);                                 // wider than long, tail and all
    EXPECT_LT(manta.height, 0.35f);                               // and flat
    EXPECT_GT(sunfish.height, 1.6f);                              // taller than long
    EXPECT_LT(eel.width, 0.15f);                                  // a long thin snake
    EXPECT_LT(barracuda.width, 0.2f);
    EXPECT_GT(tang.colour.b, tang.colour.r * 2);                  // bright blue
    EXPECT_LT(tang.length, 0.6f);                                 // small
}

TEST_F(SpeciesArt, SwimmingMovesTheTailTheWingsOrTheWholeEel) {
    // Mean motion weight of the vertices in the front and the back fifth of the body (along z),
    // or near the midline and at the sides (across x) for the ray.
    auto meanWhere = [](const rh::MeshData& m, auto&& inside) {
        double sum = 0;
        int n = 0;
        for (const rh::MeshVertex& v : m.vertices)
            if (inside(v.position)) sum += v.motion, ++n;
        return n ? static_cast<float>(sum / n) : -1.0f;
    };
    for (int i = 0; i < kSpeciesCount; ++i) {
        SCOPED_TRACE(nameOf(i));
        const rh::MeshData& m = mesh(i);
        const rh::procedural::Aabb b = rh::procedural::meshBounds(m);
        const rh::Vec3 s = b.size();
        const KitFishType sp = speciesAt(i);
        if (sp == KitFishType::mantaray) {
            const float middle = meanWhere(m, [&](rh::Vec3 p) { return std::fabs(p.x) < s.x * 0.08f; });
            const float tips = meanWhere(m, [&](rh::Vec3 p) { return std::fabs(p.x) > s.x * 0.4f; });
            EXPECT_LT(middle, 0.05f);
            EXPECT_GT(tips, 0.7f);
        } else if (sp == KitFishType::sunfish) {
            const float body = meanWhere(m, [&](rh::Vec3 p) { return std::fabs(p.y) < s.y * 0.15f; });
            const float fins = meanWhere(m, [&](rh::Vec3 p) { return std::fabs(p.y) > s.y * 0.4f; });
            EXPECT_LT(body, 0.05f);
            EXPECT_GT(fins, 0.5f);
        } else {
            const float head = meanWhere(m, [&](rh::Vec3 p) { return p.z > b.max.z - s.z * 0.2f; });
            const float tail = meanWhere(m, [&](rh::Vec3 p) { return p.z < b.min.z + s.z * 0.2f; });
            EXPECT_GT(tail, head + 0.4f);
            if (sp == KitFishType::eel)
                EXPECT_GT(head, 0.2f);  // an eel's front half waves too
            else
                EXPECT_LT(head, 0.05f);
        }
    }
}

}  // namespace
