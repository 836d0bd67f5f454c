#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"

#include "gl/gl_fixture.h"
#include "platform/backend/gl/gl_ui_batch.h"
#include "platform/backend/gl/gl_view_math.h"
#include "platform/ui/text_layout.h"

namespace rh::gltest {
namespace {

class GlRenderer : public GlRendererFixture {
protected:
    // The edges of what a batch's quads span.
    struct Span {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    };
    static Span quadSpan(const gl::UiBatcher& batcher) {
        Span q;
        for (const gl::UiVertex& v : batcher.vertices())
            q.x0 = std::min(q.x0, v.x), q.x1 = std::max(q.x1, v.x), q.y0 = std::min(q.y0, v.y), q.y1 = std::max(q.y1, v.y);
        return q;
    }
    // After render(): the pixels `lit` picks, and how many of them lie within a pixel of an edge
    // that the quads' span moved in from `whole` (the whole box's own edges are not counted).
    struct CutScan {
        int lit = 0, nearCut = 0;
    };
    template <class Lit>
    CutScan scanNearCut(const Rect& whole, const Span& q, Lit lit) const {
        CutScan scan;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!lit(pixel(x, y))) continue;
                ++scan.lit;
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                scan.nearCut += (q.x0 > whole.x && cx < q.x0 + 1) || (q.x1 < whole.xMax() && cx > q.x1 - 1) ||
                                (q.y0 > whole.y && cy < q.y0 + 1) || (q.y1 < whole.yMax() && cy > q.y1 - 1);
            }
        return scan;
    }
};

// The quad of half-size 1 at z = 5 covers about 42 x 42 pixels round the centre (80, 60).
constexpr int kCx = 80, kCy = 60;

TEST_F(GlRenderer, PickPassGivesEachDrawItsIdWhereItIsSeenAndNothingElsewhere) {
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    addQuad(red, {0, 0, 5}, 1, kLayerWorld, 7);
    // On a layer the camera does not draw: no pixel may carry its id.
    addQuad(red, {-2, 0, 5}, 1, kLayerPreview, 9);
    // An unpickable occluder in front of the quad's right half hides its id there.
    addQuad(red, {0.6f, 0, 4}, 0.5f, kLayerWorld, 0);
    UiDraw button;
    button.rect = {10, 10, 20, 20};
    button.pick = 42;
    snapshot.ui.push_back(button);
    renderPick();

    ASSERT_EQ(idWidth, kWidth);
    ASSERT_EQ(idHeight, kHeight);
    EXPECT_EQ(id(kCx, kCy), 7u);
    EXPECT_EQ(id(kCx - 15, kCy + 15), 7u);
    EXPECT_EQ(id(kCx - 15, kCy - 15), 7u);
    EXPECT_EQ(id(kCx + 30, kCy), 0u);
    EXPECT_EQ(id(kCx, kCy + 30), 0u);
    EXPECT_EQ(id(kCx + 12, kCy), 0u);  // behind the occluder
    EXPECT_EQ(id(kCx + 12, kCy + 17), 7u);
    EXPECT_EQ(countId(9), 0);
    EXPECT_EQ(id(15, 15), 42u);
    EXPECT_EQ(id(35, 15), 0u);
    // 42 x 42 for the quad, less the occluder's 18 x 26.
    EXPECT_NEAR(countId(7), 42 * 42 - 18 * 26, 60);
    EXPECT_EQ(countId(42), 400);
    EXPECT_GE(renderer.stats().culled, 1);
}

TEST_F(GlRenderer, PickIdsKeepAllFourBytes) {
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera();
    const PickId big = 0xA1B2C3D4u;
    addQuad(red, {0, 0, 5}, 1, kLayerWorld, big);
    renderPick();
    EXPECT_EQ(id(kCx, kCy), big);
}

