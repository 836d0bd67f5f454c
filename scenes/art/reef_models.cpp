#include "scenes/art/reef_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/procedural/mesh_builder.h"
#include "platform/render/procedural/mesh_chunks.h"
#include "platform/render/procedural/noise.h"
#include "scenes/art/art_color.h"

namespace scenes::art {

namespace {

using rh::Vec3;
using rh::procedural::MeshBuilder;
using rh::procedural::MeshMark;
using rh::procedural::MeshRange;

uint32_t variantSeed(int variant, uint32_t salt) {
    // The salt separates the kinds, so rock 2 and coral 2 do not start from the same seed.
    return rh::procedural::hash(variant, 0, 0, salt);
}

// Corals darken toward their base, where less light reaches; tints multiply this.
void coralShading(MeshBuilder& b, MeshRange r, float height) {
    b.paint(r, [&](rh::MeshVertex& v) {
        // Brightness runs from 0.55 at the base to 1 at `height` and above; half way up it is
        // 0.775. The floor on the divisor covers a height of zero.
        const float t = rh::clamp01(v.position.y / std::max(height, 0.01f));
        v.color = shade(v.color, 0.55f + 0.45f * t);
    });
}

// How finely a branching coral is built: the full mesh for a near view, a coarse one (the same
// branches as thin prisms with small tips, about a third of the triangles) for where it stands
// only a few dozen pixels tall.
struct BranchDetail {
    int sides = 6;
    bool caps = true;
    int tipSegments = 6, tipRings = 4;
};
constexpr BranchDetail kFullBranches{};
constexpr BranchDetail kCoarseBranches{3, false, 4, 2};

void branch(MeshBuilder& b, Vec3 from, Vec3 dir, float len, float radius, int depth,
            uint32_t seed, const BranchDetail& detail) {
    const Vec3 to = from + dir * len;
    b.cylinder(from, to, radius, radius * 0.75f, detail.sides, depth == 0 && detail.caps);
    if (depth == 0) {
        b.sphere(to, radius * 0.8f, detail.tipSegments, detail.tipRings);
        return;
    }
    const int forks = 2 + static_cast<int>(rh::procedural::hash01(depth, 1, 0, seed) * 2);
    for (int i = 0; i < forks; ++i) {
        const float yaw = 360.0f * (static_cast<float>(i) + rh::procedural::hash01(i, depth, 2, seed)) /
                          static_cast<float>(forks);
        const float tilt = 20 + 25 * rh::procedural::hash01(i, depth, 3, seed);
        const Vec3 d = normalized(rh::fromEuler(0, yaw, 0) * (rh::fromEuler(tilt, 0, 0) * dir));
        branch(b, to, normalized(d + Vec3{0, 0.35f, 0}), len * 0.75f, radius * 0.72f, depth - 1,
               seed + static_cast<uint32_t>(i) * 31u, detail);
    }
}

}  // namespace

rh::Color coralTint(int index) {
    static constexpr std::array<rh::Color, kCoralTints> kPalette{{
        rgb(1.0f, 0.45f, 0.6f),   // pink
        rgb(1.0f, 0.55f, 0.2f),   // orange
        rgb(0.7f, 0.4f, 0.95f),   // purple
        rgb(1.0f, 0.86f, 0.3f),   // yellow
        rgb(0.95f, 0.3f, 0.28f),  // red
        rgb(0.3f, 0.88f, 0.8f),   // teal
        rgb(0.9f, 0.75f, 1.0f),   // lilac
        rgb(0.55f, 0.95f, 0.4f),  // lime
    }};
    // An index out of range takes the nearest end of the palette: -1 gives pink, and one past the
    // end gives the last tone.
    return kPalette[static_cast<size_t>(std::clamp(index, 0, kCoralTints - 1))];
}

rh::MeshData buildRock(int variant, bool coarse) {
    MeshBuilder b("rock_" + std::to_string(variant));
    const uint32_t seed = variantSeed(variant, 0x70c4u);
    const float sx = 0.8f + 0.4f * rh::procedural::hash01(variant, 1, 0, 11u);
    const float sy = 0.45f + 0.35f * rh::procedural::hash01(variant, 2, 0, 11u);
    // The coarse rock samples the same lumps on a grid half as fine.
    MeshRange r = b.ellipsoid({0, 0, 0}, {sx, sy, 1.0f}, coarse ? 10 : 20, coarse ? 6 : 12);
    b.paint(r, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position * 1.8f, 4, seed);
        v.position = v.position + v.normal * ((n - 0.5f) * 0.55f);
        v.position.y = std::max(v.position.y, -0.15f);
    });
    b.smoothNormals(r);
    const rh::Color stone = rgb(0.45f, 0.42f, 0.38f), dark = rgb(0.28f, 0.27f, 0.26f);
    const rh::Color moss = rgb(0.32f, 0.45f, 0.22f);
    b.paint(r, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position * 4.0f, 3, seed + 1);
        v.color = mix(dark, stone, n * 1.4f - 0.2f);
        if (v.normal.y > 0.55f) v.color = mix(v.color, moss, (v.normal.y - 0.55f) * 2.2f * n);
    });
    return b.build();
}

