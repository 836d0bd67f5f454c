#pragma once
// A renderer on an offscreen context with a camera at the origin looking along +z, and helpers
// to put flat quads in front of it and read pixels back (x, y from the bottom-left).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl/gl_test_context.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/render/render_assets.h"

namespace rh::gltest {

struct Rgba {
    int r, g, b, a;
};

class GlRendererFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        if (!context.create(kWidth, kHeight)) GTEST_SKIP() << context.error();
        ASSERT_TRUE(renderer.init());
        renderer.setFramebufferSize(kWidth, kHeight);
        quadMesh = assets.addMesh(quadData());
        snapshot.screenWidth = kWidth;
        snapshot.screenHeight = kHeight;
    }

    // A 2 x 2 quad in the xy plane, facing a camera that looks along +z.
    static MeshData quadData() {
        MeshData m;
        m.name = "test quad";
        for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            MeshVertex v;
            v.position = {c.x, c.y, 0};
            v.normal = {0, 0, -1};
            m.vertices.push_back(v);
        }
        m.indices = {0, 1, 2, 0, 2, 3};
        return m;
    }

    // An unlit, unfogged colour, so a pixel reads back exactly.
    MaterialId flat(const char* name, Color c, bool transparent = false) {
        MaterialData m;
        m.name = name;
        m.baseColor = c;
        m.unlit = true;
        m.fogged = false;
        m.transparent = transparent;
        return assets.addMaterial(m);
    }

    CameraView& addCamera(uint32_t mask = kLayerAll, Color background = {0, 0, 1, 1}) {
        CameraView c;
        c.cullingMask = mask;
        c.background = background;
        c.fogged = false;
        c.fieldOfView = 60;
        snapshot.cameras.push_back(c);
        return snapshot.cameras.back();
    }

    DrawItem& addQuad(MaterialId material, Vec3 position, float halfSize = 1, uint32_t layer = kLayerWorld, PickId pick = 0) {
        DrawItem d;
        d.mesh = quadMesh;
        d.material = material;
        Pose p;
        p.position = position;
        p.scale = {halfSize, halfSize, 1};
        d.world = Mat4::fromPose(p);
        d.layer = layer;
        d.pick = pick;
        snapshot.draws.push_back(d);
        return snapshot.draws.back();
    }

    void render() {
        renderer.render(snapshot, assets);
        ASSERT_TRUE(renderer.readPixels(pixels, width, height));
    }
    Rgba pixel(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void renderPick() {
        renderer.requestPickPass();
        renderer.render(snapshot, assets);
        ASSERT_TRUE(renderer.readPickIds(ids, idWidth, idHeight));
    }
    uint32_t id(int x, int y) const { return ids[size_t(idHeight - 1 - y) * size_t(idWidth) + size_t(x)]; }
    long countId(uint32_t wanted) const {
        long n = 0;
        for (uint32_t v : ids) n += v == wanted;
        return n;
    }

    GlTestContext context;  // first: the renderer's GL objects go while it is still current
    gl::Renderer renderer;
    RenderAssets assets;
    RenderSnapshot snapshot;
    MeshId quadMesh = 0;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    std::vector<uint32_t> ids;
    int idWidth = 0, idHeight = 0;
};

}  // namespace rh::gltest