TEST_F(GlRenderer, WeaponCameraDrawsItsLayerOverTheWorldAndTheWorldCameraLeavesItOut) {
    const MaterialId red = flat("red", {1, 0, 0, 1});
    const MaterialId green = flat("green", {0, 1, 0, 1});
    struct Case {
        bool weaponCamera;
        Rgba centre, outside;
    };
    for (const Case& c : {Case{true, {0, 255, 0, 0}, {0, 255, 0, 0}}, Case{false, {255, 0, 0, 0}, {0, 0, 255, 0}}}) {
        SCOPED_TRACE(c.weaponCamera ? "with the weapon camera" : "world camera only");
        snapshot.cameras.clear();
        snapshot.draws.clear();
        addCamera(kLayerWorld);
        if (c.weaponCamera) {
            CameraView& weapon = addCamera(kLayerWeapon);
            weapon.depth = 1;
            weapon.clear = CameraView::Clear::DepthOnly;
        }
        addQuad(red, {0, 0, 5});
        // Behind the world quad and larger: seen only because the weapon view clears depth.
        addQuad(green, {0, 0, 10}, 3, kLayerWeapon);
        render();
        const Rgba centre = pixel(kCx, kCy), outside = pixel(kCx + 30, kCy);
        EXPECT_EQ(centre.r, c.centre.r);
        EXPECT_EQ(centre.g, c.centre.g);
        EXPECT_EQ(centre.b, c.centre.b);
        EXPECT_EQ(outside.r, c.outside.r);
        EXPECT_EQ(outside.g, c.outside.g);
        EXPECT_EQ(outside.b, c.outside.b);
    }
}

TEST_F(GlRenderer, PreviewCameraDrawsIntoATextureShownByAnInterfaceQuad) {
    const TextureId target = assets.addRenderTarget({"preview", 64, 64});
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    CameraView& preview = addCamera(kLayerPreview, {0, 0, 0, 1});
    preview.target = target;
    addQuad(red, {0, 0, 4}, 1, kLayerPreview, 5);
    UiDraw image;
    image.rect = {100, 20, 40, 40};
    image.texture = target;
    image.pick = 77;
    snapshot.ui.push_back(image);
    render();

    const Rgba inside = pixel(120, 40), corner = pixel(102, 22), outside = pixel(kCx, kCy);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.b, 0);
    EXPECT_EQ(corner.r, 0);  // the preview's black background
    EXPECT_EQ(corner.b, 0);
    EXPECT_EQ(outside.b, 255);  // the world camera saw nothing on its layer
    EXPECT_EQ(outside.r, 0);

    renderPick();
    EXPECT_EQ(id(120, 40), 5u);   // the preview model through the image
    EXPECT_EQ(id(102, 22), 77u);  // the image itself where the model is not
    EXPECT_EQ(id(kCx, kCy), 0u);
}

// Two cameras drawing into two targets made in the same frame: the second target must not move
// the first while the frame is planned (that crashed the pick pass).
TEST_F(GlRenderer, TwoPreviewCamerasDrawAndPickIntoTargetsMadeInOneFrame) {
    const TextureId first = assets.addRenderTarget({"first", 32, 32});
    const TextureId second = assets.addRenderTarget({"second", 48, 48});
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    for (TextureId target : {first, second}) addCamera(kLayerPreview, {0, 0, 0, 1}).target = target;
    addQuad(red, {0, 0, 4}, 1, kLayerPreview, 5);
    for (float x : {20.0f, 100.0f}) {
        UiDraw image;
        image.rect = {x, 20, 40, 40};
        image.texture = x < 50 ? first : second;
        snapshot.ui.push_back(image);
    }
    renderPick();
    EXPECT_EQ(id(40, 40), 5u);
    EXPECT_EQ(id(120, 40), 5u);
    render();
    EXPECT_EQ(pixel(40, 40).r, 255);
    EXPECT_EQ(pixel(120, 40).r, 255);
}

TEST_F(GlRenderer, QualityOptionsKeepTheFinalImageAtFramebufferSize) {
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    addQuad(red, {0, 0, 5}, 1, kLayerWorld, 3);
    struct Case {
        float scale;
        int samples;
    };
    for (const Case& c : {Case{1, 0}, Case{0.5f, 0}, Case{1, 4}, Case{0.5f, 4}, Case{0.75f, 2}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " samples " + std::to_string(c.samples));
        renderer.setOptions({c.scale, c.samples, 100});
        render();
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        EXPECT_EQ(pixel(kCx, kCy).r, 255);
        EXPECT_EQ(pixel(kCx, kCy).b, 0);
        EXPECT_EQ(pixel(5, 5).b, 255);
        EXPECT_EQ(pixel(kCx + 30, kCy).r, 0);
        renderPick();
        EXPECT_EQ(idWidth, kWidth);
        EXPECT_EQ(id(kCx, kCy), 3u);
    }
}