rh::MeshData buildCoral(int variant, bool coarse) {
    MeshBuilder b("coral_" + std::to_string(variant));
    const uint32_t seed = variantSeed(variant, 0xc0a1u);
    b.setColor(rgb(0.95f, 0.95f, 0.95f));
    float height = 1;
    switch (variant % kCoralVariants) {
        case 0: {  // branching, like staghorn
            for (int i = 0; i < 3; ++i) {
                const float yaw = 120.0f * static_cast<float>(i);
                const Vec3 d = normalized(rh::fromEuler(0, yaw, 0) * Vec3{0.35f, 1, 0});
                branch(b, {0, 0, 0}, d, 0.3f, 0.05f, 3, seed + static_cast<uint32_t>(i),
                       coarse ? kCoarseBranches : kFullBranches);
            }
            height = 0.9f;
            break;
        }
        case 1: {  // brain coral: a dome with winding grooves
            MeshRange r = b.ellipsoid({0, 0, 0}, {0.5f, 0.38f, 0.5f}, coarse ? 11 : 22, coarse ? 6 : 12);
            b.paint(r, [&](rh::MeshVertex& v) {
                v.position.y = std::max(v.position.y, -0.02f);
                const float w = rh::procedural::fractalNoise(v.position * 5.0f, 2, seed);
                const float groove = std::sin((v.position.x + w) * 38) * std::sin((v.position.z - w) * 38);
                if (groove > 0.2f) v.color = shade(v.color, 0.7f);
            });
            b.smoothNormals(r);
            height = 0.38f;
            break;
        }
        case 2: {  // sea fan: a flat spray of blades on a short stalk
            b.cylinder({0, 0, 0}, {0, 0.15f, 0}, 0.04f, 0.03f, 6);
            for (int i = 0; i < 7; ++i) {
                const float a = (-60 + 20 * static_cast<float>(i)) * rh::kDeg2Rad;
                const Vec3 tip{std::sin(a) * 0.55f, 0.15f + std::cos(a) * 0.8f, 0};
                const Vec3 side{std::cos(a) * 0.09f, -std::sin(a) * 0.09f, 0};
                b.fin({0, 0.15f, 0}, tip + side, tip - side, 0.012f);
            }
            height = 0.95f;
            break;
        }
        case 3: {  // tube sponges: open chimneys of different heights
            for (int i = 0; i < 4; ++i) {
                const float a = 90.0f * static_cast<float>(i) * rh::kDeg2Rad;
                const float h = 0.35f + 0.35f * rh::procedural::hash01(i, 0, 0, seed);
                const Vec3 base{std::cos(a) * 0.14f, 0, std::sin(a) * 0.14f};
                const int sides = coarse ? 4 : 10;
                b.cylinder(base, base + Vec3{base.x * 0.3f, h, base.z * 0.3f}, 0.07f, 0.09f, sides);
                // The dark mouth of the tube.
                const rh::Color keep = b.color();
                b.setColor(rgb(0.2f, 0.15f, 0.2f));
                b.cylinder(base + Vec3{base.x * 0.3f, h - 0.005f, base.z * 0.3f},
                           base + Vec3{base.x * 0.3f, h + 0.004f, base.z * 0.3f}, 0.06f, 0.06f, sides);
                b.setColor(keep);
            }
            height = 0.7f;
            break;
        }
        default: {  // table coral: a wide plate on a stalk
            b.cylinder({0, 0, 0}, {0, 0.35f, 0}, 0.07f, 0.05f, coarse ? 4 : 8);
            MeshRange r = b.ellipsoid({0, 0.4f, 0}, {0.6f, 0.06f, 0.55f}, coarse ? 10 : 20, coarse ? 3 : 6);
            b.paint(r, [&](rh::MeshVertex& v) {
                const float n = rh::procedural::valueNoise(v.position.x * 9, v.position.z * 9, seed);
                v.position.y += (n - 0.5f) * 0.05f;
            });
            b.smoothNormals(r);
            height = 0.46f;
            break;
        }
    }
    coralShading(b, b.all(), height);
    return b.build();
}

