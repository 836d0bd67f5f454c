// The render world as a device sees it: what the snapshot lists after the frame, in which order,
// and what it costs once warm.
#include "platform/render/render_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/common/fallback_render_device.h"
#include "platform/device/quality_service.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "support/allocation_counter.h"
#include "support/headless_fixture.h"

using namespace rh;

namespace {

// Scenes are built in code, frames are run, and the fallback device's last snapshot is compared
// with what was built.
class RenderWorldTest : public test::HeadlessFixture {
protected:
    const RenderSnapshot& snapshot() { return device().lastSnapshot(); }
    FallbackRenderDevice& device() {
        return *static_cast<FallbackRenderDevice*>(engine.service<RenderDevice>());
    }
    RenderAssets& assets() { return RenderWorld::of(engine).assets(); }

    // The eight corners of a box from -1 to 1 with a single triangle, enough for a draw to be
    // listed and for the bounds to be known. Call it once per scene and share the id, as the mesh
    // is stored by name.
    MeshId cube() {
        MeshData m;
        m.name = "cube";
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) {
                    MeshVertex v;
                    v.position = {x, y, z};
                    m.vertices.push_back(v);
                }
        m.indices = {0, 1, 2};
        return assets().addMesh(std::move(m));
    }

    // Layer and mesh are set right after the component is added, before any frame can list it. A
    // mesh of 0 means none.
    MeshRenderer& renderer(Scene& s, const std::string& name, MeshId mesh,
                           uint32_t layer = kLayerWorld, GameObject* parent = nullptr) {
        MeshRenderer& r = s.createObject(name, parent).addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.layer = layer;
        return r;
    }

    std::vector<uint32_t> drawnPicks() {
        std::vector<uint32_t> out;
        for (const DrawItem& d : snapshot().draws) out.push_back(d.pick);
        return out;
    }
    // The pick a draw should carry: the object's slot index plus one, so slot 0 gives 1.
    static uint32_t pickOf(const Component& c) { return c.gameObject().slotRef().index + 1; }
};

// Follows one list through changes: switched-off renderers leave it, and those switched on join at
// the end, wherever their object was created.
TEST_F(RenderWorldTest, SnapshotListsEnabledRenderersOfDrawnLayersInJoinOrder) {
    MeshRenderer *a = nullptr, *b = nullptr, *c = nullptr, *gun = nullptr, *hidden = nullptr;
    loadScene([&](Scene& s) {
        const MeshId mesh = cube();
        s.createObject("Main Camera").addComponent<Camera>();
        a = &renderer(s, "a", mesh);
        gun = &renderer(s, "gun", mesh, kLayerWeapon);  // no camera draws the weapon layer
        b = &renderer(s, "b", mesh);
        c = &renderer(s, "c", mesh);
        renderer(s, "meshless", 0);
        hidden = &renderer(s, "hidden", mesh);
        hidden->gameObject().setActive(false);
    });
    frames(1);
    EXPECT_EQ(drawnPicks(), (std::vector<uint32_t>{pickOf(*a), pickOf(*b), pickOf(*c)}));

    b->setEnabled(false);
    engine.destroy(c->gameObject());
    hidden->gameObject().setActive(true);
    // Two frames are needed for the list to settle: b and hidden change at once, while c leaves
    // later.
    frames(1);
    // c is only destroyed at the end of the frame it was destroyed in, so it is gone one later.
    frames(1);
    EXPECT_EQ(drawnPicks(), (std::vector<uint32_t>{pickOf(*a), pickOf(*hidden)}));

    b->setEnabled(true);  // rejoins at the end
    frames(1);
    EXPECT_EQ(drawnPicks(), (std::vector<uint32_t>{pickOf(*a), pickOf(*hidden), pickOf(*b)}));
    // The gun and the meshless one are members, they just draw nothing.
    EXPECT_EQ(RenderWorld::of(engine).rendererCount(), 5u);
    // The five members counted are a, gun, b, hidden and the meshless one; c has left for good.
    EXPECT_TRUE(gun->isActiveAndEnabled());
}

