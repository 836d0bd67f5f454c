#include "scenes/art/species_models.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "platform/render/procedural/noise.h"
#include "scenes/art/art_color.h"
#include "scenes/art/fish_parts.h"

namespace scenes::art {

namespace {

using rh::Vec3;
using rh::procedural::MeshMark;

// Shark: long grey body, tall swept dorsal fin, crescent tail with the upper lobe longer, wide
// pectorals, white belly. Capsule 0.6 x 3.0.
void shark(MeshBuilder& b) {
    const rh::Color back = rgb(0.40f, 0.45f, 0.50f), belly = rgb(0.93f, 0.94f, 0.95f);
    const rh::Color fin = rgb(0.34f, 0.38f, 0.43f);
    MeshRange body = fishBody(b, {{-1.22f, 0.03f, 0.05f, 0.03f},
                                  {-1.0f, 0.08f, 0.11f, 0.02f},
                                  {-0.7f, 0.15f, 0.2f, 0.01f},
                                  {-0.3f, 0.24f, 0.31f, 0},
                                  {0.15f, 0.3f, 0.39f, 0},
                                  {0.6f, 0.3f, 0.37f, -0.01f},
                                  {0.95f, 0.25f, 0.28f, -0.03f},
                                  {1.22f, 0.16f, 0.17f, -0.04f},
                                  {1.42f, 0.07f, 0.07f, -0.03f},
                                  {1.5f, 0.01f, 0.01f, -0.03f}},
                              2.2f, 16);
    countershade(b, body, back, belly, -0.02f, 0.1f);
    const MeshMark fins = b.mark();
    b.setColor(fin);
    midFin(b, {0, 0.34f, 0.55f}, {0, 1.02f, -0.22f}, {0, 0.3f, -0.08f}, 0.05f);     // dorsal
    midFin(b, {0, 0.14f, -0.62f}, {0, 0.32f, -0.82f}, {0, 0.11f, -0.78f}, 0.03f);  // second dorsal
    midFin(b, {0, -0.14f, -0.6f}, {0, -0.3f, -0.8f}, {0, -0.1f, -0.78f}, 0.03f);   // anal
    midFin(b, {0, 0.06f, -1.08f}, {0, 0.78f, -1.5f}, {0, 0.0f, -1.26f}, 0.04f);    // upper lobe
    midFin(b, {0, -0.02f, -1.08f}, {0, -0.48f, -1.38f}, {0, 0.02f, -1.24f}, 0.04f);  // lower lobe
    pairedFin(b, {0.24f, -0.18f, 0.62f}, {0.86f, -0.5f, 0.02f}, {0.22f, -0.22f, 0.24f}, 0.04f);
    pairedFin(b, {0.12f, -0.22f, -0.45f}, {0.3f, -0.34f, -0.62f}, {0.1f, -0.22f, -0.6f}, 0.02f);
    b.setColor(belly);
    b.paint(b.since(fins), [&](rh::MeshVertex& v) {
        v.color = mix(fin, shade(fin, 0.7f), rh::clamp01((std::fabs(v.position.y) - 0.4f) * 2));
    });
    eyes(b, body, 0.08f, 1.12f, 0.035f);
    tailWeights(b, b.all(), 1.5f, -1.5f);
}

// Barracuda: long, thin, silver with dark bars on the upper flanks, a pointed jutting lower
// jaw, two small dorsals far apart and a forked tail. Capsule 0.3 x 1.6.
void barracuda(MeshBuilder& b) {
    const rh::Color back = rgb(0.36f, 0.42f, 0.44f), silver = rgb(0.82f, 0.85f, 0.88f);
    const rh::Color bar = rgb(0.18f, 0.21f, 0.24f);
    MeshRange body = fishBody(b, {{-0.66f, 0.015f, 0.02f, 0},
                                  {-0.55f, 0.04f, 0.05f, 0},
                                  {-0.3f, 0.07f, 0.09f, 0},
                                  {0.05f, 0.09f, 0.12f, 0},
                                  {0.4f, 0.085f, 0.11f, 0},
                                  {0.6f, 0.06f, 0.075f, -0.01f},
                                  {0.72f, 0.035f, 0.04f, -0.02f},
                                  {0.8f, 0.008f, 0.008f, -0.035f}},
                              2.0f, 14);
    countershade(b, body, back, silver, 0.02f, 0.08f);
    b.paint(body, [&](rh::MeshVertex& v) {
        const float stripe = std::fmod(std::fabs(v.position.z + 2.0f) * 7.5f, 1.0f);
        if (v.position.z < 0.55f && v.position.z > -0.5f && stripe < 0.35f && v.position.y > -0.05f)
            v.color = bar;
    });
    b.setColor(rgb(0.3f, 0.34f, 0.38f));
    midFin(b, {0, 0.1f, 0.12f}, {0, 0.22f, 0.0f}, {0, 0.1f, -0.04f});
    midFin(b, {0, 0.07f, -0.3f}, {0, 0.16f, -0.4f}, {0, 0.06f, -0.42f});
    midFin(b, {0, -0.07f, -0.3f}, {0, -0.15f, -0.4f}, {0, -0.06f, -0.42f});
    midFin(b, {0, 0.01f, -0.6f}, {0, 0.2f, -0.8f}, {0, 0.0f, -0.68f}, 0.015f);
    midFin(b, {0, -0.01f, -0.6f}, {0, -0.2f, -0.8f}, {0, 0.0f, -0.68f}, 0.015f);
    pairedFin(b, {0.07f, -0.04f, 0.35f}, {0.15f, -0.1f, 0.2f}, {0.07f, -0.06f, 0.25f}, 0.01f);
    // The lower jaw runs past the upper one.
    b.setColor(silver);
    b.cylinder({0, -0.045f, 0.55f}, {0, -0.03f, 0.83f}, 0.03f, 0.004f, 8);
    eyes(b, body, 0.03f, 0.6f, 0.018f);
    tailWeights(b, b.all(), 0.8f, -0.8f);
}

// Manta ray: a wide flat diamond, black above and white below, with the two cephalic fins
// curling forward at the head and a thin whip of a tail. The wing tips flap. Sphere 1.0.
void mantaRay(MeshBuilder& b) {
    const rh::Color top = rgb(0.07f, 0.08f, 0.1f), under = rgb(0.94f, 0.95f, 0.96f);
    // A lens section: full thickness at the spine, a sharp edge at the wing tip.
    std::vector<rh::Vec2> lens = rh::procedural::ellipseProfile(22);
    for (rh::Vec2& p : lens) p.y *= std::pow(1 - std::fabs(p.x), 0.8f) + 0.02f;
    const rh::procedural::LoftStation wing[] = {
        {-0.52f, 0.1f, 0.08f, 0}, {-0.38f, 0.5f, 0.1f, 0},  {-0.18f, 0.98f, 0.12f, 0.02f},
        {-0.06f, 1.04f, 0.13f, 0.02f}, {0.1f, 0.8f, 0.13f, 0.01f}, {0.3f, 0.46f, 0.12f, 0},
        {0.44f, 0.28f, 0.09f, 0}, {0.5f, 0.22f, 0.05f, 0}};
    MeshRange body = b.loft(wing, lens);
    b.paint(body, [&](rh::MeshVertex& v) {
        v.color = v.normal.y > -0.15f ? top : under;
        // The pale shoulder patches of a manta's back.
        const float patch = rh::clamp01(1 - std::hypot((std::fabs(v.position.x) - 0.42f) / 0.2f,
                                                       (v.position.z - 0.1f) / 0.14f));
        if (v.normal.y > 0.3f) v.color = mix(v.color, rgb(0.55f, 0.57f, 0.6f), patch);
    });
    b.setColor(top);
    pairedFin(b, {0.16f, 0.0f, 0.46f}, {0.26f, -0.06f, 0.72f}, {0.26f, 0.02f, 0.46f}, 0.03f);
    b.cylinder({0, 0.02f, -0.5f}, {0, 0.05f, -1.02f}, 0.035f, 0.006f, 6);
    eyes(b, body, 0.05f, 0.44f, 0.03f);
    b.paint(b.all(), [](rh::MeshVertex& v) {
        v.motion = std::pow(rh::clamp01((std::fabs(v.position.x) - 0.12f) / 0.92f), 1.3f);
    });
}

// Ocean sunfish: a huge tall disc with no tail, the tall dorsal and anal fins doing the
// swimming, grey-silver with a darker back. Sphere 0.8.
void sunfish(MeshBuilder& b) {
    const rh::Color back = rgb(0.46f, 0.5f, 0.55f), silver = rgb(0.74f, 0.77f, 0.8f);
    MeshRange body = fishBody(b, {{-0.44f, 0.04f, 0.36f, 0},
                                  {-0.38f, 0.12f, 0.48f, 0},
                                  {-0.2f, 0.17f, 0.56f, 0},
                                  {0.1f, 0.18f, 0.54f, 0},
                                  {0.34f, 0.15f, 0.42f, 0},
                                  {0.48f, 0.1f, 0.24f, -0.02f},
                                  {0.56f, 0.03f, 0.06f, -0.04f}},
                              2.4f, 16);
    countershade(b, body, back, silver, 0.1f, 0.35f);
    // The clavus: the frilled back edge where a tail would be.
    b.setColor(shade(silver, 0.9f));
    midFin(b, {0, 0.34f, -0.4f}, {0, 0, -0.56f}, {0, -0.34f, -0.4f}, 0.06f);
    b.setColor(shade(back, 0.85f));
    midFin(b, {0, 0.4f, -0.02f}, {0, 1.0f, -0.36f}, {0, 0.36f, -0.34f}, 0.06f);
    midFin(b, {0, -0.4f, -0.02f}, {0, -1.0f, -0.36f}, {0, -0.36f, -0.34f}, 0.06f);
    b.setColor(silver);
    pairedFin(b, {0.16f, 0.02f, 0.2f}, {0.22f, 0.08f, 0.06f}, {0.16f, -0.04f, 0.1f}, 0.02f);
    eyes(b, body, 0.12f, 0.38f, 0.04f);
    // Only the big fins scull, side to side, more toward their tips.
    b.paint(b.all(), [](rh::MeshVertex& v) {
        v.motion = std::pow(rh::clamp01((std::fabs(v.position.y) - 0.42f) / 0.58f), 1.2f);
    });
}

// Tuna: a torpedo, navy back, a steel-blue line, silver belly, a row of yellow finlets before
// a tall thin crescent tail. Capsule 0.35 x 1.4.
void tuna(MeshBuilder& b) {
    const rh::Color back = rgb(0.05f, 0.1f, 0.32f), belly = rgb(0.84f, 0.87f, 0.9f);
    const rh::Color yellow = rgb(1.0f, 0.82f, 0.1f);
    MeshRange body = fishBody(b, {{-0.5f, 0.025f, 0.035f, 0},
                                  {-0.4f, 0.06f, 0.08f, 0},
                                  {-0.22f, 0.15f, 0.2f, 0},
                                  {0.02f, 0.22f, 0.29f, 0},
                                  {0.25f, 0.23f, 0.29f, 0},
                                  {0.45f, 0.18f, 0.21f, -0.01f},
                                  {0.6f, 0.1f, 0.11f, -0.02f},
                                  {0.68f, 0.02f, 0.02f, -0.02f}},
                              2.0f, 16);
    countershade(b, body, back, belly, -0.02f, 0.1f);
    b.paint(body, [&](rh::MeshVertex& v) {
        // The iridescent band along the flank.
        const float band = rh::clamp01(1 - std::fabs(v.position.y - 0.02f) / 0.05f);
        v.color = mix(v.color, rgb(0.35f, 0.5f, 0.75f), band * 0.6f);
    });
    b.setColor(shade(back, 1.2f));
    midFin(b, {0, 0.26f, 0.3f}, {0, 0.42f, 0.16f}, {0, 0.26f, 0.1f}, 0.02f);
    b.setColor(yellow);
    midFin(b, {0, 0.23f, 0.02f}, {0, 0.44f, -0.14f}, {0, 0.2f, -0.06f}, 0.02f);   // second dorsal
    midFin(b, {0, -0.23f, 0.02f}, {0, -0.44f, -0.14f}, {0, -0.2f, -0.06f}, 0.02f);  // anal
    for (int i = 0; i < 6; ++i) {
        const float z = -0.14f - 0.055f * static_cast<float>(i);
        const float h = 0.17f - 0.022f * static_cast<float>(i);
        midFin(b, {0, h, z}, {0, h + 0.05f, z - 0.035f}, {0, h - 0.01f, z - 0.04f}, 0.012f);
        midFin(b, {0, -h, z}, {0, -h - 0.05f, z - 0.035f}, {0, -h + 0.01f, z - 0.04f}, 0.012f);
    }
    b.setColor(shade(back, 1.3f));
    midFin(b, {0, 0.02f, -0.46f}, {0, 0.42f, -0.72f}, {0, 0.0f, -0.56f}, 0.02f);
    midFin(b, {0, -0.02f, -0.46f}, {0, -0.42f, -0.72f}, {0, 0.0f, -0.56f}, 0.02f);
    pairedFin(b, {0.2f, -0.02f, 0.36f}, {0.4f, -0.08f, 0.0f}, {0.19f, -0.06f, 0.26f}, 0.015f);
    eyes(b, body, 0.04f, 0.5f, 0.03f);
    tailWeights(b, b.all(), 0.7f, -0.72f, 0.35f);
}

// Stonefish: a squat lumpy lump, mottled browns, broad fan fins, sitting flat. Sphere 0.3.
void stonefish(MeshBuilder& b) {
    const rh::Color brown = rgb(0.42f, 0.31f, 0.2f), light = rgb(0.64f, 0.53f, 0.38f);
    const rh::Color dark = rgb(0.22f, 0.15f, 0.1f), rust = rgb(0.58f, 0.28f, 0.16f);
    MeshRange body = b.ellipsoid({0, 0, 0}, {0.19f, 0.14f, 0.28f}, 18, 12);
    b.paint(body, [](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position * 9.0f, 3, 77u);
        v.position = v.position + v.normal * ((n - 0.5f) * 0.09f);
        v.position.y = std::max(v.position.y, -0.1f);  // flat where it sits
    });
    b.smoothNormals(body);
    b.paint(body, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::fractalNoise(v.position * 14.0f, 2, 5u);
        const float m = rh::procedural::valueNoise(v.position.x * 20, v.position.z * 20, 9u);
        v.color = n < 0.42f ? dark : (n > 0.6f ? light : brown);
        if (m > 0.8f) v.color = rust;
    });
    b.setColor(brown);
    pairedFin(b, {0.14f, -0.04f, 0.08f}, {0.3f, -0.1f, -0.02f}, {0.14f, -0.08f, -0.14f}, 0.02f);
    b.setColor(dark);
    for (int i = 0; i < 4; ++i) {
        const float z = 0.12f - 0.09f * static_cast<float>(i);
        midFin(b, {0, 0.12f, z + 0.03f}, {0, 0.2f, z - 0.01f}, {0, 0.12f, z - 0.04f}, 0.015f);
    }
    // The upturned mouth and the eyes on top, as a bottom-dweller watches what passes above.
    b.setColor(shade(light, 0.9f));
    b.box({0, 0.02f, 0.27f}, {0.16f, 0.03f, 0.03f});
    eyes(b, body, 0.12f, 0.16f, 0.025f);
    tailWeights(b, b.all(), 0.3f, -0.3f, 0.5f);
}