TEST_F(GlRenderer, DrawsSharingMeshAndMaterialGoOutAsOneInstancedCallAndHiddenOnesAreCulled) {
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    for (int i = 0; i < 50; ++i) addQuad(red, {float(i % 10) * 0.3f - 1.5f, float(i / 10) * 0.3f - 0.7f, 8}, 0.1f);
    addQuad(red, {0, 0, -5});      // behind the camera
    addQuad(red, {40, 0, 5});      // far off to the right
    render();
    const gl::Renderer::Stats st = renderer.stats();
    EXPECT_EQ(st.drawCalls, 1);
    EXPECT_EQ(st.triangles, 100);
    EXPECT_EQ(st.culled, 2);
}

// The quad split into n x n cells: the same square with 2 n^2 triangles.
MeshData finerQuad(const char* name, int n) {
    MeshData m;
    m.name = name;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            MeshVertex v;
            v.position = {float(x) / float(n) * 2 - 1, float(y) / float(n) * 2 - 1, 0};
            v.normal = {0, 0, -1};
            m.vertices.push_back(v);
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint32_t a = uint32_t(y * (n + 1) + x), b = a + 1, c = a + uint32_t(n) + 2, d = a + uint32_t(n) + 1;
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    return m;
}

TEST_F(GlRenderer, AMeshDrawnSmallGivesWayToItsCoarserOnesStepByStep) {
    // fine (128 triangles) -> mid (8) below 40 pixels tall -> the plain quad (2) below 10. The
    // quad's bounds (radius about 1.68) stand about 349 / depth pixels tall in this view.
    MeshData mid = finerQuad("mid", 2);
    mid.coarser = quadMesh;
    mid.coarserBelow = 10;
    MeshData fine = finerQuad("fine", 8);
    fine.coarser = assets.addMesh(mid);
    fine.coarserBelow = 40;
    const MeshId fineId = assets.addMesh(fine);
    MeshData orphan = finerQuad("orphan", 8);
    orphan.coarser = 999;  // no such mesh: the mesh itself keeps drawing
    orphan.coarserBelow = 1000;
    const MeshId orphanId = assets.addMesh(orphan);
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);

    struct Case {
        MeshId mesh;
        float depth;
        int triangles;
    };
    for (const Case& c : {Case{fineId, 5, 128}, Case{fineId, 8.5f, 128}, Case{fineId, 9.2f, 8}, Case{fineId, 20, 8},
                          Case{fineId, 40, 2}, Case{fineId, 1.2f, 128}, Case{orphanId, 40, 128}}) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        snapshot.draws.clear();
        addQuad(red, {0, 0, c.depth}).mesh = c.mesh;
        render();
        EXPECT_EQ(renderer.stats().triangles, c.triangles);
        EXPECT_EQ(pixel(kCx, kCy).r, 255) << "whichever mesh draws, it draws the same square";
    }
}

TEST_F(GlRenderer, EachFeatureSetDrawsWithAProgramOfItsOwnThatLooksAsTheFeaturesSay) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    snapshot.environment.causticsStrength = 0;
    snapshot.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    MaterialData lit;
    lit.name = "lit";
    lit.fogged = false;
    MaterialData caustic = lit;
    caustic.name = "caustic";
    caustic.caustics = true;
    const MaterialId unlit = flat("unlit", {0, 1, 0, 1});
    const MaterialId litId = assets.addMaterial(lit), causticId = assets.addMaterial(caustic);
    // Side by side, mirrored about the view's axis, so both see the light alike.
    addQuad(litId, {-1.6f, 0, 5}, 0.5f);
    addQuad(unlit, {0, 0, 5}, 0.5f);
    addQuad(causticId, {1.6f, 0, 5}, 0.5f);
    render();
    // Without caustics in the scene the caustic material is the lit one: the same program.
    EXPECT_EQ(renderer.stats().worldPrograms, 2);
    const Rgba plain = pixel(kCx - 24, kCy), causticPixel = pixel(kCx + 24, kCy);
    EXPECT_GT(plain.r, 0);
    EXPECT_EQ(causticPixel.r, plain.r);
    EXPECT_EQ(causticPixel.g, plain.g);
    EXPECT_EQ(pixel(kCx, kCy).g, 255);
    snapshot.environment.causticsStrength = 1;
    render();
    EXPECT_EQ(renderer.stats().worldPrograms, 3);
}

