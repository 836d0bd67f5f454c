#pragma once
// Builds meshes from simple solids at scene build: boxes, ellipsoids, bodies lofted along a
// straight spine, tubes along a path, fins, height fields and planes, and other meshes merged in
// under a transform. Every solid takes the builder's current colour and motion weight; a paint
// pass over a solid's range then shapes colours, motion and positions per vertex.
//
// Triangles wind counter-clockwise seen from outside. The frame is left-handed, so a triangle's
// outward normal is cross(c - a, b - a); each solid orients its triangles by that rule from a
// hint of where outside is, so callers never think about winding.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_types.h"

namespace rh::procedural {

// A part of the builder's mesh: what one solid (or several, from a mark) added.
struct MeshRange {
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct MeshMark {
    uint32_t vertex = 0, index = 0;
};

// One cross-section of a lofted body, at `z` along the spine. The profile is stretched to
// halfWidth (x) by halfHeight (y) and lifted by yOffset.
struct LoftStation {
    float z = 0;
    float halfWidth = 0;
    float halfHeight = 0;
    float yOffset = 0;
};

struct Aabb {
    Vec3 min, max;
    Vec3 size() const { return max - min; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

// The unit circle in `segments` points, counter-clockwise in (x, y) from +x.
std::vector<Vec2> ellipseProfile(int segments);
// A rounder-cornered square for exponent > 2, a pinched diamond for exponent < 2.
std::vector<Vec2> superellipseProfile(int segments, float exponent);

// Axis-aligned bounds of a mesh's positions; zero-sized for an empty mesh.
Aabb meshBounds(const MeshData& mesh);
// Sets the mesh's bounding sphere: the centre of its box and the farthest vertex's distance from
// it. An empty mesh keeps none.
void fitBounds(MeshData& mesh);

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    // State every solid added from now on takes.
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void setMotion(float weight) { motion_ = weight; }
    float motion() const { return motion_; }

    uint32_t vertexCount() const { return static_cast<uint32_t>(vertices_.size()); }
    uint32_t indexCount() const { return static_cast<uint32_t>(indices_.size()); }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    std::vector<MeshVertex>& vertices() { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    MeshMark mark() const { return {vertexCount(), indexCount()}; }
    MeshRange since(MeshMark m) const;
    MeshRange all() const { return since({}); }

    // Raw building blocks. addTriangleFacing winds the triangle so its face looks along
    // `outward` (a hint; any vector on the outer side will do).
    uint32_t addVertex(Vec3 position, Vec3 normal);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void addTriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);

    // A flat quad with its own four vertices, facing `outward`.
    MeshRange quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
    MeshRange box(Vec3 center, Vec3 size);
    MeshRange ellipsoid(Vec3 center, Vec3 radii, int segments = 16, int rings = 10);
    MeshRange sphere(Vec3 center, float radius, int segments = 16, int rings = 10) {
        return ellipsoid(center, {radius, radius, radius}, segments, rings);
    }
    // A body along +z through the stations (in increasing z), closed at both ends with a point
    // on the spine. Smooth normals.
    MeshRange loft(std::span<const LoftStation> stations, std::span<const Vec2> profile,
                   bool capStart = true, bool capEnd = true);
    // A round tube through `path` with one radius per point, optionally closed with flat caps.
    MeshRange tube(std::span<const Vec3> path, std::span<const float> radii, int segments,
                   bool caps = true);
    MeshRange cylinder(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, int segments,
                       bool caps = true);
    // A triangle pushed out to `thickness` (half each side), flat-shaded: fins, spikes, tails.
    MeshRange fin(Vec3 a, Vec3 b, Vec3 c, float thickness);
    // A grid over x in [origin.x, origin.x + size.x] and z likewise, at y = height(x, z), facing
    // up. Smooth normals.
    MeshRange heightField(Vec2 origin, Vec2 size, int cellsX, int cellsZ,
                          const std::function<float(float x, float z)>& height);
    // A flat grid at `center`, spanning size.x by size.y in x and z, facing up.
    MeshRange plane(Vec3 center, Vec2 size, int cellsX = 1, int cellsZ = 1);

    // Another mesh merged in under `transform` (normals follow, mirrors keep their winding);
    // colours and motion weights are kept as the mesh has them.
    MeshRange append(const MeshData& mesh, const Mat4& transform);
    MeshRange append(const MeshBuilder& other, const Mat4& transform);

    // Per-vertex pass over a range: colours, motion weights, positions.
    void paint(MeshRange range, const std::function<void(MeshVertex&)>& fn);
    // Moves a range (positions and normals), rewinding its triangles under a mirror.
    void transform(MeshRange range, const Mat4& m);
    // Area-weighted vertex normals from the range's triangles; a vertex no triangle of the range
    // touches with any area keeps an up normal.
    void smoothNormals(MeshRange range);

    Aabb bounds() const;
    // The finished mesh, with its bounding sphere; the builder is left empty.
    MeshData build();

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Color color_{1, 1, 1, 1};
    float motion_ = 0;
};

}  // namespace rh::procedural
