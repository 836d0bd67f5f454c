#pragma once
// The render benchmark's scene, the one the peer engine and the limit program draw for the
// side-by-side figures: a rolling seabed, 40 rocks and coral, N swimming fish with tail motion,
// the held gun on the weapon camera, and a HUD of 10 labels (3 change every frame) and 12
// buttons. Placement follows the same formulas and random numbers, mirrored into our left-handed
// frame, so all three show the same picture. Plain render data: the caller renders it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/render/render_snapshot.h"

namespace rh::gl {

class BenchScene {
public:
    explicit BenchScene(int fishCount);

    // Registers the meshes and materials (call once per assets).
    void build(RenderAssets& assets);
    // The frame at simulated time `time` (the benchmark steps it by 1/60 s a frame) for a
    // screen of width x height pixels. Reuses the snapshot's storage.
    void frame(double time, int64_t frameIndex, int width, int height, RenderSnapshot& out) const;

    int fishCount() const { return int(fish_.size()); }
    // Triangles in the whole scene before culling.
    long sceneTriangles() const { return triangles_; }

private:
    struct Fish {
        double cx, cy, cz, radius, angular, phase, scale;
        Color color;
    };
    struct Rock {
        Mat4 world;
        Color color;
    };
    std::vector<Fish> fish_;
    std::vector<Rock> rocks_;
    MeshId seabedMesh_ = 0, rockMesh_ = 0, fishMesh_ = 0, gunMesh_ = 0;
    MaterialId sandMaterial_ = 0, rockMaterial_ = 0, fishMaterial_ = 0, gunMaterial_ = 0;
    long triangles_ = 0;
};

}  // namespace rh::gl