rh::MeshData buildKelp(int variant) {
    MeshBuilder b("kelp_" + std::to_string(variant));
    const uint32_t seed = variantSeed(variant, 0x4e1bu);
    const float height = 4.0f + 3.0f * rh::procedural::hash01(variant, 0, 0, seed);
    const rh::Color base = rgb(0.3f, 0.36f, 0.1f), top = rgb(0.58f, 0.6f, 0.18f);
    std::vector<Vec3> path;
    std::vector<float> radii;
    constexpr int kNodes = 12;
    for (int i = 0; i <= kNodes; ++i) {
        const float t = static_cast<float>(i) / kNodes;
        // The sideways bends are multiplied by t, so the root stays at the origin and the curve
        // widens upward; the variant shifts the phase, giving each stalk its own bend.
        path.push_back({std::sin(t * 3.1f + static_cast<float>(variant)) * 0.25f * t, t * height,
                        std::cos(t * 2.3f + static_cast<float>(variant)) * 0.2f * t});
        radii.push_back(0.035f * (1 - 0.6f * t));
    }
    b.tube(path, radii, 5);
    // Blades alternate sides up the stalk, leaning up and out: two fins each, a broad leaf.
    for (int i = 1; i < kNodes; ++i) {
        const Vec3 at = path[static_cast<size_t>(i)];
        // About 137 degrees a node plus up to 40 of jitter, so leaves wind round the stalk and
        // seldom sit right above one another.
        const float yaw = 137.0f * static_cast<float>(i) + 40 * rh::procedural::hash01(i, 1, 0, seed);
        const Vec3 out = rh::fromEuler(0, yaw, 0) * Vec3{1, 0, 0};
        const Vec3 across = rh::fromEuler(0, yaw, 0) * Vec3{0, 0, 1};
        const float len = 0.8f + 0.5f * rh::procedural::hash01(i, 2, 0, seed);
        const Vec3 tip = at + out * len + Vec3{0, len * 0.8f, 0};
        const Vec3 mid = at + out * (len * 0.45f) + Vec3{0, len * 0.3f, 0};
        // The two fins share the edge from stalk to tip. The second lists its corners as at, tip,
        // mid so that both wind the same way.
        b.fin(at, mid + across * 0.16f, tip, 0.01f);
        b.fin(at, tip, mid - across * 0.16f, 0.01f);
    }
    b.paint(b.all(), [&](rh::MeshVertex& v) {
        // Clamped because the topmost leaves reach above the stalk's own height.
        const float t = rh::clamp01(v.position.y / height);
        v.color = mix(base, top, t);
        // The weight follows height alone, so a leaf and the stalk beside it get the same value;
        // the root gets 0, half height about 0.41.
        v.motion = std::pow(t, 1.3f);
    });
    return b.build();
}

rh::MeshData buildVent() {
    MeshBuilder b("vent");
    std::vector<Vec3> path;
    std::vector<float> radii;
    for (int i = 0; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 5;
        // The mouth ends at y = 0.9, where ventBubbles places its emitter; move both together.
        path.push_back({0.05f * std::sin(t * 4), t * 0.9f, 0});
        radii.push_back(0.32f - 0.2f * t);
    }
    b.setColor(rgb(0.2f, 0.19f, 0.2f));
    MeshRange r = b.tube(path, radii, 12);
    b.paint(r, [](rh::MeshVertex& v) {
        // The seed is fixed, so there is a single vent shape, which suits the single asset name
        // "vent".
        const float n = rh::procedural::fractalNoise(v.position * 6.0f, 2, 404u);
        v.position = v.position + v.normal * ((n - 0.5f) * 0.08f);
        // The mineral crust round the mouth.
        if (v.position.y > 0.8f) v.color = rgb(0.85f, 0.8f, 0.55f);
    });
    b.smoothNormals(r);
    return b.build();
}