// Napoleon wrasse: big, blue-green with darker squiggles on the face, a bulging hump over the
// head, thick lips, a rounded fan tail. Sphere 0.6.
void napoleonWrasse(MeshBuilder& b) {
    const rh::Color green = rgb(0.12f, 0.55f, 0.52f), deep = rgb(0.07f, 0.3f, 0.42f);
    const rh::Color pale = rgb(0.5f, 0.78f, 0.72f);
    MeshRange body = fishBody(b, {{-0.42f, 0.04f, 0.07f, 0},
                                  {-0.32f, 0.1f, 0.2f, 0.01f},
                                  {-0.1f, 0.17f, 0.34f, 0.02f},
                                  {0.12f, 0.2f, 0.38f, 0.04f},
                                  {0.3f, 0.17f, 0.33f, 0.05f},
                                  {0.44f, 0.12f, 0.22f, 0.0f},
                                  {0.52f, 0.06f, 0.1f, -0.04f}},
                              2.2f, 16);
    countershade(b, body, deep, pale, -0.12f, 0.3f);
    b.paint(body, [&](rh::MeshVertex& v) {
        v.color = mix(v.color, green, 0.55f);
        const float lines = std::sin(v.position.z * 60 + std::sin(v.position.y * 40) * 2);
        if (v.position.z > 0.22f && lines > 0.55f) v.color = mix(v.color, deep, 0.8f);
    });
    const MeshMark hump = b.mark();
    b.ellipsoid({0, 0.24f, 0.3f}, {0.15f, 0.15f, 0.19f}, 14, 8);
    countershade(b, b.since(hump), shade(green, 0.75f), mix(green, deep, 0.3f), 0.3f, 0.2f);
    b.setColor(rgb(0.35f, 0.62f, 0.55f));
    b.ellipsoid({0, 0.0f, 0.53f}, {0.07f, 0.035f, 0.05f}, 10, 6);
    b.ellipsoid({0, -0.065f, 0.52f}, {0.065f, 0.035f, 0.05f}, 10, 6);
    b.setColor(shade(deep, 1.2f));
    // The fan tail as three blades, spread.
    midFin(b, {0, 0.02f, -0.38f}, {0, 0.26f, -0.6f}, {0, 0.08f, -0.62f}, 0.02f);
    midFin(b, {0, 0.03f, -0.38f}, {0, 0.1f, -0.62f}, {0, -0.1f, -0.62f}, 0.02f);
    midFin(b, {0, -0.02f, -0.38f}, {0, -0.08f, -0.62f}, {0, -0.26f, -0.6f}, 0.02f);
    midFin(b, {0, 0.36f, 0.12f}, {0, 0.46f, -0.2f}, {0, 0.18f, -0.34f}, 0.02f);
    midFin(b, {0, -0.34f, -0.02f}, {0, -0.44f, -0.24f}, {0, -0.16f, -0.34f}, 0.02f);
    pairedFin(b, {0.17f, -0.05f, 0.2f}, {0.34f, -0.1f, 0.02f}, {0.17f, -0.12f, 0.08f}, 0.015f);
    eyes(b, body, 0.14f, 0.4f, 0.028f);
    tailWeights(b, b.all(), 0.58f, -0.62f);
}

