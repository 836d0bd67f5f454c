// Screenshots of hand-built underwater scenes, kept in the build folder (tests/screenshots/) to
// be looked at; the checks make sure each shot shows a lit, fogged scene and its interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "gl/gl_test_context.h"
#include "gl/showcase_meshes.h"
#include "bench/gl_bench_scene.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/ui/text_layout.h"

namespace rh::gltest {
namespace {

// One size serves the pbuffer, the renderer's framebuffer and the snapshot's screen, and the
// interface is laid out from it. Interface y grows upward from the bottom edge, so kH - 88 with a
// height of 64 spans 632 to 696, leaving 24 pixels above.
constexpr int kW = 1280, kH = 720;

// Next to the test program, in the build folder, wherever the test is started from.
std::string shotPath(const std::string& name) {
    std::error_code ec;
    // The error code overload doesn't throw: if the link can't be read the path comes back empty,
    // and the shots go to "screenshots" under the current directory. An unusable folder shows up
    // later, when savePng fails its assertion.
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return (dir / name).string();
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty snapshot and
// asset store. The helpers append to the snapshot s and nothing clears it: a test that renders
// twice draws its first contents again, with the later additions on top.
class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        // The context has to exist and be current before the renderer's init. Skipping or failing
        // here also keeps the test body from running.
        if (!context.create(kW, kH)) GTEST_SKIP() << context.error();
        ASSERT_TRUE(renderer.init());
        renderer.setFramebufferSize(kW, kH);
        // Without a usable system font the renderer is given none and the test still runs, so no
        // check may depend on text being visible.
        if (font.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true))) renderer.setFont(&font);
        s.screenWidth = kW;
        s.screenHeight = kH;
    }

    // Strings live end to end in the snapshot's textPool and a draw holds only an offset and a
    // length in bytes. The offset must be read before the string is appended; clearing or
    // reordering the pool would leave earlier draws pointing at the wrong text. Sizes from 26 up
    // are bold: the 24 hint is regular, the 30 button labels are bold. Returns the draw's index in
    // s.ui.
    uint32_t text(const std::string& t, Rect r, float size, TextAlign h = TextAlign::Center, Color c = {1, 1, 1, 1},
                  float outline = 2) {
        UiDraw u;
        u.kind = UiDraw::Kind::Text;
        u.rect = r;
        u.textOffset = uint32_t(s.textPool.size());
        u.textLength = uint32_t(t.size());
        s.textPool += t;
        u.fontSize = size;
        u.alignH = h;
        u.color = c;
        u.outlineWidth = outline;
        u.bold = size >= 26;
        s.ui.push_back(u);
        return uint32_t(s.ui.size() - 1);
    }
    // List order is draw order, so whatever should appear on a panel has to be pushed after it. A
    // radius of half the side turns a square panel into a disc.
    void panel(Rect r, Color c, float radius, Color border = {0, 0, 0, 0}, float borderWidth = 0, PickId pick = 0) {
        UiDraw u;
        u.rect = r;
        u.color = c;
        u.cornerRadius = radius;
        u.border = border;
        u.borderWidth = borderWidth;
        u.pick = pick;
        s.ui.push_back(u);
    }
    void icon(UiIcon i, Rect r, Color c = {1, 1, 1, 1}) {
        UiDraw u;
        u.rect = r;
        u.icon = i;
        u.color = c;
        s.ui.push_back(u);
    }
    // The icon is inset by a fifth on each side: a 140 button has a corner radius of 70 and an 84
    // pixel icon starting 28 in. The pick id goes on the disc alone.
    void roundButton(UiIcon i, float x, float y, float size, PickId pick = 0) {
        panel({x, y, size, size}, {0.05f, 0.16f, 0.24f, 0.55f}, size / 2, {0.7f, 0.92f, 1, 0.85f}, 2.5f, pick);
        icon(i, {x + size * 0.2f, y + size * 0.2f, size * 0.6f, size * 0.6f});
    }
    // The reference points into s.draws, and the next push may move that storage. Callers set the
    // motion fields straight away and must not use the reference after another draw().
    DrawItem& draw(MeshId mesh, MaterialId material, Pose pose, uint32_t layer = kLayerWorld, PickId pick = 0) {
        DrawItem d;
        d.mesh = mesh, d.material = material, d.world = Mat4::fromPose(pose), d.layer = layer, d.pick = pick;
        s.draws.push_back(d);
        return s.draws.back();
    }
    // Mind the order: yaw and scale come first because most callers need only those, while
    // fromEuler takes pitch, yaw, roll. Angles are in degrees.
    static Pose pose(Vec3 p, float yaw = 0, float scale = 1, float pitch = 0, float roll = 0) {
        Pose q;
        q.position = p;
        q.rotation = fromEuler(pitch, yaw, roll);
        q.scale = {scale, scale, scale};
        return q;
    }
    static MaterialData material(const char* name, Color base, bool vertexColors = true, bool caustics = false) {
        MaterialData m;
        m.name = name;
        m.baseColor = base;
        m.vertexColors = vertexColors;
        m.caustics = caustics;
        return m;
    }
    // A failed ASSERT in here returns from this helper only; the calling test carries on with its
    // next line.
    void saveAndCheck(const std::string& name) {
        ASSERT_TRUE(renderer.savePng(shotPath(name)));
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.readPixels(px, w, h));
        // A lit, fogged scene has a spread of colours, never one flat fill.
        double sum = 0, sum2 = 0;
        // Four bytes a pixel, with alpha left out. The weights add up to 1, so the brightness
        // stays within 0 to 255.
        for (size_t i = 0; i < px.size(); i += 4) {
            const double l = 0.3 * px[i] + 0.6 * px[i + 1] + 0.1 * px[i + 2];
            sum += l, sum2 += l * l;
        }
        // Standard deviation as the root of the mean square less the squared mean. Half the pixels
        // at 50 and half at 100 give sqrt(6250 - 5625) = 25, which passes; a flat fill gives 0. An
        // empty read-back divides zero by zero, and the resulting NaN fails the comparison too.
        const double n = double(px.size() / 4), mean = sum / n;
        EXPECT_GT(std::sqrt(sum2 / n - mean * mean), 12.0);
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the
    // renderer that draws through it. Keep it first.
    GlTestContext context;
    gl::Renderer renderer;
    FontAtlas font;
    RenderAssets assets;
    RenderSnapshot s;
};