namespace {

// The seabed's grid: about 1.5 m cells over the plan's extent.
struct SeabedGrid {
    rh::Vec2 size;
    int cellsX, cellsZ;
};

SeabedGrid seabedGrid(const ReefPlan& plan) {
    const rh::Vec2 size = plan.max - plan.min;
    return {size, std::clamp(static_cast<int>(size.x / 1.5f), 8, 96),
            std::clamp(static_cast<int>(size.y / 1.5f), 8, 96)};
}

constexpr float kSurfaceSize = 260;
constexpr int kSurfaceCells = 40;

}  // namespace

rh::MeshData buildSeabed(const ReefPlan& plan, const std::string& name) {
    MeshBuilder b(name);
    const auto [size, cx, cz] = seabedGrid(plan);
    MeshRange r = b.heightField(plan.min, size, cx, cz,
                                [&](float x, float z) { return seabedHeight(plan, x, z); });
    const rh::Color sand = rgb(0.78f, 0.72f, 0.54f), wet = rgb(0.6f, 0.56f, 0.42f);
    const rh::Color algae = rgb(0.45f, 0.52f, 0.32f);
    b.paint(r, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position.x * 0.25f, v.position.z * 0.25f, 3,
                                                     plan.seed + 7);
        const float patch = rh::procedural::valueNoise(v.position.x * 0.08f, v.position.z * 0.08f,
                                                       plan.seed + 9);
        v.color = mix(wet, sand, n * 1.3f - 0.1f);
        if (patch > 0.62f) v.color = mix(v.color, algae, (patch - 0.62f) * 2.5f);
    });
    return b.build();
}

rh::MeshData buildSurface() {
    MeshBuilder b("water_surface");
    MeshRange r = b.plane({0, 0, 0}, {kSurfaceSize, kSurfaceSize}, kSurfaceCells, kSurfaceCells);
    const rh::Color bright = rgb(0.62f, 0.86f, 0.92f), deep = rgb(0.2f, 0.46f, 0.56f);
    b.paint(r, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position.x * 0.12f, v.position.z * 0.12f, 3, 12u);
        v.color = mix(deep, bright, n * 1.5f - 0.25f);
        v.motion = 1;
    });
    // Mirrored in y, so the sheet faces the diver below it.
    rh::Mat4 flip;
    flip.at(1, 1) = -1;
    b.transform(r, flip);
    return b.build();
}

std::vector<rh::MeshData> buildSeabedChunks(const ReefPlan& plan, const std::string& name,
                                            int chunks) {
    const SeabedGrid g = seabedGrid(plan);
    return rh::procedural::splitIntoChunks(
        buildSeabed(plan, name), rh::procedural::cellCuts(plan.min.x, g.size.x, g.cellsX, chunks),
        rh::procedural::cellCuts(plan.min.y, g.size.y, g.cellsZ, chunks));
}

std::vector<rh::MeshData> buildSurfaceChunks(int chunks) {
    // The mirror in y leaves x and z where the plane's cells put them.
    const std::vector<float> cuts =
        rh::procedural::cellCuts(-kSurfaceSize * 0.5f, kSurfaceSize, kSurfaceCells, chunks);
    return rh::procedural::splitIntoChunks(buildSurface(), cuts, cuts);
}

namespace {

// The shaft's own brightness: every sheet adds the material colour times its alpha times the
// vertex alpha, and nothing else (unlit, additive, fog only dims it).
constexpr rh::Color kShaftColor{0.6f, 0.85f, 0.95f, 0.11f};

// A point on a sheet with the sheet's fade there (its vertex alpha).
struct ShaftPoint {
    Vec3 position;
    float fade;
};

ShaftPoint lerp(const ShaftPoint& a, const ShaftPoint& b, float s) {
    return {a.position + (b.position - a.position) * s, a.fade + (b.fade - a.fade) * s};
}

// The part of triangle abc whose fade is at least `floor`. The fade is affine over the
// triangle, so the kept part is convex (up to four corners) and the points on the cut take the
// same fade the whole triangle had there: what is kept shades exactly as before.
int keepBright(const std::array<ShaftPoint, 3>& tri, float floor, std::array<ShaftPoint, 4>& out) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ShaftPoint& p = tri[static_cast<size_t>(i)];
        const ShaftPoint& q = tri[static_cast<size_t>((i + 1) % 3)];
        const bool pIn = p.fade >= floor, qIn = q.fade >= floor;
        if (pIn) out[static_cast<size_t>(n++)] = p;
        // Cut from the bright end, so the triangle across the edge, walking it the other way,
        // lands on the very same point and no hairline gap or overlap opens between them.
        if (pIn != qIn) {
            const ShaftPoint& in = pIn ? p : q;
            const ShaftPoint& outside = pIn ? q : p;
            out[static_cast<size_t>(n++)] = lerp(in, outside, (in.fade - floor) / (in.fade - outside.fade));
        }
    }
    return n;
}