// Blue tang: small, an oval disc of bright blue, the black "palette" loop on its flank, black
// edged dorsal and anal fins and a yellow tail. Sphere 0.25.
void blueTang(MeshBuilder& b) {
    const rh::Color blue = rgb(0.1f, 0.32f, 0.95f), black = rgb(0.02f, 0.03f, 0.08f);
    const rh::Color yellow = rgb(1.0f, 0.84f, 0.08f);
    MeshRange body = fishBody(b, {{-0.17f, 0.015f, 0.03f, 0},
                                  {-0.13f, 0.03f, 0.09f, 0},
                                  {-0.05f, 0.045f, 0.14f, 0},
                                  {0.05f, 0.05f, 0.145f, 0},
                                  {0.13f, 0.04f, 0.1f, -0.01f},
                                  {0.19f, 0.015f, 0.03f, -0.02f}},
                              2.0f, 14);
    b.paint(body, [&](rh::MeshVertex& v) {
        const float z = v.position.z, y = v.position.y;
        // A dark band from the eye back to the tail, looping round a blue patch.
        const float outer = std::hypot((z + 0.0f) / 0.15f, (y - 0.035f) / 0.075f);
        const float inner = std::hypot((z + 0.015f) / 0.1f, (y - 0.015f) / 0.04f);
        v.color = (outer < 1 && inner > 1) ? black : blue;
    });
    b.setColor(blue);
    midFin(b, {0, 0.13f, 0.12f}, {0, 0.2f, -0.02f}, {0, 0.07f, -0.16f}, 0.01f);
    midFin(b, {0, -0.13f, 0.06f}, {0, -0.19f, -0.04f}, {0, -0.07f, -0.16f}, 0.01f);
    b.paint(b.since({body.firstVertex + body.vertexCount, body.firstIndex + body.indexCount}),
            [&](rh::MeshVertex& v) {
                if (std::fabs(v.position.y) > 0.16f) v.color = black;
            });
    b.setColor(yellow);
    midFin(b, {0, 0.0f, -0.15f}, {0, 0.1f, -0.25f}, {0, -0.1f, -0.25f}, 0.012f);
    b.setColor(shade(blue, 1.2f));
    pairedFin(b, {0.045f, -0.01f, 0.08f}, {0.075f, -0.03f, 0.02f}, {0.045f, -0.04f, 0.04f}, 0.006f);
    eyes(b, body, 0.03f, 0.13f, 0.014f);
    tailWeights(b, b.all(), 0.2f, -0.25f, 0.35f);
}

