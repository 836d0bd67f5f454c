#pragma once
// Plain render data shared by the scene side and every render device: ids, matrices, meshes,
// materials and the layers cameras cull by. Nothing here knows GL.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/color.h"

namespace rh {

// Ids are interned once by the render assets and never reused within a run; 0 names nothing.
using MeshId = uint32_t;
using MaterialId = uint32_t;
using TextureId = uint32_t;

// Render layers: a renderer sits on one layer, a camera draws the layers in its culling mask.
enum RenderLayer : uint32_t {
    kLayerWorld = 1u << 0,    // the underwater scene
    kLayerWeapon = 1u << 1,   // the held gun, drawn by the weapon camera over the world
    kLayerPreview = 1u << 2,  // the objective dialog's preview models, drawn into a texture
    kLayerEffects = 1u << 3,  // bubbles, light shafts and other transparent dressing
    kLayerAll = 0xffffffffu,
};

// Column-major 4x4 matrix, as GL takes it: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Scale, then rotation, then translation, like transformPoint(pose, p).
    static Mat4 fromPose(const Pose& pose);
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 transformPoint(const Mat4& m, Vec3 p);

// One vertex of a procedural mesh. `motion` weights the vertex shader's swimming: 0 holds still
// (a fish's head), 1 moves the most (the tail tip, a ray's wing tip, a kelp frond's top).
struct MeshVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Color color{1, 1, 1, 1};
    Vec2 uv;
    float motion = 0;
};

struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    // Bounding sphere in mesh space, for culling; computed by the assets when left at 0.
    Vec3 boundsCenter;
    float boundsRadius = 0;
    // A cheaper mesh of the same thing (registered first), drawn in its place wherever this
    // one's bounds would stand less than `coarserBelow` pixels tall on the screen: detail a
    // view cannot show still costs every triangle on a software rasteriser.
    MeshId coarser = 0;
    float coarserBelow = 0;
};

// How the vertex shader moves a swimming body. Phase comes per draw, so a school does not move
// in lockstep.
enum class SwimMode : uint8_t {
    None,
    Tail,      // side-to-side sway growing toward the tail (sharks, tuna, wrasse …)
    Undulate,  // a travelling wave along the whole body (eels)
    Flap,      // wings up and down, growing toward the tips (rays)
    Sway,      // slow bending in the current, growing with height (kelp)
};

struct SwimMotion {
    SwimMode mode = SwimMode::None;
    float amplitude = 0;   // scene units at motion 1
    float frequency = 0;   // cycles per second
    float wavelength = 1;  // scene units per wave along the body (Undulate, Tail)
};

struct MaterialData {
    std::string name;
    Color baseColor{1, 1, 1, 1};
    Color emissive{0, 0, 0, 0};
    bool vertexColors = false;  // multiply the base colour by the vertex colours
    bool transparent = false;   // blended, drawn back to front after the opaque draws
    bool additive = false;      // transparent and added (light shafts, glints)
    bool unlit = false;         // ignores the sun and the ambient light
    bool doubleSided = false;
    bool fogged = true;         // false for the weapon and preview models
    bool caustics = false;      // receives the moving light pattern of the surface
    SwimMotion swim;
};

}  // namespace rh
