/*
 * Builds the benchmark scene from formulas alone, with no asset files. The constructor draws the
 * placement of rocks and fish from one seeded generator, build() generates the four meshes and
 * their materials and keeps the ids, and frame() turns a time into a full snapshot of cameras,
 * light, draws and HUD. build() has to run before frame(), whose draws use those ids. Geometry is
 * written in the peer's frame and mirrored at the edges: Builder does it for vertices,
 * instanceMatrix for placements and cameraRotation for the view.
 */
#include "bench/gl_bench_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rh::gl {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPiD;
constexpr int kRocks = 40;
// Serves as both the world camera's background and the fog colour, so distant geometry fades into
// the backdrop without a visible edge.
const Color kFogColor{0.05f, 0.22f, 0.33f, 1};

// The peer builds its scene in a right-handed frame looking down -z; ours is left-handed looking
// down +z. Mirroring z maps one onto the other and keeps the picture: points flip z, and every
// triangle swaps two corners so it still faces the camera.
Vec3 mirrored(double x, double y, double z) { return {float(x), float(y), float(-z)}; }

// The fixed seed and integer arithmetic make the sequence the same on every run. The state stays
// below 2^31, so the product fits in 64 bits, and next() lies in [0, 1). The first call gives
// 1406932606 / 2^31, about 0.655.
struct Lcg {
    uint64_t state = 12345;
    double next() {
        state = (state * 1103515245ULL + 12345ULL) % 2147483648ULL;
        return double(state) / 2147483648.0;
    }
};

// The hue wraps at 1 and must not be negative, or the row index would be too. Each row covers a
// sixth of the colour circle: h = 0.5 gives i = 3 and f = 0, so with s = 0.75 and v = 0.95 the
// result is (0.2375, 0.95, 0.95), a cyan.
Color hsv(double h, double s, double v) {
    h = std::fmod(h, 1.0) * 6.0;
    const int i = int(std::floor(h));
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return {float(rgb[i % 6][0]), float(rgb[i % 6][1]), float(rgb[i % 6][2]), 1};
}

// Shared by the seabed mesh and the rock placement, so rocks follow the ground. The two waves keep
// the height between -7.1 and -2.9.
double seabedHeight(double x, double z) {
    return -5.0 + 1.5 * std::sin(x * 0.045) * std::cos(z * 0.06) + 0.6 * std::sin(x * 0.13 + 1.7) * std::sin(z * 0.11 + 0.4);
}

struct Builder {
    MeshData mesh;
    // Takes peer-frame coordinates and mirrors them here, so callers must not flip z themselves.
    // The normal may have any non-zero length. The returned index is what tri() expects.
    int add(double x, double y, double z, double nx, double ny, double nz, float motion = 0) {
        MeshVertex v;
        v.position = mirrored(x, y, z);
        v.normal = normalized(mirrored(nx, ny, nz));
        v.motion = motion;
        mesh.vertices.push_back(v);
        return int(mesh.vertices.size()) - 1;
    }
    void tri(int a, int b, int c) {
        mesh.indices.push_back(uint32_t(a));
        mesh.indices.push_back(uint32_t(c));
        mesh.indices.push_back(uint32_t(b));
    }
};

// The tail's share of the sway, as the peer's shader weighs it (squared ramp toward the tail).
float tailWeight(double z) {
    // Zero from z = 0.2 forward to the nose, 1 from z = -0.5 back; halfway, at z = -0.15, w is 0.5
    // and the weight 0.25.
    const double w = std::clamp((0.2 - z) / 0.7, 0.0, 1.0);
    return float(w * w);
}