// Moray eel: a long round body tapering to the tail, a ridge of fin along the back, mottled
// green-brown over a yellowish belly; the whole length undulates. Capsule 0.2 x 2.0.
void eel(MeshBuilder& b) {
    const rh::Color olive = rgb(0.3f, 0.36f, 0.14f), belly = rgb(0.62f, 0.6f, 0.32f);
    const rh::Color spot = rgb(0.12f, 0.14f, 0.06f);
    std::vector<rh::procedural::LoftStation> st;
    constexpr int kStations = 24;
    for (int i = 0; i <= kStations; ++i) {
        const float t = static_cast<float>(i) / kStations;  // 0 tail, 1 head
        const float z = -0.98f + 1.96f * t;
        float r = 0.1f * std::sqrt(rh::clamp01(t * 1.6f));
        if (t > 0.92f) r *= 1 - (t - 0.92f) / 0.08f * 0.7f;  // the snout narrows
        st.push_back({z, r * 0.85f, r * 1.15f, 0});
    }
    // A keeled section: the fin ridge rides on top of the round body.
    std::vector<rh::Vec2> section = rh::procedural::ellipseProfile(12);
    for (rh::Vec2& p : section)
        if (p.y > 0.8f) p.y *= 1.45f;
    MeshRange body = b.loft(st, section);
    countershade(b, body, olive, belly, -0.03f, 0.06f);
    b.paint(body, [&](rh::MeshVertex& v) {
        const float n = rh::procedural::valueNoise(v.position.z * 22, v.position.x * 22 +
                                                                          v.position.y * 22, 31u);
        if (n > 0.68f && v.position.y > -0.03f) v.color = spot;
    });
    eyes(b, body, 0.05f, 0.86f, 0.018f);
    b.setColor(shade(belly, 0.8f));
    b.box({0, -0.03f, 0.93f}, {0.07f, 0.012f, 0.08f});  // the gape
    b.paint(b.all(), [](rh::MeshVertex& v) {
        v.motion = 0.25f + 0.75f * rh::clamp01((0.9f - v.position.z) / 1.8f);
    });
}

