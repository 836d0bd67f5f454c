// reefhunt_icon OUT_DIR: renders the home-screen icons of the browser build from the game's own
// art (a blue tang and a barracuda from the species models, over open water with bubbles), with
// the GL renderer on an offscreen EGL context, and writes OUT_DIR/icon-192.png and icon-512.png.
// Everything that matters sits inside the middle 80%, so the same picture serves launchers that
// cut it into a circle or a rounded square. Exits non-zero with one line when it cannot draw.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gl/gl_test_context.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/render/render_assets.h"
#include "scenes/art/species_models.h"

namespace {

using namespace rh;

DrawItem fishDraw(MeshId mesh, MaterialId material, Vec3 position, float yaw, float scale, float phase) {
    Pose p;
    p.position = position;
    p.rotation = fromEuler(0, yaw, 0);
    p.scale = {scale, scale, scale};
    DrawItem d;
    d.mesh = mesh;
    d.material = material;
    d.world = Mat4::fromPose(p);
    d.motionPhase = phase;
    return d;
}

// One picture for every size: the scene is laid out in units of the view, so 192 and 512 show
// the same framing.
bool renderIcon(int size, const std::filesystem::path& out) {
    gltest::GlTestContext context;
    if (!context.create(size, size)) {
        std::fprintf(stderr, "reefhunt_icon: %s\n", context.error().c_str());
        return false;
    }
    gl::Renderer renderer;
    if (!renderer.init()) return false;
    renderer.setFramebufferSize(size, size);
    gl::RendererOptions options;
    options.msaaSamples = 4;
    renderer.setOptions(options);

    RenderAssets assets;
    const MeshId tang = assets.addMesh(scenes::art::buildSpeciesMesh(KitFishType::bluetang));
    const MaterialId tangMaterial = assets.addMaterial(scenes::art::speciesMaterial(KitFishType::bluetang));
    const MeshId cuda = assets.addMesh(scenes::art::buildSpeciesMesh(KitFishType::baracuda));
    const MaterialId cudaMaterial = assets.addMaterial(scenes::art::speciesMaterial(KitFishType::baracuda));

    RenderSnapshot s;
    s.screenWidth = size;
    s.screenHeight = size;
    s.time = 0.35;
    s.environment.fogColor = {0.04f, 0.32f, 0.46f, 1};
    s.environment.fogDensity = 0.08f;
    s.environment.causticsStrength = 0;
    s.environment.surfaceHeight = 6;
    s.environment.waterTint = {0.75f, 0.92f, 1, 1};
    s.light.sunDirection = {0.3f, -1, 0.5f};
    s.light.sunColor = {1, 0.97f, 0.9f, 1};
    s.light.sunIntensity = 1.15f;
    s.light.ambient = {0.42f, 0.52f, 0.6f, 1};

    CameraView camera;
    camera.fieldOfView = 30;
    camera.nearPlane = 0.1f;
    camera.farPlane = 60;
    camera.background = s.environment.fogColor;
    s.cameras.push_back(camera);

    // The tang swims across the middle, side on and a little towards the viewer; a barracuda
    // passes far behind it the other way, pale in the water.
    s.draws.push_back(fishDraw(tang, tangMaterial, {0.02f, -0.05f, 2.4f}, 110, 1.45f, 0.6f));
    s.draws.push_back(fishDraw(cuda, cudaMaterial, {0.9f, 1.55f, 13.0f}, -95, 1.6f, 2.0f));
    for (int i = 0; i < 9; ++i) {
        ParticleItem bubble;
        const float t = float(i) / 8;
        bubble.position = {-0.42f + 0.04f * std::sin(float(i) * 2.1f), -0.1f + t * 0.55f, 2.3f};
        bubble.size = 0.025f + 0.02f * float(i % 3);
        bubble.color = {0.85f, 0.95f, 1, 0.7f};
        s.particles.push_back(bubble);
    }

    renderer.render(s, assets);
    return renderer.savePng(out.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reefhunt_icon OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int size : {192, 512}) {
        const auto path = dir / ("icon-" + std::to_string(size) + ".png");
        if (!renderIcon(size, path)) {
            std::fprintf(stderr, "reefhunt_icon: could not draw %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