// A copy duplicates the original's fields, so it must not pass for already joined because the
// original was. It needs its own entry, and destroying it must leave the original's in place.
TEST_F(RenderWorldTest, CopiesOfAJoinedRendererJoinOnTheirOwn) {
    MeshRenderer* original = nullptr;
    loadScene([&](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        original = &renderer(s, "fish", cube());
    });
    frames(1);
    GameObject& copy = engine.instantiate(original->gameObject());
    frames(1);
    EXPECT_EQ(drawnPicks(), (std::vector<uint32_t>{pickOf(*original), copy.slotRef().index + 1}));
    engine.destroy(copy);
    // Two frames, since a destroyed object only goes at the end of a frame and the snapshot
    // without it comes one later.
    frames(2);
    EXPECT_EQ(drawnPicks(), (std::vector<uint32_t>{pickOf(*original)}));
}

TEST_F(RenderWorldTest, DrawCarriesWorldMatrixTintAndMotion) {
    MeshRenderer* r = nullptr;
    loadScene([&](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        GameObject& parent = s.createObject("parent");
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalScale({2, 2, 2});
        r = &renderer(s, "child", cube(), kLayerWorld, &parent);
        r->transform().setLocalPosition({1, 2, 3});
        r->tint = {1, 0, 0, 1};
        r->motionPhase = 0.5f;
        r->motionSpeed = 0;
        r->material = 7;
    });
    frames(1);
    ASSERT_EQ(snapshot().draws.size(), 1u);
    const DrawItem& d = snapshot().draws[0];
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12, 2 * 2 = 4, 2 * 3 = 6.
    const Vec3 t = d.world.translation();
    EXPECT_FLOAT_EQ(t.x, 12);
    EXPECT_FLOAT_EQ(t.y, 4);
    EXPECT_FLOAT_EQ(t.z, 6);
    EXPECT_FLOAT_EQ(d.world.at(0, 0), 2);
    EXPECT_EQ(d.mesh, assets().findMesh("cube"));
    EXPECT_EQ(d.material, 7u);
    EXPECT_FLOAT_EQ(d.tint.g, 0);
    EXPECT_FLOAT_EQ(d.motionPhase, 0.5f);
    EXPECT_FLOAT_EQ(d.motionSpeed, 0);
}

// The cameras are created with the deepest first, so a snapshot that kept creation order would
// fail. The two left at the default depth are told apart by main's height of 3 and the other's
// near plane of 1.
TEST_F(RenderWorldTest, CamerasRoundTripMaskTargetAndClearSortedByDepth) {
    TextureId target = 0;
    loadScene([&](Scene& s) {
        target = assets().addRenderTarget({"preview", 512, 256});
        Camera& preview = s.createObject("preview").addComponent<Camera>();
        preview.depth = 5;
        preview.cullingMask = kLayerPreview;
        preview.targetTexture = target;
        Camera& weapon = s.createObject("weapon").addComponent<Camera>();
        weapon.depth = 1;
        weapon.cullingMask = kLayerWeapon;
        weapon.clearMode = Camera::ClearMode::DepthOnly;
        weapon.fieldOfView = 50;
        Camera& main = s.createObject("Main Camera").addComponent<Camera>();
        main.transform().setLocalPosition({0, 3, 0});
        Camera& same = s.createObject("sameDepth").addComponent<Camera>();
        same.nearClipPlane = 1;
    });
    frames(1);
    const auto& views = snapshot().cameras;
    ASSERT_EQ(views.size(), 4u);
    // Equal depths keep join order.
    EXPECT_FLOAT_EQ(views[0].pose.position.y, 3);
    EXPECT_FLOAT_EQ(views[1].nearPlane, 1);
    // The default mask leaves out the weapon and preview layers, so these are drawn only by
    // cameras that ask for them.
    EXPECT_EQ(views[0].cullingMask, kLayerAll & ~(kLayerWeapon | kLayerPreview));
    EXPECT_EQ(views[0].clear, CameraView::Clear::ColorAndDepth);
    EXPECT_EQ(views[0].target, 0u);
    EXPECT_TRUE(views[0].fogged);
    EXPECT_EQ(views[2].cullingMask, kLayerWeapon);
    EXPECT_EQ(views[2].clear, CameraView::Clear::DepthOnly);
    EXPECT_FLOAT_EQ(views[2].fieldOfView, 50);
    EXPECT_FALSE(views[2].fogged);
    EXPECT_EQ(views[3].cullingMask, kLayerPreview);
    EXPECT_EQ(views[3].target, target);
    ASSERT_NE(assets().renderTarget(target), nullptr);
    EXPECT_EQ(assets().renderTarget(target)->width, 512);
    EXPECT_EQ(snapshot().screenWidth, 1920);
    EXPECT_EQ(snapshot().screenHeight, 1080);

    // The size is taken anew for each snapshot, so a resized screen shows after a single frame.
    platform().screenWidth = 800;
    platform().screenHeight = 600;
    frames(1);
    EXPECT_EQ(snapshot().screenWidth, 800);
    EXPECT_EQ(snapshot().screenHeight, 600);
}