// A nose vertex, 12 rings of 16 and a tail vertex, then a two-sided tail fin. Ring i, corner j
// sits at index 1 + i * S + j, which all the triangle arithmetic relies on, so nothing may be
// added between the nose and the last ring.
MeshData fishMesh() {
    const int R = 12, S = 16;
    Builder b;
    b.mesh.name = "bench fish";
    b.add(0, 0, 0.5, 0, 0, 1, tailWeight(0.5));
    for (int i = 0; i < R; ++i) {
        // Dividing by R + 1 keeps t strictly between 0 and 1, so no ring collapses onto the nose
        // or the tail vertex.
        const double t = double(i + 1) / (R + 1);
        const double r = 0.17 * std::pow(std::sin(kPiD * t), 0.7) * (1.0 - 0.45 * t);
        for (int j = 0; j < S; ++j) {
            const double a = kTau * j / S;
            // The cross-section is an ellipse squeezed to 0.6 in x, so its normal divides x by 0.6
            // instead of multiplying. The body's taper along z is left out of the normal.
            b.add(0.6 * r * std::cos(a), r * std::sin(a), 0.5 - t, std::cos(a) / 0.6, std::sin(a), 0.0, tailWeight(0.5 - t));
        }
    }
    const int tail = b.add(0, 0, -0.5, 0, 0, -1, tailWeight(-0.5));
    for (int j = 0; j < S; ++j) {
        const int j1 = (j + 1) % S;
        b.tri(0, 1 + j1, 1 + j);
        for (int i = 0; i < R - 1; ++i) {
            const int a = 1 + i * S + j, bb = a + S, c = 1 + (i + 1) * S + j1, d = 1 + i * S + j1;
            b.tri(a, c, bb);
            b.tri(a, d, c);
        }
        const int l = 1 + (R - 1) * S;
        b.tri(l + j, l + j1, tail);
    }
    // Each side of the flat fin gets its own ten vertices, because the normals are opposite and
    // the winding is reversed. The rear edge is notched: z is -0.72 at the tips (s = -1 and 1) and
    // -0.62 in the middle.
    for (double side : {1.0, -1.0}) {
        const int root = b.add(0, 0, -0.42, side, 0, 0, tailWeight(-0.42));
        for (int k = 0; k < 9; ++k) {
            const double s = double(k) / 8.0 * 2.0 - 1.0;
            const double z = -0.62 - 0.1 * s * s;
            b.add(0, -0.2 * s, z, side, 0, 0, tailWeight(z));
        }
        for (int k = 0; k < 8; ++k) {
            if (side > 0) b.tri(root, root + 1 + k, root + 2 + k);
            else b.tri(root, root + 2 + k, root + 1 + k);
        }
    }
    return b.mesh;
}

// A grid of 101 x 101 vertices, 2.4 units apart and centred on the origin, giving 20000 triangles.
MeshData seabedMesh() {
    const int G = 100;
    const double size = 240.0, step = size / G;
    Builder b;
    b.mesh.name = "bench seabed";
    for (int k = 0; k <= G; ++k)
        for (int i = 0; i <= G; ++i) {
            const double x = -size * 0.5 + i * step, z = -size * 0.5 + k * step;
            // Height differences across 0.2 units: the surface normal (-slope x, 1, -slope z)
            // multiplied by 0.2 is (-dx, 0.2, -dz), and add() normalises it.
            const double dx = seabedHeight(x + 0.1, z) - seabedHeight(x - 0.1, z);
            const double dz = seabedHeight(x, z + 0.1) - seabedHeight(x, z - 0.1);
            b.add(x, seabedHeight(x, z), z, -dx, 0.2, -dz);
        }
    for (int k = 0; k < G; ++k)
        for (int i = 0; i < G; ++i) {
            const int a = k * (G + 1) + i, bb = a + 1, d = a + G + 1, c = d + 1;
            b.tri(a, bb, c);
            b.tri(a, c, d);
        }
    return b.mesh;
}