struct Builder {
    std::string_view kit;  // the species table's name for the row it builds
    void (*build)(MeshBuilder&);
};
// One per row of the species table, in its order.
constexpr Builder kBuilders[] = {
    {"shark", shark},         {"baracuda", barracuda},     {"mantaray", mantaRay},
    {"sunfish", sunfish},     {"tunafish", tuna},          {"stonefish", stonefish},
    {"napolean", napoleonWrasse}, {"bluetang", blueTang}, {"eel", eel},
};

constexpr bool buildersFollowTheTable() {
    if (std::size(kBuilders) != kSpecies.size()) return false;
    for (size_t i = 0; i < kSpecies.size(); ++i)
        if (kBuilders[i].kit != kSpecies[i].kit) return false;
    return true;
}
static_assert(buildersFollowTheTable(), "every species needs its mesh builder, in the table's order");

rh::SwimMode swimMode(SpeciesStroke stroke) {
    switch (stroke) {
        case SpeciesStroke::Tail: return rh::SwimMode::Tail;
        case SpeciesStroke::Flap: return rh::SwimMode::Flap;
        case SpeciesStroke::Undulate: return rh::SwimMode::Undulate;
    }
    return rh::SwimMode::None;
}

}  // namespace

std::string speciesMeshName(KitFishType species) {
    const Species* row = speciesRow(species);
    return row ? "fish_" + std::string(row->kit) : std::string();
}

rh::MeshData buildSpeciesMesh(KitFishType species) {
    MeshBuilder b(speciesMeshName(species));
    const auto i = static_cast<size_t>(species);
    if (i < std::size(kBuilders)) kBuilders[i].build(b);
    return b.build();
}

rh::MaterialData speciesMaterial(KitFishType species) {
    rh::MaterialData m;
    m.name = speciesMeshName(species);
    m.vertexColors = true;
    if (const Species* row = speciesRow(species))
        m.swim = {swimMode(row->stroke), row->amplitude, row->frequency, row->wavelength};
    return m;
}

}  // namespace scenes::art