TEST_F(GlRenderer, TransparentDrawsBlendBackToFront) {
    const MaterialId red = flat("red", {1, 0, 0, 0.5f}, true);
    const MaterialId green = flat("green", {0, 1, 0, 0.5f}, true);
    addCamera(kLayerWorld, {0, 0, 0, 1});
    // Listed near first: only sorting puts the far one underneath.
    addQuad(red, {0, 0, 5});
    addQuad(green, {0, 0, 8}, 2);
    render();
    const Rgba c = pixel(kCx, kCy);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 64, 3);
}

// Light shafts in front of a fish must not hide it from the visibility checks: a see-through
// draw keeps only the pixels where nothing solid is seen, in front of it or behind it.
TEST_F(GlRenderer, SeeThroughDrawsGiveWayToSolidOnesInThePickPass) {
    const MaterialId solid = flat("solid", {1, 0, 0, 1});
    const MaterialId glass = flat("glass", {0, 1, 0, 0.3f}, true);
    addCamera(kLayerWorld);
    addQuad(glass, {0, 0, 4}, 1.2f, kLayerWorld, 5);   // in front, larger than the fish
    addQuad(solid, {0, 0, 6}, 0.5f, kLayerWorld, 7);   // the fish behind it
    addQuad(solid, {-1, 0, 3}, 0.3f, kLayerWorld, 8);  // a solid draw in front of the glass
    renderPick();
    EXPECT_EQ(id(kCx, kCy), 7u);
    EXPECT_GT(countId(7), 100);
    EXPECT_GT(countId(8), 100);
    EXPECT_GT(countId(5), 100);  // the glass still answers where nothing solid is seen
    EXPECT_EQ(id(kCx + 35, kCy + 35), 0u);
}

// The benchmarks' fragment census: each draw's own fragments, those the depth test lets through
// and all it covers, checked against the pixels the pick pass gives each draw.
TEST_F(GlRenderer, FragmentProbeCountsEachDrawAloneAndWhatTheDepthTestRejects) {
    const MaterialId far = flat("far", {1, 0, 0, 1}), near = flat("near", {0, 1, 0, 1});
    const MaterialId glass = flat("glass", {0, 0, 1, 0.5f}, true);
    addCamera(kLayerWorld);
    addQuad(far, {0, 0, 5}, 1, kLayerWorld, 7);
    addQuad(near, {0.3f, 0, 4}, 0.4f, kLayerWorld, 8);  // inside the far quad's outline
    addQuad(glass, {-0.3f, 0, 4.5f}, 0.5f, kLayerWorld, 0);  // partly behind the near quad
    UiDraw button;
    button.rect = {10, 10, 20, 20};
    snapshot.ui.push_back(button);
    renderPick();
    const uint64_t farSeen = uint64_t(countId(7)), nearSeen = uint64_t(countId(8));
    ASSERT_GT(farSeen, 0u);
    ASSERT_GT(nearSeen, 0u);

    std::vector<gl::DrawFragments> draws;
    ASSERT_TRUE(renderer.countFragments(snapshot, assets, draws));
    ASSERT_EQ(draws.size(), 4u);
    // Drawing order: solid front to back, then the see-through, then the interface.
    EXPECT_NE(draws[0].label.find("opaque test quad / near"), std::string::npos) << draws[0].label;
    EXPECT_NE(draws[1].label.find("opaque test quad / far"), std::string::npos) << draws[1].label;
    EXPECT_NE(draws[2].label.find("see-through test quad / glass"), std::string::npos) << draws[2].label;
    EXPECT_NE(draws[3].label.find("interface"), std::string::npos) << draws[3].label;
    EXPECT_EQ(draws[0].passed, nearSeen);
    EXPECT_EQ(draws[0].rasterised, nearSeen);
    EXPECT_EQ(draws[1].passed, farSeen);
    EXPECT_EQ(draws[1].rasterised, farSeen + nearSeen);
    EXPECT_GT(draws[2].passed, 0u);
    EXPECT_LT(draws[2].passed, draws[2].rasterised);
    EXPECT_EQ(draws[3].passed, 400u);
    for (const auto& d : draws) EXPECT_GE(d.blocks, d.rasterised) << d.label;

    // The renderer draws the next frame as before.
    render();
    const Rgba c = pixel(kCx - 15, kCy + 15);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
}