// A unit sphere with a wavy radius. The poles are single vertices, so only rings 1 to 15 are
// stored, and the last of them starts at 1 + 14 * 16 = 225. Normals are those of the smooth
// sphere, not of the bumps.
MeshData rockMesh() {
    const int SL = 16, ST = 16;
    Builder b;
    b.mesh.name = "bench rock";
    b.add(0, 1, 0, 0, 1, 0);
    for (int k = 1; k < ST; ++k) {
        const double be = kPiD * k / ST;
        for (int j = 0; j < SL; ++j) {
            const double a = kTau * j / SL;
            const double dx = std::sin(be) * std::cos(a), dy = std::cos(be), dz = std::sin(be) * std::sin(a);
            const double r = 1.0 + 0.2 * std::sin(3.0 * a + 1.3) * std::sin(2.0 * be) + 0.08 * std::sin(7.0 * a) * std::cos(5.0 * be);
            b.add(dx * r, dy * r, dz * r, dx, dy, dz);
        }
    }
    const int bottom = b.add(0, -1, 0, 0, -1, 0);
    for (int j = 0; j < SL; ++j) {
        const int j1 = (j + 1) % SL;
        b.tri(0, 1 + j, 1 + j1);
        for (int k = 0; k < ST - 2; ++k) {
            const int a = 1 + k * SL + j, bb = a + SL, c = 1 + (k + 1) * SL + j1, d = 1 + k * SL + j1;
            b.tri(a, c, d);
            b.tri(a, bb, c);
        }
        const int l = 1 + (ST - 2) * SL;
        b.tri(l + j, bottom, l + j1);
    }
    return b.mesh;
}

MeshData gunMesh() {
    // Each row holds a box's centre followed by its half extents; the long parts reach toward -z,
    // which mirroring turns into our forward.
    const double boxes[3][6] = {{0.0, -0.03, 0.10, 0.035, 0.06, 0.12},
                                {0.0, 0.0, -0.20, 0.025, 0.025, 0.25},
                                {0.0, 0.035, -0.30, 0.006, 0.006, 0.35}};
    Builder b;
    b.mesh.name = "bench gun";
    for (const auto& bx : boxes)
        for (int f = 0; f < 6; ++f) {
            // Faces come in pairs per axis, positive side first: f = 3 is the -y face, with a1 = z
            // and a2 = x.
            const int ax = f / 2, a1 = (ax + 1) % 3, a2 = (ax + 2) % 3;
            const double s = f % 2 == 0 ? 1.0 : -1.0;
            double n[3] = {0, 0, 0}, u[3] = {0, 0, 0}, w[3] = {0, 0, 0};
            n[ax] = s;
            u[a1] = bx[3 + a1];
            // The sign s makes u cross w point along n on both sides of the box, so one triangle
            // order suits all six faces. Without it the negative faces would be wound inside out.
            w[a2] = s * bx[3 + a2];
            double c[3] = {bx[0], bx[1], bx[2]};
            c[ax] += s * bx[3 + ax];
            // Every face has four vertices of its own, because corners shared between faces could
            // not carry flat normals.
            const int base = int(b.mesh.vertices.size());
            const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& k : corners)
                b.add(c[0] + k[0] * u[0] + k[1] * w[0], c[1] + k[0] * u[1] + k[1] * w[1], c[2] + k[0] * u[2] + k[1] * w[2],
                      n[0], n[1], n[2]);
            b.tri(base, base + 2, base + 1);
            b.tri(base, base + 3, base + 2);
        }
    return b.mesh;
}

// The peer's yaw-and-scale instance transform, mirrored: M * A * M with M = diag(1, 1, -1).
Mat4 instanceMatrix(double yaw, double sx, double sy, double sz, double x, double y, double z) {
    // The scales multiply whole rows, so a mesh is turned first and then stretched along the
    // scene's axes. That matters for rocks, whose scales differ per axis; fish scale evenly.
    // Mirroring flips the two sine terms and the z offset, while the (2, 2) term flips twice and
    // stays.
    const double c = std::cos(yaw), s = std::sin(yaw);
    Mat4 m;
    m.at(0, 0) = float(sx * c), m.at(0, 1) = 0, m.at(0, 2) = float(-sx * s), m.at(0, 3) = float(x);
    m.at(1, 0) = 0, m.at(1, 1) = float(sy), m.at(1, 2) = 0, m.at(1, 3) = float(y);
    m.at(2, 0) = float(sz * s), m.at(2, 1) = 0, m.at(2, 2) = float(sz * c), m.at(2, 3) = float(-z);
    return m;
}