TEST_F(RenderWorldTest, LightAndSettingsFillTheSnapshotOrDefaultsWithout) {
    Light* light = nullptr;
    loadScene([&](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        light = &s.createObject("Sun").addComponent<Light>();
        // A quarter turn about x tips the light's forward axis to (0, -1, 0); the rotation rounds,
        // hence the tolerance in the check.
        light->transform().setLocalEulerAngles({90, 0, 0});  // straight down
        light->intensity = 0.7f;
        RenderSettings& r = s.createObject("Water").addComponent<RenderSettings>();
        r.fogDensity = 0.08f;
        r.surfaceHeight = 4;
    });
    frames(1);
    EXPECT_NEAR(snapshot().light.sunDirection.y, -1, 1e-5);
    EXPECT_FLOAT_EQ(snapshot().light.sunIntensity, 0.7f);
    EXPECT_FLOAT_EQ(snapshot().environment.fogDensity, 0.08f);
    EXPECT_FLOAT_EQ(snapshot().environment.surfaceHeight, 4);
    light->setEnabled(false);
    frames(1);
    // With no enabled light the snapshot falls back to a default LightState. Comparing with a
    // fresh one keeps the test right if that default changes.
    EXPECT_FLOAT_EQ(snapshot().light.sunIntensity, LightState{}.sunIntensity);
}

TEST_F(RenderWorldTest, AssetsInternByNameAndComputeBounds) {
    const MeshId id = cube();
    EXPECT_NE(id, 0u);
    const uint64_t version = assets().version();
    // The second cube carries no vertices. The known name wins: the id and version stay, and the
    // bounds below are still those of the first mesh.
    MeshData again;
    again.name = "cube";
    EXPECT_EQ(assets().addMesh(std::move(again)), id);
    EXPECT_EQ(assets().version(), version);
    EXPECT_EQ(assets().meshCount(), 1u);
    const MeshData* m = assets().mesh(id);
    ASSERT_NE(m, nullptr);
    // The corners lie at (±1, ±1, ±1), so the centre is the origin and the radius is the square
    // root of 3, about 1.732.
    EXPECT_NEAR(m->boundsRadius, std::sqrt(3.0f), 1e-5);
    EXPECT_NEAR(length(m->boundsCenter), 0, 1e-6);

    MaterialData sand;
    sand.name = "sand";
    const MaterialId mat = assets().addMaterial(sand);
    EXPECT_EQ(assets().addMaterial(sand), mat);
    EXPECT_EQ(assets().findMaterial("sand"), mat);
    EXPECT_EQ(assets().findMaterial("rock"), 0u);
    // Id 0 stands for no mesh; it and an id beyond the end both give null, so callers can test the
    // pointer.
    EXPECT_EQ(assets().mesh(0), nullptr);
    EXPECT_EQ(assets().mesh(99), nullptr);
    // A repeated name left the version alone, a new material moves it on.
    EXPECT_GT(assets().version(), version);
}