// Renders one growing snapshot twice: first the reef with its HUD, then the same contents with a
// dialog and a preview camera added. Each render asks for its own pick pass, and the ids read back
// show what can be reached by a pointer in that frame.
TEST_F(Showcase, ReefWithFishHudAndObjectiveDialog) {
    const MeshId bed = assets.addMesh(seabed()), rockMesh = assets.addMesh(rock()), kelpMesh = assets.addMesh(kelp());
    const MeshId coralMesh = assets.addMesh(coral()), eelMesh = assets.addMesh(eel()), rayMesh = assets.addMesh(ray());
    const MeshId shaftMesh = assets.addMesh(shaft());
    const MeshId tangMesh = assets.addMesh(fish("tang", {0.1f, 0.3f, 0.95f, 1}, {0.35f, 0.6f, 1, 1}, {1, 0.85f, 0.1f, 1}, 1.9f, false));
    const MeshId tunaMesh = assets.addMesh(fish("tuna", {0.15f, 0.22f, 0.4f, 1}, {0.85f, 0.88f, 0.92f, 1}, {0.9f, 0.8f, 0.2f, 1}, 1.1f, false));
    const MeshId wrasseMesh = assets.addMesh(fish("wrasse", {0.2f, 0.6f, 0.55f, 1}, {0.55f, 0.85f, 0.7f, 1}, {0.2f, 0.5f, 0.5f, 1}, 1.5f, true));
    const MeshId stock = assets.addMesh(box("gun stock", {0.026f, 0.04f, 0.11f}, {0.2f, 0.2f, 0.22f, 1}));
    const MeshId barrel = assets.addMesh(box("gun barrel", {0.014f, 0.014f, 0.3f}, {0.35f, 0.36f, 0.4f, 1}));
    const MeshId spear = assets.addMesh(box("spear", {0.004f, 0.004f, 0.4f}, {0.8f, 0.8f, 0.78f, 1}));

    const MaterialId sand = assets.addMaterial(material("sand", {1, 1, 1, 1}, true, true));
    const MaterialId stone = assets.addMaterial(material("stone", {1, 1, 1, 1}, true, true));
    MaterialData kelpMat = material("kelp", {1, 1, 1, 1});
    kelpMat.doubleSided = true;
    kelpMat.swim = {SwimMode::Sway, 0.6f, 0.25f, 1};
    const MaterialId kelpM = assets.addMaterial(kelpMat);
    const MaterialId coralM = assets.addMaterial(material("coral", {1, 1, 1, 1}, true, true));
    MaterialData fishMat = material("fish", {1, 1, 1, 1});
    fishMat.swim = {SwimMode::Tail, 0.12f, 1.6f, 1.4f};
    fishMat.doubleSided = true;
    // Tang, tuna and wrasse share this material, so what tells their movement apart is the phase
    // and speed set on each draw.
    const MaterialId fishM = assets.addMaterial(fishMat);
    MaterialData eelMat = material("eel", {1, 1, 1, 1});
    eelMat.swim = {SwimMode::Undulate, 0.14f, 0.7f, 1.2f};
    const MaterialId eelM = assets.addMaterial(eelMat);
    MaterialData rayMat = material("ray", {1, 1, 1, 1});
    rayMat.swim = {SwimMode::Flap, 0.25f, 0.4f, 1};
    rayMat.doubleSided = true;
    const MaterialId rayM = assets.addMaterial(rayMat);
    MaterialData shaftMat = material("shaft", {0.55f, 0.8f, 0.9f, 0.22f});
    shaftMat.additive = true;
    shaftMat.unlit = true;
    shaftMat.doubleSided = true;
    const MaterialId shaftM = assets.addMaterial(shaftMat);
    MaterialData gunMat = material("gun", {1, 1, 1, 1});
    gunMat.fogged = false;
    const MaterialId gunM = assets.addMaterial(gunMat);
    // The preview camera later draws into this texture and the dialog's image shows it, both
    // through the same id.
    const TextureId previewTarget = assets.addRenderTarget({"objective preview", 256, 256});

    s.time = 12.3;
    s.environment.fogColor = {0.05f, 0.3f, 0.42f, 1};
    s.environment.fogDensity = 0.045f;
    s.environment.causticsStrength = 0.8f;
    s.environment.surfaceHeight = 0;
    s.environment.waterTint = {0.55f, 0.82f, 1, 1};
    s.light.sunDirection = {0.25f, -1, 0.35f};
    s.light.sunColor = {1, 0.97f, 0.9f, 1};
    s.light.ambient = {0.28f, 0.4f, 0.5f, 1};

    CameraView cam;
    cam.pose.position = {0, -7.5f, 0};
    cam.pose.rotation = fromEuler(10, 0, 0);
    cam.fieldOfView = 60;
    cam.nearPlane = 0.1f;
    cam.farPlane = 150;
    cam.cullingMask = kLayerWorld | kLayerEffects;
    cam.background = s.environment.fogColor;
    s.cameras.push_back(cam);
    // Copied from the main camera so that both share one pose. It clears depth but not colour: the
    // reef stays in the picture, yet nothing in it can hide the gun however close it is. The two
    // culling masks have no layer in common, so the gun is not drawn a second time by the main
    // camera.
    CameraView weapon = cam;
    weapon.depth = 1;
    weapon.fieldOfView = 50;
    weapon.nearPlane = 0.01f;
    weapon.cullingMask = kLayerWeapon;
    weapon.clear = CameraView::Clear::DepthOnly;
    weapon.fogged = false;
    s.cameras.push_back(weapon);

    draw(bed, sand, pose({0, 0, 30}));
    // The first four columns are x, z, scale and yaw. Yaw is roughly in radians and is multiplied
    // by 57 for degrees: 0.3 becomes 17.1.
    const float rocks[][5] = {{-6, 14, 2.2f, 0.3f, 0}, {7, 18, 3.0f, 1.2f, 0}, {-14, 26, 4.0f, 2.0f, 0}, {3, 30, 2.5f, 0.7f, 0},
                              {14, 34, 5.0f, 2.6f, 0}, {-3, 40, 3.5f, 0.4f, 0}, {-20, 12, 2.8f, 1.0f, 0}, {20, 16, 2.0f, 0.0f, 0}};
    // The lift above the seabed grows with the rock: 0.35 of a scale of 2.2 is 0.77.
    for (const auto& r : rocks) draw(rockMesh, stone, pose({r[0], seabedHeight(r[0], r[1] + 30 - 30) + r[2] * 0.35f, r[1]}, r[3] * 57, r[2]));
    for (int i = 0; i < 9; ++i) {
        // i % 3 is the place in a row and i / 3 the row, each row shifted by 0.5 to break up the
        // grid. For i = 5, x = -9 + 1.8 + 0.5 = -6.7 and z = 17.3.
        const float x = -9.0f + float(i % 3) * 0.9f + float(i / 3) * 0.5f, z = 16.0f + float(i / 3) * 1.3f;
        // Planted 0.2 below the seabed's height so the foot doesn't hover where the ground slopes.
        DrawItem& k = draw(kelpMesh, kelpM, pose({x, seabedHeight(x, z) - 0.2f, z}, float(i) * 47, 0.8f + 0.1f * float(i % 3)));
        // Different phases keep the plants from swaying in step.
        k.motionPhase = float(i) * 0.9f;
    }
    for (int i = 0; i < 6; ++i) {
        const float x = 9.5f + float(i % 3) * 1.1f, z = 20.0f + float(i / 3) * 1.6f;
        DrawItem& k = draw(kelpMesh, kelpM, pose({x, seabedHeight(x, z) - 0.2f, z}, float(i) * 71, 1.1f));
        k.motionPhase = float(i) * 1.7f;
    }
    // Columns are x, z and scale; the yaw is taken from x, so -4 turns by -160 degrees.
    const float corals[][3] = {{-4, 11, 1.0f}, {4.5f, 13, 1.3f}, {-1.5f, 16, 0.9f}, {6.5f, 24, 1.5f}, {-7, 20, 1.2f}};
    for (const auto& c : corals) draw(coralMesh, coralM, pose({c[0], seabedHeight(c[0], c[1]) - 0.05f, c[1]}, c[0] * 40, c[2]));
    // Runs on through tang, tuna, wrasse, eel and ray, 9 + 4 + 1 + 1 + 1, giving ids 1 to 16. It
    // starts at 1 because 0 is what draws without an id carry. The check after the render loops up
    // to this counter, so an animal added with nextPick++ is checked as well.
    PickId nextPick = 1;
    // A school of tang swimming left, a few tuna further out, a wrasse by the rocks.
    for (int i = 0; i < 9; ++i) {
        const float x = -1.5f + float(i % 3) * 1.1f + 0.3f * float(i / 3), y = -6.5f + 0.5f * float(i / 3) - 0.2f * float(i % 2);
        // Traced for i = 4: x = -1.5 + 1.1 + 0.3 = -0.1, y = -6.5 + 0.5 = -6 and z = 9 + 1.1 + 0.4
        // = 10.5.
        const float z = 9.0f + float(i / 3) * 1.1f + 0.4f * float(i % 3);
        DrawItem& f = draw(tangMesh, fishM, pose({x, y, z}, -75.0f + float(i % 4) * 6, 0.55f), kLayerWorld, nextPick++);
        f.motionPhase = float(i) * 1.3f;
        f.motionSpeed = 1.0f + 0.1f * float(i % 3);
    }
    for (int i = 0; i < 4; ++i) {
        DrawItem& f = draw(tunaMesh, fishM, pose({5.0f + float(i) * 1.8f, -5.0f + float(i % 2), 22.0f + float(i) * 2.5f}, -110, 1.4f),
                           kLayerWorld, nextPick++);
        f.motionPhase = float(i) * 2.1f;
        f.motionSpeed = 1.5f;
    }
    DrawItem& wrasse = draw(wrasseMesh, fishM, pose({-4.5f, -9.2f, 13.5f}, 60, 1.3f), kLayerWorld, nextPick++);
    wrasse.motionPhase = 0.7f;
    draw(eelMesh, eelM, pose({2.5f, seabedHeight(2.5f, 12) + 0.35f, 12}, 100, 1), kLayerWorld, nextPick++);
    DrawItem& manta = draw(rayMesh, rayM, pose({-8, -4.5f, 24}, 35, 2.6f, -8, 12), kLayerWorld, nextPick++);
    manta.motionPhase = 1.0f;
    for (int i = 0; i < 7; ++i) {
        // 5 and 7 share no factor, so (i * 5) % 7 visits 0, 5, 3, 1, 6, 4, 2: each shaft gets a
        // depth of its own between 18 and 42, and neighbours are never at adjacent depths.
        Pose p = pose({-16.0f + float(i) * 6.0f, 0, 18.0f + float((i * 5) % 7) * 4.0f}, 20.0f + float(i) * 9, 1, 0, -14);
        // pose() scales evenly, so the stretched shape, 2.2 to 4.2 wide and 18 tall, has to be set
        // afterwards.
        p.scale = {2.2f + float(i % 3), 18, 1};
        draw(shaftMesh, shaftM, p, kLayerEffects);
    }
    for (int i = 0; i < 70; ++i) {
        ParticleItem b;
        const float t = float(i);
        // Each component passes its own second number to hash, so that position and size don't all
        // follow one value.
        b.position = {-3.0f + 7 * hash(t, 1), -12.0f + 10 * hash(t, 2), 4.0f + 12 * hash(t, 3)};
        b.size = 0.05f + 0.09f * hash(t, 4);
        b.color = {0.85f, 0.95f, 1, 0.55f};
        s.particles.push_back(b);
    }
    // The gun in the weapon camera's view, down and to the right.
    const Quat gunTilt = fromEuler(-2, -3, 0);
    // The offset is in the camera's own axes and is turned with it, so the gun keeps its place in
    // the view if the camera is moved or tilted.
    const Vec3 gunBase = cam.pose.position + cam.pose.rotation * Vec3{0.2f, -0.19f, 0.5f};
    for (auto [mesh, offset] : {std::pair{stock, Vec3{0, -0.03f, -0.08f}}, std::pair{barrel, Vec3{0, 0, 0.26f}}, std::pair{spear, Vec3{0, 0.022f, 0.36f}}}) {
        Pose p;
        p.rotation = cam.pose.rotation * gunTilt;
        // Offsets are turned by the gun's full rotation, which keeps stock, barrel and spear lined
        // up whatever the tilt.
        p.position = gunBase + p.rotation * offset;
        draw(mesh, gunM, p, kLayerWeapon);
    }

    // HUD.
    panel({24, kH - 88.0f, 300, 64}, {0.02f, 0.1f, 0.16f, 0.55f}, 16, {0.6f, 0.9f, 1, 0.6f}, 2);
    icon(UiIcon::Fish, {36, kH - 82.0f, 52, 52});
    text("Fish 3 / 10", {96, kH - 88.0f, 220, 64}, 30, TextAlign::Start);
    panel({kW / 2.0f - 90, kH - 80.0f, 180, 56}, {0.02f, 0.1f, 0.16f, 0.55f}, 28, {0.6f, 0.9f, 1, 0.6f}, 2);
    icon(UiIcon::Clock, {kW / 2.0f - 76, kH - 72.0f, 40, 40});
    text("01:24", {kW / 2.0f - 30, kH - 80.0f, 110, 56}, 32, TextAlign::Start, {1, 0.95f, 0.75f, 1});
    roundButton(UiIcon::Pause, kW - 100.0f, kH - 100.0f, 76);
    icon(UiIcon::Heart, {24, 100, 40, 40}, {1, 0.35f, 0.4f, 1});
    panel({72, 108, 240, 24}, {0.02f, 0.08f, 0.12f, 0.6f}, 12, {1, 1, 1, 0.5f}, 2);
    // Built by hand because panel() has no fill argument. It sits 4 pixels inside the frame pushed
    // just before it, which must stay behind.
    UiDraw health;
    health.rect = {76, 112, 232, 16};
    health.color = {0.95f, 0.3f, 0.35f, 0.95f};
    health.cornerRadius = 8;
    health.fill = 0.72f;
    s.ui.push_back(health);
    // The ring and the smaller disc after it share the centre (140, 260); move them together.
    panel({40, 160, 200, 200}, {0.6f, 0.85f, 1, 0.12f}, 100, {0.8f, 0.95f, 1, 0.5f}, 3);
    panel({105, 225, 70, 70}, {0.8f, 0.95f, 1, 0.45f}, 35, {1, 1, 1, 0.7f}, 2);
    // Pick 900 is far above the animals' ids. The dialog part looks for it again and expects it
    // gone.
    roundButton(UiIcon::Fire, kW - 200.0f, 60, 140, 900);
    roundButton(UiIcon::Reload, kW - 300.0f, 60, 84);
    roundButton(UiIcon::Jump, kW - 130.0f, 230, 84);
    roundButton(UiIcon::Crouch, kW - 230.0f, 230, 84);
    roundButton(UiIcon::WeaponChange, kW - 330.0f, 170, 70);
    roundButton(UiIcon::Zoom, kW - 400.0f, 60, 70);
    icon(UiIcon::Crosshair, {kW / 2.0f - 28, kH / 2.0f - 28, 56, 56}, {1, 1, 1, 0.9f});
    text("Spear the blue tang!", {0, 150, float(kW), 40}, 24, TextAlign::Center, {1, 1, 1, 1}, 2.5f);

    // The pick pass has to be asked for before the render whose ids are to be read.
    renderer.requestPickPass();
    renderer.render(s, assets);
    saveAndCheck("gl_showcase_reef.png");
    std::vector<uint32_t> ids;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.readPickIds(ids, w, h));
    // More than 10 pixels of each animal must be left in the pick image, so moving a rock, a panel
    // or the camera over one can fail this even when the renderer is right.
    for (PickId p = 1; p < nextPick; ++p) EXPECT_GT(std::count(ids.begin(), ids.end(), p), 10) << "pick " << p;

    // The objective dialog over the same frame, its preview camera drawing one fish into a texture.
    CameraView preview;
    // The preview fish stands 4.6 in front of this camera, around x = 100. Its separate layer,
    // which the main camera's mask leaves out, is what keeps it from the reef view.
    preview.pose.position = {100, 0.35f, -4.6f};
    preview.pose.rotation = fromEuler(5, 0, 0);
    preview.fieldOfView = 35;
    preview.cullingMask = kLayerPreview;
    preview.background = {0.1f, 0.25f, 0.35f, 1};
    preview.target = previewTarget;
    preview.fogged = false;
    preview.depth = -1;
    // Goes in front of the others, in line with its depth of -1, since the texture must be filled
    // before the main picture's dialog shows it.
    s.cameras.insert(s.cameras.begin(), preview);
    MaterialData previewFish = fishMat;
    previewFish.name = "preview fish";
    previewFish.fogged = false;
    const MaterialId previewM = assets.addMaterial(previewFish);
    draw(tangMesh, previewM, pose({100, 0.3f, 0}, -90, 1.4f), kLayerPreview, 500);
    // Must come after the HUD and before the dialog. Though see-through and without an id, it
    // covers the whole screen for picking, so the HUD shows dimmed but its ids are gone.
    panel({0, 0, float(kW), float(kH)}, {0, 0.03f, 0.06f, 0.55f}, 0);
    // Works out to x 340 to 940 and y 140 to 580. Everything in the dialog is placed from this
    // rectangle, so it can be moved as one.
    const Rect dlg{kW / 2.0f - 300, kH / 2.0f - 220, 600, 440};
    panel(dlg, {0.04f, 0.16f, 0.25f, 0.94f}, 28, {0.55f, 0.88f, 1, 0.9f}, 3);
    text("Level 3", {dlg.x, dlg.yMax() - 70, dlg.width, 60}, 40, TextAlign::Center, {1, 0.92f, 0.55f, 1});
    for (int i = 0; i < 3; ++i) icon(UiIcon::Star, {dlg.x + 230.0f + float(i) * 50, dlg.yMax() - 112, 42, 42}, i < 2 ? Color{1, 0.85f, 0.2f, 1} : Color{0.4f, 0.5f, 0.6f, 1});
    UiDraw image;
    image.rect = {dlg.x + 40, dlg.y + 110, 210, 210};
    image.texture = previewTarget;
    image.cornerRadius = 18;
    // The image has an id of its own, yet the check below expects the fish's 500 where the fish is
    // seen through it.
    image.pick = 501;
    s.ui.push_back(image);
    text("Spear 10 blue tang before the clock runs out. Aim for the body; a hit in the tail only slows them down.",
         {dlg.x + 270, dlg.y + 120, 300, 200}, 22, TextAlign::Start, {0.92f, 0.97f, 1, 1}, 0);
    // The two buttons are 250 wide with 40 at either side and 20 between: 380 to 630 and 650 to
    // 900.
    panel({dlg.x + 40, dlg.y + 28, 250, 64}, {0.95f, 0.55f, 0.15f, 1}, 32, {1, 0.85f, 0.5f, 1}, 3);
    icon(UiIcon::Play, {dlg.x + 60, dlg.y + 42, 36, 36});
    text("Dive", {dlg.x + 100, dlg.y + 28, 170, 64}, 30);
    panel({dlg.x + 310, dlg.y + 28, 250, 64}, {0.15f, 0.35f, 0.5f, 1}, 32, {0.6f, 0.85f, 1, 1}, 3);
    icon(UiIcon::Home, {dlg.x + 330, dlg.y + 42, 36, 36});
    text("Menu", {dlg.x + 370, dlg.y + 28, 170, 64}, 30);
    // Overhangs the dialog's corner by 12 pixels: it starts 44 inside and is 56 across.
    roundButton(UiIcon::Close, dlg.xMax() - 44, dlg.yMax() - 44, 56);
    renderer.requestPickPass();
    renderer.render(s, assets);
    saveAndCheck("gl_showcase_objective_dialog.png");
    ASSERT_TRUE(renderer.readPickIds(ids, w, h));
    EXPECT_GT(std::count(ids.begin(), ids.end(), 500u), 500);  // the preview fish, seen through the image
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 900u), 0);    // the fire button, under the backdrop
}