TEST_F(GlRenderer, EveryIconDrawsInsideItsRectOnly) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    for (int icon = int(UiIcon::None) + 1; icon < int(UiIcon::Count); ++icon) {
        SCOPED_TRACE("icon " + std::to_string(icon));
        snapshot.ui.clear();
        UiDraw item;
        item.rect = {50, 30, 60, 60};
        item.icon = UiIcon(icon);
        item.color = {1, 1, 1, 1};
        snapshot.ui.push_back(item);
        render();
        long inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool in = x >= 50 && x < 110 && y >= 30 && y < 90;
                (in ? inside : outside) += pixel(x, y).g > 0;
            }
        // A readable glyph covers a fair part of its box, and never the whole box.
        EXPECT_GT(inside, 60 * 60 / 10);
        EXPECT_LT(inside, 60 * 60 * 9 / 10);
        EXPECT_EQ(outside, 0);
    }
}

// What an opaque panel hides of the fills and quads drawn before it is left out, and a round
// panel's empty corners too: the picture and the ids stay as they were. A clip over the whole
// screen keeps a panel from hiding anything, which gives the picture to compare with.
TEST_F(GlRenderer, WhatAnOpaquePanelHidesIsLeftOutWithoutChangingThePictureOrTheIds) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    auto build = [&](bool hide) {
        snapshot.ui.clear();
        UiDraw base;
        base.rect = {0, 0, float(kWidth), float(kHeight)};
        base.color = {0.1f, 0.3f, 0.4f, 1};
        base.pick = 1;
        snapshot.ui.push_back(base);
        UiDraw band = base;
        band.rect = {0, 50, float(kWidth), 70};
        band.color = {0.9f, 0.8f, 0.1f, 0.3f};
        band.pick = 0;
        snapshot.ui.push_back(band);
        UiDraw shadow;
        shadow.rect = {30.3f, 17.6f, 90, 50};
        shadow.color = {0, 0, 0, 0.4f};
        shadow.cornerRadius = 12;
        shadow.pick = 2;
        snapshot.ui.push_back(shadow);
        UiDraw panel = shadow;
        panel.rect = {30.3f, 22.4f, 90, 50};
        panel.color = {0.9f, 0.5f, 0.1f, 1};
        panel.border = {0.3f, 0.2f, 0.1f, 1};
        panel.borderWidth = 3;
        panel.pick = 3;
        if (!hide) panel.clip = {0, 0, float(kWidth), float(kHeight)};
        snapshot.ui.push_back(panel);
        UiDraw round = panel;
        round.rect = {125.5f, 70.2f, 30, 30};
        round.cornerRadius = 15;
        round.pick = 4;
        snapshot.ui.push_back(round);
    };
    build(false);
    render();
    const std::vector<uint8_t> reference = pixels;
    renderPick();
    const std::vector<uint32_t> referenceIds = ids;
    build(true);
    render();
    ASSERT_EQ(pixels.size(), reference.size());
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(int(pixels[i]) - int(reference[i])));
    // A part of a quad interpolates its corners afresh: a rounding step at most.
    EXPECT_LE(worst, 1);
    renderPick();
    EXPECT_EQ(ids, referenceIds);
    std::vector<gl::DrawFragments> hidden, whole;
    ASSERT_TRUE(renderer.countFragments(snapshot, assets, hidden));
    build(false);
    ASSERT_TRUE(renderer.countFragments(snapshot, assets, whole));
    auto total = [](const std::vector<gl::DrawFragments>& v) {
        uint64_t n = 0;
        for (const auto& d : v) n += d.passed;
        return n;
    };
    // The panel's inside once, not three times (fill, shadow, panel).
    EXPECT_LT(total(hidden) + 2 * 50 * 40, total(whole));
}