// The old Camera::main: a full walk every call. The cached answer must match it whatever
// happens to the cameras.
Camera* walkedMain(Engine& engine) {
    // An enabled camera called "Main Camera" wins at once; otherwise the first enabled one is the
    // fallback, and with none at all the answer is null.
    Camera* first = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

TEST_F(RenderWorldTest, CachedMainCameraMatchesTheWalkThroughChanges) {
    std::vector<Camera*> cams;
    GameObject* rig = nullptr;
    loadScene([&](Scene& s) {
        rig = &s.createObject("rig");
        cams.push_back(&s.createObject("Minimap").addComponent<Camera>());
        cams.push_back(&s.createObject("Main Camera", rig).addComponent<Camera>());
        cams.push_back(&s.createObject("Cut").addComponent<Camera>());
        cams.push_back(&s.createObject("Main Camera").addComponent<Camera>());
    });
    // Each step builds on the state left by the ones before. Step 1 moves the answer to the other
    // "Main Camera", step 2 leaves only the fallback until the rename in step 3, and after steps 8
    // and 10 no camera is enabled, so the answer is null. cams[1] is gone after step 10 and must
    // not be touched later.
    const std::vector<std::function<void()>> steps = {
        [&] {},
        [&] { cams[1]->setEnabled(false); },
        [&] { cams[3]->gameObject().setActive(false); },
        [&] { cams[2]->gameObject().setName("Main Camera"); },
        [&] { cams[2]->gameObject().setName("Cut"); },
        [&] { cams[1]->setEnabled(true); },
        [&] { rig->setActive(false); },
        [&] { cams[0]->setEnabled(false); },
        [&] { cams[2]->setEnabled(false); },
        [&] { rig->setActive(true); },
        [&] { engine.destroy(cams[1]->gameObject()); frames(1); },
        [&] { cams[3]->gameObject().setActive(true); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        EXPECT_EQ(Camera::main(engine), walkedMain(engine)) << "after step " << i;
        // The second call finds a cache the first has just brought up to date, so both ways to an
        // answer are checked.
        EXPECT_EQ(Camera::main(engine), walkedMain(engine)) << "asked again after step " << i;
    }
}

TEST_F(RenderWorldTest, BubblesRiseRepeatFromTheSeedAndFollowTheQuality) {
    ParticleEmitter* e = nullptr;
    loadScene([&](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        e = &s.createObject("bubbles").addComponent<ParticleEmitter>();
        e->rate = 30;
        e->maxCount = 40;
        e->lifetime = 10;
        e->seed = 7;
    });
    QualityService& quality = *engine.service<QualityService>();
    // The highest level first, so that the emitter's own maxCount of 40 is the limit.
    quality.setQualityLevel(quality.qualityLevelCount() - 1, false);
    frames(60);
    // 60 frames are one second, and 30 a second with a lifetime of 10 s means none has died yet.
    EXPECT_EQ(e->particleCount(), 30);
    EXPECT_EQ(snapshot().particles.size(), 30u);
    for (const ParticleItem& p : snapshot().particles) {
        EXPECT_GE(p.position.y, 0);
        EXPECT_LT(p.position.y, 0.8f * 1.01f + 1e-3f);
        EXPECT_EQ(p.layer, kLayerEffects);
    }
    // Holds the sideways x of each bubble, to be compared with a second run from the same seed.
    std::vector<float> heights;
    for (const ParticleItem& p : snapshot().particles) heights.push_back(p.position.x);

    // Disabling drops the live bubbles, and enabling starts over from the seed. The same 60 frames
    // then give the very same floats, so the lists are compared without a tolerance.
    e->setEnabled(false);
    frames(1);
    EXPECT_TRUE(snapshot().particles.empty());
    e->setEnabled(true);
    frames(60);
    std::vector<float> again;
    for (const ParticleItem& p : snapshot().particles) again.push_back(p.position.x);
    EXPECT_EQ(again, heights);

    // Two more seconds would bring the total to 90 with none yet dead, so the cap must hold it at
    // 40.
    frames(120);
    EXPECT_EQ(e->particleCount(), 40);  // capped
    quality.setQualityLevel(0, false);
    EXPECT_LT(e->capacity(), 40);
    // 700 frames are about 11.7 s, longer than the 10 s lifetime, so nothing from before the
    // quality change is left. A lower level does not cut off living bubbles.
    frames(700);  // the old ones die out, the new ones are fewer
    EXPECT_EQ(e->particleCount(), e->capacity());
}

// A trail emitter moved a long way in one frame (a spear) lays an unbroken line of bubbles along
// the whole path, evenly spaced across frames; standing still it lays none.
TEST_F(RenderWorldTest, ATrailLaysBubblesAlongThePathMoved) {
    ParticleEmitter* e = nullptr;
    loadScene([&](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        e = &s.createObject("spear").addComponent<ParticleEmitter>();
        e->trailSpacing = 0.25f;
        // With no spread, rise or wobble each bubble stays exactly where it was laid, and the long
        // lifetime and high limit keep them all for the count.
        e->spawnRadius = 0;
        e->riseSpeed = 0;
        e->wobble = 0;
        e->lifetime = 10;
        e->maxCount = 100;
    });
    frames(5);
    EXPECT_EQ(e->particleCount(), 0) << "nothing while it stands still";
    // The distance left over is carried into the next frame: 0.6 lays two and leaves 0.1, so the
    // four frames lay 2, 2, 3 and 2. Starting anew each frame would give only 8.
    for (int i = 1; i <= 4; ++i) {  // 0.6 m a frame: not a whole number of spacings
        e->transform().setPosition({0, 0, 0.6f * static_cast<float>(i)});
        frames(1);
    }
    ASSERT_EQ(e->particleCount(), 9);  // at 0.25, 0.5 … 2.25 of the 2.4 m moved
    std::vector<float> along;
    for (int i = 0; i < e->particleCount(); ++i) along.push_back(e->particlePosition(i).z);
    // Sorted, because the order in which the emitter keeps its bubbles is not part of what is
    // checked.
    std::sort(along.begin(), along.end());
    for (size_t i = 0; i < along.size(); ++i)
        EXPECT_NEAR(along[i], 0.25f * static_cast<float>(i + 1), 1e-4f) << i;
    frames(5);
    EXPECT_EQ(e->particleCount(), 9) << "and none once it stops";
}

// Stand-ins for the models above render that add to the snapshot: each leaves a mark saying
// how many draws were already listed when it ran.
void mark(RenderSnapshot& s, PickId base) { s.ui.emplace_back().pick = base + static_cast<PickId>(s.draws.size()); }
// The hundreds tell which phase left a mark, the rest how many draws it saw: 102 is this one after
// two draws.
void markFirst(Engine&, RenderSnapshot& s) { mark(s, 100); }
void markSecond(Engine&, RenderSnapshot& s) { mark(s, 200); }

// Phases run in the order they were added, and adding one again changes nothing: Second, First,
// Second gives 202 and then 102. Two frames are run to show that the marks are rebuilt and do not
// pile up.
TEST_F(RenderWorldTest, SnapshotPhasesRunOnceEachInOrderAfterTheDraws) {
    loadScene([&](Scene& s) {
        const MeshId mesh = cube();
        s.createObject("Main Camera").addComponent<Camera>();
        renderer(s, "a", mesh);
        renderer(s, "b", mesh);
    });
    RenderWorld& world = RenderWorld::of(engine);
    world.addSnapshotPhase(&markSecond);
    world.addSnapshotPhase(&markFirst);
    world.addSnapshotPhase(&markSecond);
    frames(2);
    std::vector<PickId> marks;
    for (const UiDraw& d : snapshot().ui) marks.push_back(d.pick);
    EXPECT_EQ(marks, (std::vector<PickId>{202, 102}));
}

// Extraction may grow its buffers at first but must then reuse them, so a steady scene costs no
// allocation per frame.
TEST_F(RenderWorldTest, WarmExtractionAllocatesNothing) {
    loadScene([&](Scene& s) {
        const MeshId mesh = cube();
        s.createObject("Main Camera").addComponent<Camera>();
        s.createObject("Weapon Camera").addComponent<Camera>().cullingMask = kLayerWeapon;
        s.createObject("Sun").addComponent<Light>();
        s.createObject("Water").addComponent<RenderSettings>();
        for (int i = 0; i < 300; ++i) renderer(s, "fish" + std::to_string(i), mesh);
        renderer(s, "gun", mesh, kLayerWeapon);
        ParticleEmitter& e = s.createObject("bubbles").addComponent<ParticleEmitter>();
        e.rate = 50;
        e.lifetime = 1;
    });
    // Warm-up: after one second the emitter is steady at about 50 bubbles, as many dying as are
    // born, and the second one leaves a margin.
    frames(120);
    const long before = test::allocationCount();
    frames(120);
    EXPECT_EQ(test::allocationCount() - before, 0);
    // The 300 fish and the gun, which is listed here because a camera draws the weapon layer.
    EXPECT_EQ(snapshot().draws.size(), 301u);
    EXPECT_FALSE(snapshot().particles.empty());
    // The device has been handed one snapshot for every engine frame, none skipped or doubled.
    EXPECT_EQ(device().frameCount(), engine.frameCount());
}

}  // namespace