// A vertex colour reaches the GPU as a byte per channel, so that is the fade the sheets shade.
float asVertexByte(float fade) { return std::round(fade * 255) / 255; }

}  // namespace

float lightShaftFaintestFade() {
    // Under half a 1/255 step in its brightest channel, the blend rounds a fragment's light away;
    // taken down to a whole byte, so the points on the cut store exactly the fade the old sheet
    // shaded there (one a fraction of a step off would round to the next byte and brighten the
    // light beside the cut).
    const float brightest = std::max({kShaftColor.r, kShaftColor.g, kShaftColor.b});
    return std::floor(0.5f / (brightest * kShaftColor.a)) / 255;
}

rh::MeshData buildLightShaft() {
    MeshBuilder b("light_shaft");
    // Three sheets crossed about the axis, each brightest down its middle and fading to nothing
    // at its edges and its foot: soft from every side, no hard rim where a cone would show one.
    // The faint fringe (most of the wide foot) would add nothing a screen can show, so it is cut
    // away instead of shaded.
    constexpr int kColumns = 6, kRows = 4;
    const float floor = lightShaftFaintestFade();
    for (int sheet = 0; sheet < 3; ++sheet) {
        const float a = static_cast<float>(sheet) * rh::kPi / 3;
        const Vec3 across{std::cos(a), 0, std::sin(a)};
        const Vec3 facing = cross(across, Vec3{0, 1, 0});
        auto grid = [&](int r, int c) {
            const float t = static_cast<float>(r) / kRows;
            const float radius = kShaftTopRadius + (1 - kShaftTopRadius) * t;
            const float u = 2 * static_cast<float>(c) / kColumns - 1;
            return ShaftPoint{across * (u * radius) + Vec3{0, -t, 0}, asVertexByte((1 - u * u) * (1 - t) * (1 - t))};
        };
        auto emit = [&](const std::array<ShaftPoint, 3>& tri) {
            std::array<ShaftPoint, 4> kept{};
            const int n = keepBright(tri, floor, kept);
            if (n < 3) return;
            std::array<uint32_t, 4> ids{};
            for (int i = 0; i < n; ++i) {
                const ShaftPoint& p = kept[static_cast<size_t>(i)];
                ids[static_cast<size_t>(i)] = b.addVertex(p.position, facing);
                b.vertices()[ids[static_cast<size_t>(i)]].color = {1, 1, 1, p.fade};
            }
            for (int i = 1; i + 1 < n; ++i)
                b.addTriangleFacing(ids[0], ids[static_cast<size_t>(i)], ids[static_cast<size_t>(i + 1)], facing);
        };
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                emit({grid(r, c), grid(r, c + 1), grid(r + 1, c + 1)});
                emit({grid(r, c), grid(r + 1, c + 1), grid(r + 1, c)});
            }
    }
    return b.build();
}

rh::MaterialData reefMaterial(const std::string& name) {
    rh::MaterialData m;
    m.name = name;
    m.vertexColors = true;
    m.caustics = true;
    return m;
}

rh::MaterialData kelpMaterial() {
    rh::MaterialData m = reefMaterial("kelp");
    m.doubleSided = true;  // the blades are thin enough to be seen from both sides
    m.swim = {rh::SwimMode::Sway, 0.45f, 0.22f, 6.0f};
    return m;
}

rh::MaterialData surfaceMaterial() {
    rh::MaterialData m;
    m.name = "water_surface";
    m.vertexColors = true;
    m.unlit = true;
    m.doubleSided = true;
    m.emissive = {0.05f, 0.1f, 0.12f, 1};
    m.swim = {rh::SwimMode::Undulate, 0.12f, 0.18f, 9.0f};
    return m;
}

rh::MaterialData lightShaftMaterial() {
    rh::MaterialData m;
    m.name = "light_shaft";
    m.baseColor = kShaftColor;
    m.vertexColors = true;
    m.transparent = true;
    m.additive = true;
    m.unlit = true;
    m.doubleSided = true;
    return m;
}

}  // namespace scenes::art