Quat cameraRotation(double yaw, double pitch) {
    // Mirroring z reverses turns about the y and x axes, hence the negated angles. Pitch applies
    // before yaw, so the horizon stays level as the camera turns.
    return angleAxis(float(-yaw) * kRad2Deg, Vec3::up()) * angleAxis(float(-pitch) * kRad2Deg, Vec3::right());
}

}  // namespace

BenchScene::BenchScene(int fishCount) {
    // Every placement depends on the order of next() calls, so adding, removing or swapping one
    // moves everything after it. Rocks draw first and fish follow one by one, so a larger fish
    // count keeps the earlier fish unchanged.
    Lcg rng;
    for (int i = 0; i < kRocks; ++i) {
        const double ang = rng.next() * kTau, dist = 5.0 + rng.next() * 55.0;
        const double x = std::cos(ang) * dist, z = std::sin(ang) * dist;
        double y = seabedHeight(x, z), sx, sy, sz;
        Color col;
        // Every third item, 14 of the 40, is a tall thin coral. Its hue runs from 0.95 through the
        // wrap at 1 to 0.10, around red.
        if (i % 3 == 0) {
            sx = 0.5 + rng.next() * 0.4, sy = 1.5 + rng.next() * 2.0, sz = 0.5 + rng.next() * 0.4;
            col = hsv(std::fmod(0.95 + rng.next() * 0.15, 1.0), 0.6, 0.9);
            // The mesh reaches one sy below its centre, so this lift sinks a fifth of sy into the
            // ground: 0.4 for sy = 2. The rocks below, lifted by only 0.2, sink much deeper.
            y += sy * 0.8;
        } else {
            sx = 1.0 + rng.next() * 2.5, sy = 0.6 + rng.next() * 1.2, sz = 1.0 + rng.next() * 2.5;
            const double g = 0.35 + 0.15 * rng.next();
            col = {float(g), float(g * 0.95), float(g * 0.85), 1};
            y += sy * 0.2;
        }
        const double yaw = rng.next() * kTau;
        rocks_.push_back({instanceMatrix(yaw, sx, sy, sz, x, y, z), col});
    }
    fish_.resize(size_t(std::max(fishCount, 0)));
    for (Fish& f : fish_) {
        const double ang = rng.next() * kTau, dist = 6.0 + rng.next() * 40.0;
        f.cy = -3.0 + rng.next() * 4.5;
        f.radius = 2.0 + rng.next() * 6.0;
        const double lin = 1.0 + rng.next() * 1.5;
        const double dir = rng.next() < 0.5 ? -1.0 : 1.0;
        f.phase = rng.next() * kTau;
        f.scale = 0.6 + rng.next() * 0.9;
        f.color = hsv(rng.next(), 0.75, 0.95);
        // Speed along the circle divided by its radius gives radians per second: lin = 2 on radius
        // 4 is 0.5, one lap in about 12.6 s. lin is at least 1, so angular is never zero and its
        // sign gives the direction.
        f.cx = std::cos(ang) * dist, f.cz = std::sin(ang) * dist, f.angular = dir * lin / f.radius;
    }
}