// The cut corners of round panels take no pixel the rounded outline colours: every pixel of the
// quad the outline reaches into is drawn, whatever the size and where it falls on the pixel grid.
TEST_F(GlRenderer, RoundPanelsDrawEveryPixelTheirOutlineReaches) {
    auto contains = [](const Rect& r, float x, float y) { return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax(); };
    addCamera(kLayerWorld, {0, 0, 0, 1});
    struct Case {
        Rect rect;
        float radius;
    };
    for (const Case& c : {Case{{20.5f, 10.25f, 100, 100}, 50}, Case{{7.7f, 20.1f, 140, 37}, 18.5f}, Case{{40, 30, 60, 40}, 12},
                          Case{{3.3f, 3.6f, 150, 110}, 80}}) {
        SCOPED_TRACE(std::to_string(c.rect.width) + " x " + std::to_string(c.rect.height));
        snapshot.ui.clear();
        UiDraw round;
        round.rect = c.rect;
        round.cornerRadius = c.radius;
        round.color = {1, 1, 1, 1};
        snapshot.ui.push_back(round);
        render();
        const float hw = c.rect.width / 2, hh = c.rect.height / 2, r = std::min(c.radius, std::min(hw, hh));
        int missing = 0, drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The panel shader's distance to the rounded outline at the pixel's centre.
                const float px = std::fabs(float(x) + 0.5f - (c.rect.x + hw)) - hw + r;
                const float py = std::fabs(float(y) + 0.5f - (c.rect.y + hh)) - hh + r;
                const float d = std::hypot(std::max(px, 0.f), std::max(py, 0.f)) + std::min(std::max(px, py), 0.f) - r;
                const bool lit = pixel(x, y).g > 0;
                const bool inQuad = contains(c.rect, float(x) + 0.5f, float(y) + 0.5f);
                drawn += lit;
                missing += d < 0.45f && inQuad && !lit;
            }
        EXPECT_EQ(missing, 0);
        EXPECT_GT(drawn, 0);
        // And what the corners leave empty is not shaded: a circle's quad loses a seventh.
        if (c.rect.width == c.rect.height && c.radius * 2 >= c.rect.width) {
            std::vector<gl::DrawFragments> draws;
            ASSERT_TRUE(renderer.countFragments(snapshot, assets, draws));
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_LT(double(draws[0].passed), 0.88 * double(c.rect.width * c.rect.height));
        }
    }
}

// An icon's quad stops a little past where its shape reaches: nothing it draws comes near the
// cut edges (a shape cut short would colour the pixels along them), at any size, on or off the
// pixel grid, in a box that is not square, and the quads shade far less than the boxes would.
TEST_F(GlRenderer, IconQuadsStopPastTheirShapesAndCutNothingOff) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    double boxes = 0, quads = 0;
    for (const Rect& box : {Rect{50, 30, 60, 60}, Rect{70.3f, 50.6f, 20, 20}, Rect{40.5f, 20.25f, 83, 60}, Rect{30, 10, 100, 100}}) {
        for (int icon = int(UiIcon::None) + 1; icon < int(UiIcon::Count); ++icon) {
            SCOPED_TRACE("icon " + std::to_string(icon) + " in " + std::to_string(box.width) + " x " + std::to_string(box.height));
            snapshot.ui.clear();
            UiDraw item;
            item.rect = box;
            item.icon = UiIcon(icon);
            snapshot.ui.push_back(item);
            gl::UiBatcher batcher;
            batcher.build(snapshot, nullptr);
            ASSERT_FALSE(batcher.vertices().empty());
            boxes += double(box.width) * box.height;
            quads += batcher.shadedArea();
            render();
            // Only the edges the cut moved in; the box's own edges are the icon's business.
            const CutScan scan = scanNearCut(box, quadSpan(batcher), [](Rgba p) { return p.g != 0; });
            EXPECT_GT(scan.lit, 0);
            EXPECT_EQ(scan.nearCut, 0);
        }
    }
    EXPECT_LT(quads, 0.6 * boxes);
}

