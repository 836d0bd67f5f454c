// The gameplay scene's looks as the game builds it: which objects draw, on which layer, with
// which mesh; fish models as big as their colliders; spears that show; dead fish belly-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level_play/gameplay_script_handler.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_spear.h"
#include "platform/kit/kit_weapon.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/sdk/sdk_services.h"
#include "platform/render/procedural/mesh_builder.h"
#include "scenes/game_scenes.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kGameplay = 2;

class SceneArt : public rh::test::HeadlessFixture {
protected:
    SceneArt() {
        // The data folder is set before the services are installed and the scenes registered, so
        // neither can run with another value. The final 1 overwrites a REEFHUNT_DATA already in
        // the environment; without RH_SOURCE_DIR the environment stays as it is.
        if (const char* src = std::getenv("RH_SOURCE_DIR"))
            setenv("REEFHUNT_DATA", (std::string(src) + "/data").c_str(), 1);
        rh::SdkServices::install(engine, "");
        scenes::registerGameScenes(engine);
    }

    void play(int level) {
        // loadSceneNow takes a scene number and no level, so the level has to be in the store
        // before the call.
        store->setInt("Selected_level", level);
        store->setInt("unlockLevel", 8);
        engine.loadSceneNow(kGameplay);
        frames(1);
    }
    // Throws instead of returning null, so a missing object ends the test with its name in the
    // message and callers can use the result unchecked. Inactive objects are found too: the reef
    // test looks up L1_Reef while it is switched off.
    rh::GameObject& object(const std::string& name) {
        rh::GameObject* o = engine.findPath("//" + name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    const rh::RenderAssets& assets() { return rh::RenderWorld::of(engine).assets(); }
    std::string meshName(const rh::MeshRenderer& r) {
        // A renderer whose mesh handle resolves to nothing gives an empty name, so a comparison
        // fails in the report instead of crashing. material() below has no such fallback and needs
        // a renderer with a known material.
        const rh::MeshData* m = assets().mesh(r.mesh);
        return m ? m->name : "";
    }
    const rh::MaterialData& material(const rh::MeshRenderer& r) {
        return *assets().material(r.material);
    }
    // Every renderer under `root`, active or not.
    std::vector<rh::MeshRenderer*> renderersUnder(rh::GameObject& root) {
        std::vector<rh::MeshRenderer*> out;
        root.getComponentsInChildren(out, true);
        return out;
    }
};

TEST_F(SceneArt, EveryCatalogueFishWearsItsSpeciesSizedToItsCollider) {
    play(1);
    for (const char* species : {"shark", "baracuda", "mantaray", "sunfish", "tunafish",
                                "stonefish", "napolean", "bluetang", "eel"}) {
        SCOPED_TRACE(species);
        // One species word builds both names under test: "shark" gives the object Catalog_shark
        // and the mesh fish_shark.
        rh::GameObject& fish = object(std::string("Catalog_") + species);
        const rh::MeshRenderer* r = fish.getComponent<rh::MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->layer, rh::kLayerWorld);
        EXPECT_EQ(meshName(*r), std::string("fish_") + species);
        EXPECT_TRUE(material(*r).vertexColors);
        // The bounds come from the mesh's own vertices and are compared with the collider's own
        // numbers, so the object's scale enters neither side.
        const rh::procedural::Aabb b = rh::procedural::meshBounds(*assets().mesh(r->mesh));
        const rh::Vec3 size = b.size();
        if (auto* capsule = fish.getComponent<rh::CapsuleCollider>()) {
            // Long fish: as long as the capsule, within its girth.
            EXPECT_NEAR(size.z / capsule->height, 1.0f, 0.12f);
            // The middle of the model may sit off the origin by a tenth of the capsule. For a
            // height of 2 that is 0.2 along z, while the check above takes lengths from about 1.76
            // to 2.24.
            EXPECT_LT(std::fabs(b.center().z), capsule->height * 0.1f);
        } else {
            // Round fish: the widest view of the model about fills the sphere.
            const float diameter = 2 * fish.getComponent<rh::SphereCollider>()->radius;
            // With a radius of 0.5 the diameter is 1, so the largest of the three extents must lie
            // between 0.8 and 1.35.
            const float widest = std::max({size.x, size.y, size.z});
            EXPECT_GT(widest / diameter, 0.8f);
            EXPECT_LT(widest / diameter, 1.35f);
        }
    }
}

TEST_F(SceneArt, RenderersSitOnTheLayersTheirCamerasDraw) {
    play(1);
    std::map<uint32_t, std::vector<std::string>> byLayer;
    std::vector<rh::MeshRenderer*> all;
    engine.activeScene()->findComponents(all, true);
    // Inactive renderers were collected as well, so the layer lists also cover objects that are
    // switched off when the level starts.
    for (rh::MeshRenderer* r : all) byLayer[r->layer].push_back(r->gameObject().name());

    // Only the held guns and their loaded spears are drawn by the weapon camera.
    EXPECT_EQ(byLayer[rh::kLayerWeapon],
              (std::vector<std::string>{"SpearGun", "SpearGun_LoadedSpear", "sniper",
                                        "sniper_LoadedSpear"}));
    // The preview layer holds the dialog's nine species and its nine parade fish.
    EXPECT_EQ(byLayer[rh::kLayerPreview].size(), 18u);
    for (rh::MeshRenderer* r : renderersUnder(object("ObjectiveDialougVideo")))
        EXPECT_EQ(r->layer, rh::kLayerPreview) << r->gameObject().name();
    // Light shafts glow on the effects layer, added over the world.
    ASSERT_FALSE(byLayer[rh::kLayerEffects].empty());
    for (rh::MeshRenderer* r : renderersUnder(object("L1_Reef"))) {
        // The reef's renderers on other layers are passed over; one on the effects layer must be a
        // light shaft by name and have a material both additive and transparent.
        if (r->layer != rh::kLayerEffects) continue;
        EXPECT_NE(r->gameObject().name().find("LightShaft"), std::string::npos);
        EXPECT_TRUE(material(*r).additive && material(*r).transparent);
    }
    EXPECT_EQ(object("vorl_Cage").getComponent<rh::MeshRenderer>()->layer, rh::kLayerWorld);
}

TEST_F(SceneArt, TheLevelShowsItsReefAndOnlyItsOwn) {
    play(2);
    rh::GameObject& reef = object("L2_Reef");
    EXPECT_TRUE(reef.activeInHierarchy());
    EXPECT_FALSE(object("L1_Reef").activeInHierarchy());
    EXPECT_EQ(rh::RenderWorld::of(engine).settings(), reef.getComponent<rh::RenderSettings>());
    // The seabed and the surface are drawn in pieces, each a mesh of its own in the whole's look.
    const std::vector<rh::MeshRenderer*> sand = renderersUnder(object("L2_Seabed"));
    const std::vector<rh::MeshRenderer*> sheet = renderersUnder(object("L2_Surface"));
    EXPECT_EQ(sand.size(), 16u);
    EXPECT_EQ(sheet.size(), 16u);
    std::set<std::string> pieces;
    for (rh::MeshRenderer* r : sand) {
        EXPECT_TRUE(material(*r).caustics);
        EXPECT_EQ(meshName(*r).rfind("seabed_", 0), 0u) << meshName(*r);
        pieces.insert(meshName(*r));
    }
    for (rh::MeshRenderer* r : sheet) {
        EXPECT_EQ(material(*r).name, "water_surface");
        pieces.insert(meshName(*r));
    }
    EXPECT_EQ(pieces.size(), 32u);
    int rocks = 0, vents = 0;
    for (rh::MeshRenderer* r : renderersUnder(reef)) {
        const std::string mesh = meshName(*r);
        if (mesh.rfind("rock_", 0) == 0) {
            ++rocks;
            EXPECT_TRUE(material(*r).caustics);
        }
        if (mesh == "vent") {
            ++vents;
            EXPECT_TRUE(r->gameObject().getComponentInChildren<rh::ParticleEmitter>());
        }
        if (mesh.rfind("kelp_", 0) == 0) {
            EXPECT_EQ(material(*r).swim.mode, rh::SwimMode::Sway);
        }
    }
    EXPECT_GE(rocks, 10);
    EXPECT_GE(vents, 1);
    // Reef pieces share meshes, so the level costs a handful of meshes, not one per piece; the
    // seabed of each of the eight levels and the one surface they share add their 16 pieces each.
    size_t pieceMeshes = 0;
    for (rh::MeshId id = 1; id <= assets().meshCount(); ++id) {
        const std::string& name = assets().mesh(id)->name;
        if (name.rfind("seabed_", 0) == 0 || name.rfind("water_surface", 0) == 0) ++pieceMeshes;
    }
    EXPECT_EQ(pieceMeshes, 9u * 16);
    EXPECT_LT(assets().meshCount() - pieceMeshes, 60u);
}

TEST_F(SceneArt, SpearsShowInFlightAndDeadFishRollBellyUpAndStopSwimming) {
    play(1);
    KitWeapon& gun = *object("SpearGun").getComponent<KitWeapon>();
    advance(1.0);
    KitSpear* spear = gun.fireOnce();
    ASSERT_TRUE(spear);
    const rh::MeshRenderer* look = spear->gameObject().getComponentInChildren<rh::MeshRenderer>();
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->isActiveAndEnabled());
    EXPECT_EQ(meshName(*look), "spear");
    EXPECT_EQ(spear->gameObject().name(), "Spear");
    // The gun shows no spear in its track right after the shot, and one again once re-armed.
    const rh::MeshRenderer& loaded = *object("SpearGun_LoadedSpear").getComponent<rh::MeshRenderer>();
    frames(1);
    EXPECT_FALSE(loaded.enabled());
    advance(0.5);
    EXPECT_TRUE(loaded.enabled());