void BenchScene::build(RenderAssets& assets) {
    MeshData seabed = seabedMesh(), rock = rockMesh(), fish = fishMesh(), gun = gunMesh();
    // Counted before the meshes are moved into the assets, while their index lists are still here.
    // With 100 fish it is 20000 + 40 * 480 + 100 * 400 + 36 = 79236.
    triangles_ = long(seabed.indices.size() + kRocks * rock.indices.size() + fish_.size() * fish.indices.size() + gun.indices.size()) / 3;
    seabedMesh_ = assets.addMesh(std::move(seabed));
    rockMesh_ = assets.addMesh(std::move(rock));
    fishMesh_ = assets.addMesh(std::move(fish));
    gunMesh_ = assets.addMesh(std::move(gun));

    MaterialData sand;
    sand.name = "bench sand";
    sand.baseColor = {0.76f, 0.68f, 0.5f, 1};
    sandMaterial_ = assets.addMaterial(sand);
    // No base colour is set for rocks or fish; their colours arrive per draw as the tint in
    // frame().
    MaterialData rockMat;
    rockMat.name = "bench rock";
    rockMaterial_ = assets.addMaterial(rockMat);
    MaterialData fishMat;
    fishMat.name = "bench fish";
    fishMat.swim = {SwimMode::Tail, 0.12f, float(8.0 / kTau), float(kTau / 6.0)};
    fishMaterial_ = assets.addMaterial(fishMat);
    MaterialData gunMat;
    gunMat.name = "bench gun";
    gunMat.baseColor = {0.15f, 0.15f, 0.17f, 1};
    gunMat.fogged = false;
    gunMaterial_ = assets.addMaterial(gunMat);
}

