// The procedural mesh builder: every solid comes out sound and facing outward, transforms carry
// normals and winding, height fields follow their function, and noise repeats for a seed.
#include "platform/render/procedural/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/procedural/noise.h"
#include "support/mesh_checks.h"

namespace {

using rh::Vec3;
using rh::procedural::MeshBuilder;

// One row of the table below. The name is also handed to the MeshBuilder and must come back in the
// finished mesh. The outward check only makes sense if each face, seen from center, faces away, so
// a new solid needs a point from which its whole surface is visible.
struct SolidCase {
    const char* name;
    Vec3 center;  // a point inside: every face must look away from it
    std::function<void(MeshBuilder&)> build;
};

TEST(MeshBuilder, SolidsAreSoundAndFaceOutward) {
    const std::vector<SolidCase> cases = {
        {"box", {1, 2, 3}, [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 0.5f, 1}); }},
        {"ellipsoid", {0, 1, 0}, [](MeshBuilder& b) { b.ellipsoid({0, 1, 0}, {1, 0.3f, 2}); }},
        {"cylinder", {0, 0.5f, 0},
         [](MeshBuilder& b) { b.cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 0.2f, 10); }},
        {"slanted cylinder", {0.5f, 0.5f, 0.5f},
         [](MeshBuilder& b) { b.cylinder({0, 0, 0}, {1, 1, 1}, 0.3f, 0.3f, 7); }},
        {"loft", {0, 0, 0},
         [](MeshBuilder& b) {
             const auto profile = rh::procedural::superellipseProfile(12, 2.5f);
             const rh::procedural::LoftStation st[] = {
                 {-1, 0.1f, 0.2f, 0}, {0, 0.5f, 0.6f, 0}, {1, 0.05f, 0.1f, 0}};
             b.loft(st, profile);
         }},
        {"fin", {0.2f, 0.3f, 0},
         [](MeshBuilder& b) { b.fin({0, 0, 0}, {0, 1, -0.5f}, {0.6f, 0, 0.5f}, 0.1f); }},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b(c.name);
        c.build(b);
        const rh::MeshData m = b.build();
        EXPECT_EQ(rh::test::meshProblems(m), "");
        EXPECT_EQ(m.name, c.name);
        // Testing i + 2 rather than size() - 2 keeps an empty index list from wrapping the
        // unsigned size round to a huge number.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vec3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                       r = m.vertices[m.indices[i + 2]].position;
            // The factors are in the order r, then q, so this fixes the winding. With p at the
            // origin, q at (0, 1, 0) and r at (1, 0, 0) the face points along +z, and swapping q
            // and r would turn it round.
            const Vec3 face = cross(r - p, q - p);
            // The length is twice the triangle's area. A collapsed triangle has no direction to
            // test, so it is passed over.
            if (length(face) < 1e-7f) continue;
            // The line from the inner point to the triangle's centroid must run the same way as
            // the face.
            ASSERT_GT(dot(face, (p + q + r) * (1.0f / 3.0f) - c.center), 0) << "triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, BoxHasFlatFacesAtItsExtents) {
    MeshBuilder b;
    b.box({0, 0, 0}, {2, 4, 6});
    const rh::MeshData m = b.build();
    // Six faces with four corners of their own make 24. Sharing corners between faces would leave
    // 8 vertices and no room for a flat normal per face. Two triangles a face give the 36 indices.
    ASSERT_EQ(m.vertices.size(), 24u);
    ASSERT_EQ(m.indices.size(), 36u);
    for (const rh::MeshVertex& v : m.vertices) {
        // Each vertex sits on the face its normal names.
        const float along = dot(v.position, v.normal);
        // Picks the half size of the axis the normal lies on. A normal of (0, -1, 0) gives 2, and
        // a vertex at y -2 gives the same 2 for along.
        const float extent = dot(Vec3{1, 2, 3}, Vec3{std::fabs(v.normal.x), std::fabs(v.normal.y),
                                                     std::fabs(v.normal.z)});
        EXPECT_FLOAT_EQ(along, extent);
    }
    const rh::procedural::Aabb box = rh::procedural::meshBounds(m);
    EXPECT_EQ(box.min, (Vec3{-1, -2, -3}));
    EXPECT_EQ(box.max, (Vec3{1, 2, 3}));
    // The radius reaches a corner: 1 + 4 + 9 = 14 under the root.
    EXPECT_NEAR(m.boundsRadius, std::sqrt(14.0f), 1e-4f);
}