    // Seen leaving the gun's tip, off the line of sight it flies along, and on that line a few
    // metres out; the wake of bubbles it lays stretches back toward the gun.
    advance(0.2);
    spear = gun.fireOnce();
    ASSERT_TRUE(spear);
    look = spear->gameObject().getComponentInChildren<rh::MeshRenderer>();
    const rh::Vec3 tip = object("SpearGun_Tip").transform().position();
    EXPECT_LT(rh::length(look->transform().position() - tip), 0.01f);
    EXPECT_GT(rh::length(look->transform().position() - spear->transform().position()), 0.1f);
    frames(20);
    ASSERT_TRUE(spear->flying());
    EXPECT_LT(rh::length(look->transform().position() - spear->transform().position()), 1e-4f);
    const rh::ParticleEmitter* wake = look->getComponent<rh::ParticleEmitter>();
    ASSERT_TRUE(wake);
    EXPECT_GT(wake->particleCount(), 40);
    float nearest = 1e9f;
    for (int i = 0; i < wake->particleCount(); ++i)
        nearest = std::min(nearest, rh::length(wake->particlePosition(i) - tip));
    EXPECT_LT(nearest, 0.3f) << "the wake starts at the gun";

    rh::GameObject& group = object("L1_enemies");
    KitCharacterDamage* tuna = nullptr;
    for (int i = 0; i < group.childCount() && !tuna; ++i)
        if (group.child(i)->name().find("tunafish") != std::string::npos)
            tuna = group.child(i)->getComponent<KitCharacterDamage>();
    ASSERT_TRUE(tuna);
    tuna->ApplyDamage(tuna->hitPoints + 1);
    frames(1);
    rh::GameObject* carcass = nullptr;
    for (const auto& root : engine.activeScene()->roots())
        if (root->name() == "DeadBody_tunafish" && root->activeInHierarchy())
            carcass = root->child(0);
    ASSERT_TRUE(carcass);
    const rh::MeshRenderer* r = carcass->getComponent<rh::MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->motionSpeed, 0);
    EXPECT_EQ(meshName(*r), "fish_tunafish");
    advance(1.5);
    const rh::Vec3 up = carcass->transform().localRotation() * rh::Vec3::up();
    EXPECT_LT(up.y, -0.99f);  // belly to the surface
}

}  // namespace