// Draws the icons at three sizes for looking at. Nothing is measured here: the test fails only if
// the picture can't be saved.
TEST_F(Showcase, IconSheet) {
    CameraView cam;
    // An empty mask lets no layer through, so the camera supplies just the background colour.
    cam.cullingMask = 0;
    cam.background = {0.04f, 0.2f, 0.3f, 1};
    cam.fogged = false;
    s.cameras.push_back(cam);
    const float sizes[3] = {40, 64, 112};
    float y = kH - 20.0f;
    for (float size : sizes) {
        // y is a row's bottom edge, so it drops by the row's own height plus a gap of 16 before
        // anything is drawn: the first row sits at 700 - 56 = 644.
        y -= size + 16;
        float x = 20;
        // Value 0 is left out and Count ends the loop, so an icon added before Count appears on
        // the sheet by itself.
        for (int i = 1; i < int(UiIcon::Count); ++i) {
            // Wraps before an icon would cross the right margin at 1260. At size 40 the step is
            // 52, which puts 24 icons in a row.
            if (x + size > kW - 20) {
                x = 20;
                y -= size + 16;
            }
            icon(UiIcon(i), {x, y, size, size});
            x += size + 12;
        }
    }
    renderer.render(s, assets);
    ASSERT_TRUE(renderer.savePng(shotPath("gl_icons.png")));
}

// The scene registers its assets in build() before frame() fills the snapshot, and both must be
// the ones given to render().
TEST_F(Showcase, BenchmarkScene) {
    gl::BenchScene scene(100);
    scene.build(assets);
    scene.frame(2.0, 120, kW, kH, s);
    renderer.render(s, assets);
    saveAndCheck("gl_bench_scene_n100.png");
    // An upper bound on the draw calls, so the test fails if draws that used to be merged start
    // going out separately.
    EXPECT_LE(renderer.stats().drawCalls, 8);
}

}  // namespace
}  // namespace rh::gltest