// A glyph's quad keeps of its cell's padding what its outline and edge need: nothing it draws
// comes near the cut edges, outlined or not, small or large, and large text shades less than its cells.
TEST_F(GlRenderer, GlyphQuadsKeepOnlyThePaddingTheirOutlineNeeds) {
    FontAtlas font;
    if (!font.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true))) GTEST_SKIP() << font.error();
    renderer.setFont(&font);
    addCamera(kLayerWorld, {0, 0, 0, 1});
    for (const char* glyph : {"W", "g", "@", "j", "Q", "."})
        for (float size : {12.0f, 22.0f, 64.0f})
            for (float outline : {0.0f, 3.0f}) {
                SCOPED_TRACE(std::string(glyph) + " at " + std::to_string(size) + " outline " + std::to_string(outline));
                snapshot.ui.clear();
                snapshot.textPool = glyph;
                UiDraw t;
                t.kind = UiDraw::Kind::Text;
                t.rect = {10.3f, 10.6f, 140, 100};
                t.textLength = 1;
                t.fontSize = size;
                t.outlineWidth = outline;
                t.outline = {1, 0, 0, 1};
                snapshot.ui.push_back(t);
                std::vector<GlyphQuad> cells;
                font.layout(glyph, t, cells);
                gl::UiBatcher batcher;
                batcher.build(snapshot, &font);
                ASSERT_EQ(cells.size(), 1u);
                ASSERT_EQ(batcher.vertices().size(), 4u);
                const Rect& cell = cells[0].screen;
                // Small text's padding is a pixel or two: the outline and the edge keep all of it.
                if (size >= 64) EXPECT_LT(batcher.shadedArea(), 0.85 * double(cell.width) * cell.height);
                else EXPECT_LE(batcher.shadedArea(), double(cell.width) * cell.height + 0.5);
                render();
                const CutScan scan = scanNearCut(cell, quadSpan(batcher), [](Rgba p) { return p.r != 0 || p.g != 0; });
                EXPECT_GT(scan.lit, 0);
                EXPECT_EQ(scan.nearCut, 0);
            }
}

TEST_F(GlRenderer, PanelFillAndClipLimitWhatIsDrawn) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    UiDraw bar;
    bar.rect = {20, 20, 100, 20};
    bar.fill = 0.5f;
    snapshot.ui.push_back(bar);
    UiDraw clipped;
    clipped.rect = {20, 60, 100, 20};
    clipped.clip = {20, 60, 30, 20};
    snapshot.ui.push_back(clipped);
    render();
    EXPECT_EQ(pixel(30, 30).g, 255);
    EXPECT_EQ(pixel(75, 30).g, 0);
    EXPECT_EQ(pixel(45, 70).g, 255);
    EXPECT_EQ(pixel(55, 70).g, 0);
}

TEST_F(GlRenderer, BandsOverAFullScreenPanelLookAndPickAsTheStackedBandsDo) {
    addCamera(kLayerWorld, {0, 0, 0, 1});
    auto build = [&](float baseWidth) {
        snapshot.ui.clear();
        UiDraw base;
        base.rect = {0, 0, baseWidth, float(kHeight)};
        base.color = {0.12f, 0.33f, 0.41f, 1};
        base.pick = 3;
        snapshot.ui.push_back(base);
        for (int i = 1; i <= 12; ++i) {
            UiDraw band;
            band.rect = {0, float(kHeight - 9 * i), float(kWidth), float(9 * i)};
            band.color = {0.02f, 0.08f, 0.2f, 0.05f + 0.01f * float(i)};
            snapshot.ui.push_back(band);
        }
        UiDraw half;  // covers more than half: the pick pass gives it its pixels
        half.rect = {0, 20, 60, 30};
        half.color = {0.9f, 0.5f, 0.1f, 0.6f};
        half.pick = 5;
        snapshot.ui.push_back(half);
    };
    // One pixel short of the screen, the panel hides nothing and every band blends over it.
    build(float(kWidth - 1));
    render();
    const std::vector<uint8_t> stacked = pixels;
    renderPick();
    const std::vector<uint32_t> stackedIds = ids;
    build(float(kWidth));
    render();
    renderPick();
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth - 1; ++x) {
            const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(pixels[i + k]) - int(stacked[i + k])));
            EXPECT_EQ(ids[size_t(y) * kWidth + size_t(x)], stackedIds[size_t(y) * kWidth + size_t(x)]) << x << "," << y;
        }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(id(30, 35), 5u);
    EXPECT_EQ(id(100, 35), 3u);
}