TEST(MeshBuilder, AppendCarriesNormalsAndWindingThroughScaleAndMirror) {
    MeshBuilder part;
    part.ellipsoid({0, 0, 0}, {1, 1, 1}, 12, 8);
    const rh::MeshData sphere = part.build();

    rh::Mat4 t = rh::Mat4::fromPose({{5, 0, 0}, rh::fromEuler(0, 30, 0), {3, 1, 1}});
    // Setting one entry is enough because a default Mat4 is the identity. The negative determinant
    // reverses handedness, so append has to swap the triangle order or the copy would be inside
    // out.
    rh::Mat4 mirror;
    mirror.at(0, 0) = -1;
    for (const rh::Mat4& m : {t, mirror * t}) {
        MeshBuilder b;
        // Red is set so that a builder colour leaking into appended vertices would show, as the
        // source sphere is white.
        b.setColor({1, 0, 0, 1});
        b.append(sphere, m);
        const rh::MeshData out = b.build();
        EXPECT_EQ(rh::test::meshProblems(out), "");
        const Vec3 center = transformPoint(m, {0, 0, 0});
        for (const rh::MeshVertex& v : out.vertices) {
            // Still an outward normal on the stretched sphere, and still its own colour.
            EXPECT_GT(dot(v.normal, v.position - center), 0);
            EXPECT_EQ(v.color, (rh::Color{1, 1, 1, 1}));
        }
    }
}

TEST(MeshBuilder, HeightFieldFollowsItsFunctionWithSlopeNormals) {
    MeshBuilder b;
    // A plane rising 0.5 per unit of x: every normal leans back against the slope.
    b.heightField({-2, -2}, {4, 4}, 8, 8, [](float x, float) { return 0.5f * x + 1; });
    const rh::MeshData m = b.build();
    // Eight cells a side need nine rows of nine vertices, and each cell is two triangles.
    ASSERT_EQ(m.vertices.size(), 81u);
    ASSERT_EQ(m.indices.size(), 8u * 8u * 6u);
    EXPECT_EQ(rh::test::meshProblems(m), "");
    // For a height h(x, z) the upward normal is (-dh/dx, 1, -dh/dz), here with slopes 0.5 and 0.
    const Vec3 expected = normalized(Vec3{-0.5f, 1, 0});
    for (const rh::MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.position.y, 0.5f * v.position.x + 1, 1e-5f);
        EXPECT_NEAR(dot(v.normal, expected), 1, 1e-4f);
    }
}

TEST(MeshBuilder, PaintAndMotionReachOnlyTheirRange) {
    MeshBuilder b;
    b.setMotion(0.25f);
    b.box({0, 0, 0}, {1, 1, 1});
    // The mark must be taken between the two shapes: vertices from mark.vertex onward belong to
    // the sphere, and paint sees just those. The motion value is different, as it applies to
    // whatever is built after the call.
    const auto mark = b.mark();
    b.setMotion(0);
    b.sphere({3, 0, 0}, 0.5f);
    b.paint(b.since(mark), [](rh::MeshVertex& v) { v.color = {0, 0, 1, 1}; });
    const rh::MeshData m = b.build();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const bool sphere = i >= mark.vertex;
        EXPECT_EQ(m.vertices[i].motion, sphere ? 0.0f : 0.25f);
        EXPECT_EQ(m.vertices[i].color.r, sphere ? 0.0f : 1.0f);
    }
}

TEST(Noise, RepeatsForASeedAndChangesWithIt) {
    float differ = 0;
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i) * 0.37f, y = static_cast<float>(i) * 0.11f;
        const float a = rh::procedural::fractalNoise(x, y, 3, 7u);
        // Exact equality is meant: the same inputs must give the same float, not a close one.
        EXPECT_EQ(a, rh::procedural::fractalNoise(x, y, 3, 7u));
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
        differ += std::fabs(a - rh::procedural::fractalNoise(x, y, 3, 8u));
    }
    // Two seeds may agree closely at one point, so the average over the 50 samples is what has to
    // differ.
    EXPECT_GT(differ / 50, 0.05f);
}

}  // namespace