void BenchScene::frame(double t, int64_t frameIndex, int width, int height, RenderSnapshot& s) const {
    s.clear();
    s.frame = frameIndex;
    s.time = t;
    s.realTime = t;
    s.screenWidth = width;
    s.screenHeight = height;

    // All motion is computed from t rather than accumulated, so equal arguments give an equal
    // frame. The camera turns 0.5 rad/s, a full circle in about 12.6 s.
    const double camYaw = t * 0.5, camPitch = -0.12;
    CameraView world;
    world.pose.position = {0, -1.5f, 0};
    world.pose.rotation = cameraRotation(camYaw, camPitch);
    world.fieldOfView = 70;
    world.nearPlane = 0.05f;
    world.farPlane = 200;
    world.cullingMask = kLayerWorld | kLayerEffects;
    world.background = kFogColor;
    s.cameras.push_back(world);
    // Copied once the world camera is complete, so both share pose and lens. Clearing only depth
    // keeps the world's picture while stopping nearby rocks from hiding the gun.
    CameraView weapon = world;
    weapon.depth = 1;
    weapon.cullingMask = kLayerWeapon;
    weapon.clear = CameraView::Clear::DepthOnly;
    weapon.fogged = false;
    s.cameras.push_back(weapon);

    // A yaw of 0.4 and a tilt of 1 radian form a unit vector pointing down, about (-0.21, -0.84,
    // 0.50) after mirroring.
    const double ly = -std::sin(1.0), lz0 = -std::cos(1.0);
    s.light.sunDirection = mirrored(lz0 * std::sin(0.4), ly, lz0 * std::cos(0.4));
    s.light.sunColor = {0.9f, 0.95f, 1, 1};
    s.light.sunIntensity = 1;
    s.light.ambient = {0.35f, 0.45f, 0.55f, 1};
    s.environment.fogColor = kFogColor;
    s.environment.fogDensity = 0.035f;
    s.environment.causticsStrength = 0;
    s.environment.surfaceHeight = 20;

    DrawItem bed;
    bed.mesh = seabedMesh_, bed.material = sandMaterial_;
    s.draws.push_back(bed);
    for (const Rock& r : rocks_) {
        DrawItem d;
        d.mesh = rockMesh_, d.material = rockMaterial_, d.world = r.world, d.tint = r.color;
        s.draws.push_back(d);
    }
    for (const Fish& f : fish_) {
        const double a = f.phase + f.angular * t;
        // The mesh's nose points along the peer's +z, and this yaw lays it on the circle's
        // tangent. At a = 0 a fish with positive angular moves toward +z and needs yaw 0; one
        // going the other way needs half a turn more.
        const double yaw = f.angular > 0 ? -a : kPiD - a;
        DrawItem d;
        d.mesh = fishMesh_, d.material = fishMaterial_, d.tint = f.color;
        d.world = instanceMatrix(yaw, f.scale, f.scale, f.scale, f.cx + std::cos(a) * f.radius,
                                 f.cy + 0.4 * std::sin(a * 2.3 + f.phase), f.cz + std::sin(a) * f.radius);
        d.motionPhase = float(f.phase);
        s.draws.push_back(d);
    }
    DrawItem gun;
    gun.mesh = gunMesh_, gun.material = gunMaterial_, gun.layer = kLayerWeapon;
    Pose gunPose;
    // The offset is in our own frame, not the peer's: right, down and forward of the eye, rotated
    // with the camera so the gun stays fixed on screen.
    gunPose.position = world.pose.position + world.pose.rotation * Vec3{0.22f, -0.2f, 0.5f};
    gunPose.rotation = world.pose.rotation;
    gun.world = Mat4::fromPose(gunPose);
    s.draws.push_back(gun);

    // The HUD, top-left placed like the peer's, in our bottom-left screen pixels.
    const float sy = float(height) / 720.0f, sx = float(width) / 1280.0f;
    auto addText = [&](const std::string& text, Rect r, TextAlign align, float size) {
        UiDraw u;
        u.kind = UiDraw::Kind::Text;
        u.rect = r;
        // The offset must be read before the text is appended. Items hold offsets rather than
        // pointers, so growth of the pool does not invalidate them.
        u.textOffset = uint32_t(s.textPool.size());
        u.textLength = uint32_t(text.size());
        s.textPool += text;
        u.fontSize = size;
        u.alignH = align;
        u.outlineWidth = 1.5f;
        s.ui.push_back(u);
    };
    static const char* const kLabels[10] = {"Depth", "Air", "Score", "Fish", "Spears", "Time", "Best", "Level", "Combo", "Frame"};
    char buffer[48];
    for (int i = 0; i < 10; ++i) {
        // The 20.0 repeats the surfaceHeight set above, so the two have to change together.
        if (i == 0) std::snprintf(buffer, sizeof buffer, "Depth: %.1f m", 20.0 - world.pose.position.y);
        else if (i == 5) std::snprintf(buffer, sizeof buffer, "Time: %.2f s", t);
        else if (i == 9) std::snprintf(buffer, sizeof buffer, "Frame: %lld", static_cast<long long>(frameIndex));
        else std::snprintf(buffer, sizeof buffer, "%s: 0", kLabels[i]);
        // Five columns and two rows laid out for 1280 x 720. There, label 7 has x = 420 and top =
        // 44, and its rectangle starts 720 - 44 - 22 = 654 pixels above the bottom edge.
        const float x = (20.0f + float(i % 5) * 200.0f) * sx, top = (16.0f + float(i / 5) * 28.0f) * sy;
        addText(buffer, {x, float(height) - top - 22 * sy, 190 * sx, 22 * sy}, TextAlign::Start, 16 * sy);
    }
    static const char* const kButtons[12] = {"Pause", "Map", "Bag", "Shop", "Reload", "Fire", "Dive", "Surface", "Zoom", "Light", "Menu", "Help"};
    for (int i = 0; i < 12; ++i) {
        const float x = (20.0f + float(i % 6) * 120.0f) * sx, top = (610.0f + float(i / 6) * 48.0f) * sy;
        const Rect r{x, float(height) - top - 40 * sy, 108 * sx, 40 * sy};
        UiDraw b;
        b.rect = r;
        b.color = {0.08f, 0.2f, 0.3f, 0.85f};
        b.cornerRadius = 8 * sy;
        b.border = {0.6f, 0.85f, 1, 0.9f};
        b.borderWidth = 1.5f * sy;
        // Gives each button a distinct pick id, 100 to 111.
        b.pick = uint32_t(100 + i);
        // The box goes in ahead of its caption, keeping the caption later in the interface list.
        s.ui.push_back(b);
        addText(kButtons[i], r, TextAlign::Center, 17 * sy);
    }
}

}  // namespace rh::gl
