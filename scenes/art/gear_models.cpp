/*
 * Assembles the guns, spears and cage from simple solids, setting the builder's colour before each
 * group of shapes. Both guns come from gun(), which also strings the bands; the loaded spear is a
 * separate mesh in the same axes, so its height and length have to agree with the gun it lies on.
 * The colours live in the vertices, which is why the three materials turn vertexColors on.
 */
#include "scenes/art/gear_models.h"

#include "platform/render/procedural/mesh_builder.h"
#include "scenes/art/art_color.h"

namespace scenes::art {

namespace {

using rh::Vec3;
using rh::procedural::MeshBuilder;
using rh::procedural::MeshMark;

const rh::Color kBarrel = rgb(0.12f, 0.14f, 0.17f);
const rh::Color kBlack = rgb(0.05f, 0.05f, 0.06f);
const rh::Color kSteel = rgb(0.78f, 0.8f, 0.83f);
const rh::Color kBand = rgb(0.92f, 0.32f, 0.1f);
const rh::Color kWood = rgb(0.45f, 0.27f, 0.13f);

// A box tipped forward about x, for the grip's rake.
void raked(MeshBuilder& b, Vec3 center, Vec3 size, float degrees) {
    // The box is built at the origin and then posed, so it tilts about its own centre; the mark
    // limits the transform to this box and leaves the earlier parts where they are.
    const MeshMark m = b.mark();
    b.box({0, 0, 0}, size);
    b.transform(b.since(m), rh::Mat4::fromPose({center, rh::fromEuler(degrees, 0, 0), {1, 1, 1}}));
}

// Each pair is two tubes mirrored in x that run back from the muzzle, rising and closing in on the
// spear's line at the notch. Further pairs sit 0.03 behind the one before: on the long gun the
// notch is at 0.92 * 0.45 = 0.414, and the second pair ends at 0.384.
void bands(MeshBuilder& b, float muzzleZ, float notchZ, int pairs) {
    b.setColor(kBand);
    for (int i = 0; i < pairs; ++i) {
        const float dz = -0.03f * static_cast<float>(i);
        for (float side : {1.0f, -1.0f}) {
            const Vec3 path[] = {{side * 0.026f, 0.0f, muzzleZ + dz},
                                 {side * 0.014f, 0.016f, (muzzleZ + notchZ) * 0.5f + dz},
                                 {side * 0.002f, 0.024f, notchZ + dz}};
            const float radii[] = {0.0055f, 0.005f, 0.0045f};
            b.tube(path, radii, 6);
        }
    }
}

void gun(MeshBuilder& b, float length, rh::Color stock, int bandPairs) {
    b.setColor(kBarrel);
    b.cylinder({0, 0, -0.1f}, {0, 0, length}, 0.014f, 0.013f, 12);
    b.setColor(stock);
    b.ellipsoid({0, -0.004f, -0.1f}, {0.021f, 0.026f, 0.04f}, 10, 6);
    raked(b, {0, -0.065f, 0.0f}, {0.028f, 0.11f, 0.042f}, -14);
    b.setColor(kSteel);
    b.box({0, -0.03f, 0.04f}, {0.006f, 0.024f, 0.012f});
    b.setColor(kBlack);
    b.box({0, -0.002f, length}, {0.052f, 0.034f, 0.04f});
    b.box({0, -0.018f, 0.04f}, {0.012f, 0.006f, 0.06f});  // the trigger guard
    bands(b, length, length * 0.45f, bandPairs);
}

}  // namespace

rh::MeshData buildSpearGun() {
    MeshBuilder b("spear_gun");
    gun(b, 0.62f, kBlack, 1);
    return b.build();
}

rh::MeshData buildLongGun() {
    MeshBuilder b("long_gun");
    gun(b, 0.92f, kWood, 2);
    // The line reel under the barrel.
    b.setColor(kBlack);
    b.cylinder({-0.012f, -0.035f, 0.16f}, {0.012f, -0.035f, 0.16f}, 0.028f, 0.028f, 14);
    return b.build();
}

rh::MeshData buildLoadedSpear(bool longGun) {
    MeshBuilder b(longGun ? "loaded_spear_long" : "loaded_spear");
    // Both values are the gun's length plus 0.16 (0.62 and 0.92), so the shaft stands out past the
    // muzzle; change them together with the lengths passed to gun().
    const float end = longGun ? 1.08f : 0.78f;
    b.setColor(kSteel);
    b.cylinder({0, 0.02f, -0.08f}, {0, 0.02f, end}, 0.0035f, 0.0035f, 6);
    b.cylinder({0, 0.02f, end}, {0, 0.02f, end + 0.05f}, 0.0045f, 0.0002f, 6, false);
    return b.build();
}

rh::MeshData buildSpear() {
    MeshBuilder b("spear");
    // Thicker than a real shaft, so a spear reads in flight ten metres away.
    b.setColor(kSteel);
    b.cylinder({0, 0, -0.95f}, {0, 0, 0.2f}, 0.015f, 0.015f, 8);
    // The head starts wider than the shaft, 0.022 against 0.015, and narrows almost to a point.
    b.cylinder({0, 0, 0.2f}, {0, 0, 0.34f}, 0.022f, 0.0005f, 8, false);
    b.setColor(kBand);
    b.fin({0, 0, 0.12f}, {0, 0.045f, 0.05f}, {0, 0, 0.04f}, 0.004f);  // the barb
    b.cylinder({0, 0, -0.95f}, {0, 0, -0.85f}, 0.014f, 0.014f, 8);   // the line's swivel
    return b.build();
}

rh::MeshData buildCage() {
    MeshBuilder b("shark_cage");
    // Floor and roof are uneven about the origin, so the posts are 2.8 tall and centred at y =
    // 0.1, the height of the middle rim.
    constexpr float kHalf = 1.2f, kFloor = -1.3f, kRoof = 1.5f, kBar = 0.018f;
    const rh::Color metal = rgb(0.55f, 0.57f, 0.6f), paint = rgb(0.95f, 0.72f, 0.1f);
    b.setColor(metal);
    // Corner posts and the vertical bars on the four sides.
    for (float x : {-kHalf, kHalf})
        for (float z : {-kHalf, kHalf}) b.box({x, (kFloor + kRoof) * 0.5f, z}, {0.08f, kRoof - kFloor, 0.08f});
    for (int side = 0; side < 4; ++side) {
        // Runs from 1 to 7 because the corner posts already stand at 0 and 8; the bars fall every
        // 0.3, from -0.9 to 0.9.
        for (int i = 1; i < 8; ++i) {
            const float t = -kHalf + 2 * kHalf * static_cast<float>(i) / 8;
            const Vec3 p = side == 0 ? Vec3{t, 0, kHalf}
                         : side == 1 ? Vec3{t, 0, -kHalf}
                         : side == 2 ? Vec3{kHalf, 0, t}
                                     : Vec3{-kHalf, 0, t};
            b.cylinder({p.x, kFloor, p.z}, {p.x, kRoof, p.z}, kBar, kBar, 6, false);
        }
    }
    // Rims at the floor, the middle and the roof; the top one painted so it reads in the murk.
    for (float y : {kFloor, 0.1f, kRoof}) {
        // The exact float comparison holds because y is copied from kRoof itself.
        b.setColor(y == kRoof ? paint : metal);
        b.box({0, y, kHalf}, {2 * kHalf, 0.06f, 0.06f});
        b.box({0, y, -kHalf}, {2 * kHalf, 0.06f, 0.06f});
        b.box({kHalf, y, 0}, {0.06f, 0.06f, 2 * kHalf});
        b.box({-kHalf, y, 0}, {0.06f, 0.06f, 2 * kHalf});
    }
    b.setColor(metal);
    for (int i = -3; i <= 3; ++i) {
        // Steps of 0.3 again, so the slats meet the vertical bars. The floor's run along z and the
        // roof's along x.
        const float t = kHalf * static_cast<float>(i) / 4;
        b.box({t, kFloor, 0}, {0.03f, 0.03f, 2 * kHalf});
        b.box({0, kRoof, t}, {2 * kHalf, 0.03f, 0.03f});
    }
    // The lifting eye and the cable up to the boat.
    b.setColor(paint);
    b.cylinder({0, kRoof, 0}, {0, kRoof + 0.3f, 0}, 0.05f, 0.05f, 8);
    b.setColor(rgb(0.3f, 0.3f, 0.32f));
    // The cable ends 14 above the roof, at y = 15.5, which makes this mesh far taller than the
    // cage itself.
    b.cylinder({0, kRoof + 0.3f, 0}, {0, kRoof + 14, 0}, 0.015f, 0.015f, 6);
    return b.build();
}

rh::MaterialData gunMaterial() {
    rh::MaterialData m;
    m.name = "gear_gun";
    m.vertexColors = true;
    m.fogged = false;
    return m;
}

rh::MaterialData spearMaterial() {
    rh::MaterialData m;
    m.name = "gear_spear";
    m.vertexColors = true;
    // A glint of its own, so a flying spear catches the eye against dark water.
    m.emissive = {0.22f, 0.24f, 0.26f, 1};
    return m;
}

rh::MaterialData cageMaterial() {
    rh::MaterialData m;
    m.name = "gear_cage";
    m.vertexColors = true;
    // The cage takes caustics as the reef material does; the gun and spear materials leave them at
    // the default.
    m.caustics = true;
    return m;
}

}  // namespace scenes::art