TEST_F(GlRenderer, TextDrawsInsideItsRectWithItsOutlineAndClip) {
    FontAtlas font;
    if (!font.load(FontAtlas::findSystemFont(false), FontAtlas::findSystemFont(true))) GTEST_SKIP() << font.error();
    renderer.setFont(&font);
    addCamera(kLayerWorld, {0, 0, 0, 1});
    struct Case {
        const char* name;
        float outline;
        Rect clip;
        int visibleRight;  // no text pixel at or right of this x
    };
    for (const Case& c : {Case{"plain", 0, {}, 140}, Case{"outlined", 2, {}, 143}, Case{"clipped", 0, {20, 0, 50, 120}, 70}}) {
        SCOPED_TRACE(c.name);
        snapshot.ui.clear();
        snapshot.textPool = "Hello reef";
        UiDraw t;
        t.kind = UiDraw::Kind::Text;
        t.rect = {20, 40, 120, 40};
        t.textLength = uint32_t(snapshot.textPool.size());
        t.fontSize = 22;
        t.color = {0, 1, 0, 1};
        t.outline = {1, 0, 0, 1};
        t.outlineWidth = c.outline;
        t.clip = c.clip;
        snapshot.ui.push_back(t);
        render();
        long inside = 0, outside = 0, outlined = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba p = pixel(x, y);
                if (p.r == 0 && p.g == 0) continue;
                const bool in = x >= 17 && x < c.visibleRight && y >= 37 && y < 83;
                (in ? inside : outside)++;
                outlined += p.r > 128 && p.g < 64;
            }
        EXPECT_GT(inside, 150);
        EXPECT_EQ(outside, 0);
        if (c.outline > 0) EXPECT_GT(outlined, 100);
        else EXPECT_EQ(outlined, 0);
    }
}

TEST_F(GlRenderer, BadDataIsSkippedWithOneLogLine) {
    Log log;
    renderer.setLog(&log);
    MeshData broken = quadData();
    broken.name = "broken quad";
    broken.indices = {0, 1, 7};
    const MeshId brokenMesh = assets.addMesh(broken);
    const MaterialId red = flat("red", {1, 0, 0, 1});
    addCamera(kLayerWorld);
    CameraView& orphan = addCamera(kLayerWorld);
    orphan.target = 99;  // no such render target
    addQuad(red, {0, 0, 5});
    addQuad(red, {-2, 0, 5}).mesh = brokenMesh;
    addQuad(red, {2, 0, 5}).mesh = 12345;       // unknown mesh
    addQuad(4321, {0, 1.5f, 5}, 0.3f);           // unknown material draws plain white
    UiDraw text;
    text.kind = UiDraw::Kind::Text;
    text.rect = {0, 0, 50, 20};
    text.textOffset = 10;
    text.textLength = 5;                          // past the end of an empty pool
    snapshot.ui.push_back(text);
    for (int i = 0; i < 3; ++i) render();
    EXPECT_EQ(pixel(kCx, kCy).r, 255);
    EXPECT_EQ(log.count("Mesh 'broken quad' has an index past its vertices; it is not drawn"), 1);
    EXPECT_EQ(log.count("GL renderer: render target 99 is not in the render assets; nothing drawn into it"), 1);
}

TEST(GlViewMath, SphereAgainstTheFrustum) {
    CameraView cam;
    cam.fieldOfView = 60;
    cam.nearPlane = 0.5f;
    cam.farPlane = 100;
    const gl::ViewFrustum f = gl::makeViewFrustum(cam, 1.0f);
    struct Case {
        Vec3 center;
        float radius;
        bool inside;
    };
    const float edge = 10 * std::tan(30 * kDeg2Rad);  // the side plane's x at z = 10
    for (const Case& c : {Case{{0, 0, 10}, 1, true}, Case{{0, 0, -3}, 1, false}, Case{{0, 0, -3}, 4, true},
                          Case{{0, 0, 102}, 1, false}, Case{{0, 0, 100.5f}, 1, true}, Case{{edge + 1.5f, 0, 10}, 1, false},
                          Case{{edge + 0.5f, 0, 10}, 1, true}, Case{{0, -edge - 1.5f, 10}, 1, false}}) {
        EXPECT_EQ(f.intersectsSphere(c.center, c.radius), c.inside)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
    }
    // A camera turned right by 90 degrees sees +x ahead.
    cam.pose.rotation = angleAxis(90, Vec3::up());
    const gl::ViewFrustum turned = gl::makeViewFrustum(cam, 1.0f);
    EXPECT_TRUE(turned.intersectsSphere({10, 0, 0}, 1));
    EXPECT_FALSE(turned.intersectsSphere({0, 0, 10}, 1));
}

}  // namespace
}  // namespace rh::gltest
