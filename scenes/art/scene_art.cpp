#include "scenes/art/scene_art.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/kit_breathing.h"
#include "platform/kit/kit_spear.h"
#include "platform/kit/kit_weapon.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/procedural/mesh_builder.h"
#include "platform/render/procedural/noise.h"
#include "scenes/art/art_library.h"
#include "scenes/art/dead_fish_pose.h"
#include "scenes/art/spear_gun_look.h"

namespace scenes::art {

namespace {

// The preview camera sits 4 m in front of its models with a 40 degree view: about 2.9 m of
// height in view, of which a fish fills this much.
constexpr float kPreviewFit = 2.2f;

// The same fish gets the same phase on every build; neighbours get different ones.
float phaseFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<float>(h % 6283u) * 0.001f;
}

}  // namespace

void dressFish(rh::GameObject& fish, KitFishType species) {
    rh::MeshRenderer& r = addRenderer(fish, speciesLook(fish.engine(), species));
    r.motionPhase = phaseFor(fish.name());
}

void dressDeadBody(rh::Scene& s, rh::GameObject& body, KitFishType species) {
    // Its own name, so the kit's pose copy from the living fish (child by child, by name)
    // leaves the roll alone.
    rh::GameObject& carcass = s.createObject(body.name() + "_Carcass", &body);
    rh::MeshRenderer& r = addRenderer(carcass, speciesLook(s.engine(), species));
    r.motionSpeed = 0;
    carcass.addComponent<DeadFishPose>();
}

void dressPreviewModel(rh::Scene& s, rh::GameObject& model, KitFishType species) {
    const Look look = speciesLook(s.engine(), species);
    const rh::MeshData* mesh = assetsOf(s.engine()).mesh(look.mesh);
    float extent = 1;
    rh::Vec3 center{};
    if (mesh) {
        const rh::procedural::Aabb b = rh::procedural::meshBounds(*mesh);
        // Side-on, the screen shows the fish's length across and its height up; a ray is seen
        // from above and a little in front, so its wingspan counts instead.
        const rh::Vec3 size = b.size();
        extent = std::max({size.z, size.y, species == KitFishType::mantaray ? size.x : 0.0f});
        center = b.center();
    }
    const float scale = kPreviewFit / std::max(extent, 0.01f);
    rh::GameObject& show = s.createObject(model.name() + "_Model", &model);
    const rh::Quat turn = species == KitFishType::mantaray ? rh::fromEuler(-35, 150, 0)
                                                           : rh::fromEuler(8, 70, 0);
    show.transform().setLocalRotation(turn);
    show.transform().setLocalScale({scale, scale, scale});
    show.transform().setLocalPosition(turn * (center * -scale));
    addRenderer(show, look, rh::kLayerPreview);
}

void dressSpearGun(rh::Scene& s, rh::GameObject& gun, bool longGun) {
    rh::Engine& e = s.engine();
    addRenderer(gun, spearGunLook(e, longGun), rh::kLayerWeapon);
    rh::GameObject& loaded = s.createObject(gun.name() + "_LoadedSpear", &gun);
    SpearGunLook& look = gun.addComponent<SpearGunLook>();
    look.weapon = gun.getComponent<KitWeapon>();
    look.loadedSpear = &addRenderer(loaded, loadedSpearLook(e, longGun), rh::kLayerWeapon);
}

rh::GameObject& buildSpearTemplate(rh::Scene& s, rh::GameObject& parent) {
    rh::GameObject& spear = s.createObject("Spear", &parent);
    rh::GameObject& drawn = s.createObject("SpearLook", &spear);
    addRenderer(drawn, spearLook(s.engine()));
    spear.addComponent<KitSpear>().look = &drawn;
    // The wake it leaves: a close line of small bright bubbles that shows the diver where the
    // spear went, thinning out as they drift up and burst.
    rh::ParticleEmitter& wake = drawn.addComponent<rh::ParticleEmitter>();
    wake.trailSpacing = 0.12f;
    wake.spawnRadius = 0.015f;
    wake.riseSpeed = 0.35f;
    wake.wobble = 0.015f;
    wake.lifetime = 1.4f;
    wake.size = 0.035f;
    wake.maxCount = 260;
    wake.color = {0.92f, 0.98f, 1, 0.75f};
    wake.seed = 11;
    spear.setActive(false);
    return spear;
}

void dressCage(rh::GameObject& cage) { addRenderer(cage, cageLook(cage.engine())); }

void dressDiverBubbles(rh::Scene& s, rh::GameObject& player) {
    // From the regulator's exhaust, just above and beside the eyes: rising, the bubbles leave the
    // view at once and show only to a diver looking up.
    rh::GameObject& o = s.createObject("Breath", &player);
    o.transform().setLocalPosition({0.22f, 1.0f, 0.1f});
    rh::ParticleEmitter& e = o.addComponent<rh::ParticleEmitter>();
    e.rate = 2.5f;
    e.riseSpeed = 0.9f;
    e.lifetime = 3.5f;
    e.size = 0.035f;
    e.spawnRadius = 0.05f;
    e.maxCount = 16;
    e.color = {0.9f, 0.97f, 1, 0.5f};
    e.seed = 7;
    // And heard: each exhale a burst of bubbles right by the ears.
    rh::AudioSource& breath = o.addComponent<rh::AudioSource>();
    breath.spatialBlend = 0;
    o.addComponent<KitBreathing>().exhaleSound = rh::makeClip("bubbles", 1.5f);
}

rh::GameObject& buildSunlight(rh::Scene& s) {
    rh::GameObject& o = s.createObject("Sunlight");
    // Pitch 90 would shine straight down; a little less comes in from ahead, like the shafts.
    o.transform().setRotation(rh::fromEuler(72, 15, 0));
    rh::Light& l = o.addComponent<rh::Light>();
    l.color = {0.92f, 0.98f, 1, 1};
    l.intensity = 1.15f;
    l.ambient = {0.2f, 0.34f, 0.42f, 1};
    return o;
}

}  // namespace scenes::art
