/*
 * Solids append to one shared pair of vertex and index arrays: each takes a mark, adds vertices,
 * adds triangles wound by an outward hint, and returns the range since the mark. Colour and motion
 * are copied into a vertex as it is added, so they must be set beforehand. Lofts, tubes and height
 * fields replace their first normals through smoothNormals, while the flat solids and the
 * ellipsoid keep the ones they were given. Ranges are plain offsets that hold while the arrays
 * grow, and build() ends their use by moving the arrays out.
 */
#include "platform/render/procedural/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace rh::procedural {

namespace {

// The result is not unit length: it is twice the triangle's area long, which smoothNormals relies
// on for its weighting. For a at the origin, b at +x and c at +z it points to +y.
Vec3 outwardNormal(Vec3 a, Vec3 b, Vec3 c) { return cross(c - a, b - a); }

// Any unit vector at right angles to `d`.
Vec3 perpendicular(Vec3 d) {
    // Expects a unit vector. Near vertical, the cross product with the y axis would shrink towards
    // zero, so x is used instead.
    const Vec3 trial = std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return normalized(cross(d, trial));
}

struct Mat3 {
    float m[3][3];  // [row][column]
};

Mat3 upper(const Mat4& t) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = t.at(i, j);
    return r;
}

float determinant(const Mat3& a) {
    return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
           a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
           a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

// The cofactor matrix is the inverse transpose times the determinant: it carries normals
// through any invertible transform, non-uniform scale included.
Mat3 cofactor(const Mat3& a) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the next two rows and columns cyclically builds the cofactor's sign in. For i
            // = 0, j = 1 it gives m[1][2] * m[2][0] - m[1][0] * m[2][2], with no separate minus.
            const int r0 = (i + 1) % 3, r1 = (i + 2) % 3, c0 = (j + 1) % 3, c1 = (j + 2) % 3;
            c.m[i][j] = a.m[r0][c0] * a.m[r1][c1] - a.m[r0][c1] * a.m[r1][c0];
        }
    return c;
}

Vec3 apply(const Mat3& a, Vec3 v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
            a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// The fallback is returned as it is, so it should already be a unit vector. A NaN length fails the
// comparison and takes the fallback too.
Vec3 unitOr(Vec3 v, Vec3 fallback) {
    const float len = length(v);
    return len > 1e-12f ? v / len : fallback;
}

}  // namespace

std::vector<Vec2> ellipseProfile(int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The last point stops one step short of the full turn, so the first is not repeated; loft
        // closes the outline by wrapping its index.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

std::vector<Vec2> superellipseProfile(int segments, float exponent) {
    std::vector<Vec2> out = ellipseProfile(segments);
    // Exponent 2 gives a power of 1 and leaves the circle alone. Exponent 4 gives 0.5, which moves
    // the 45 degree point from about 0.71 to 0.84 on both axes. The floor of 0.1 keeps the
    // division finite.
    const float e = 2 / std::max(exponent, 0.1f);
    for (Vec2& p : out) {
        // The power is taken of the magnitude, since a negative base with a fractional power is
        // NaN; the sign then puts the point back in its quadrant.
        p.x = std::copysign(std::pow(std::fabs(p.x), e), p.x);
        p.y = std::copysign(std::pow(std::fabs(p.y), e), p.y);
    }
    return out;
}

Aabb meshBounds(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Aabb b{mesh.vertices[0].position, mesh.vertices[0].position};
    for (const MeshVertex& v : mesh.vertices) {
        b.min = min(b.min, v.position);
        b.max = max(b.max, v.position);
    }
    return b;
}

void fitBounds(MeshData& mesh) {
    if (mesh.vertices.empty()) return;
    // The centre has to be stored before the loop below, which measures distances from it.
    mesh.boundsCenter = meshBounds(mesh).center();
    float r = 0;
    for (const MeshVertex& v : mesh.vertices)
        r = std::max(r, distance(v.position, mesh.boundsCenter));
    mesh.boundsRadius = r;
}

MeshBuilder::MeshBuilder(std::string name) : name_(std::move(name)) {}

MeshRange MeshBuilder::since(MeshMark m) const {
    // The mark must come from this builder and predate no build(): the subtraction is unsigned and
    // would wrap if the arrays had become shorter than the mark.
    return {m.vertex, vertexCount() - m.vertex, m.index, indexCount() - m.index};
}

uint32_t MeshBuilder::addVertex(Vec3 position, Vec3 normal) {
    MeshVertex v;
    v.position = position;
    // A normal too short to normalise becomes straight up.
    v.normal = unitOr(normal, {0, 1, 0});
    v.color = color_;
    v.motion = motion_;
    vertices_.push_back(v);
    return vertexCount() - 1;
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// All three vertices must already be added, because the test reads their positions. Swapping the
// last two reverses the face; when the dot product is zero, as for a triangle without area, the
// given order stays.
void MeshBuilder::addTriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 n = outwardNormal(vertices_[a].position, vertices_[b].position,
                                 vertices_[c].position);
    if (dot(n, outward) < 0)
        addTriangle(a, c, b);
    else
        addTriangle(a, b, c);
}

MeshRange MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    const MeshMark m = mark();
    const Vec3 n = normalized(outward);
    const uint32_t ia = addVertex(a, n), ib = addVertex(b, n), ic = addVertex(c, n),
                   id = addVertex(d, n);
    // The two triangles share the a-c diagonal, so the corners must be given in order around the
    // edge, in either direction.
    addTriangleFacing(ia, ib, ic, n);
    addTriangleFacing(ia, ic, id, n);
    return since(m);
}

MeshRange MeshBuilder::box(Vec3 center, Vec3 size) {
    const MeshMark m = mark();
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        // The next two axes in cyclic order span the face: for x they are y and z. Since quad
        // never shares vertices, a box has 24 of them and 36 indices, and its edges stay hard.
        const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        const float hn = dot(h, n), hu = dot(h, u), hv = dot(h, v);
        for (float side : {1.0f, -1.0f}) {
            const Vec3 c = center + n * (hn * side);
            quad(c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv,
                 c - u * hu + v * hv, n * side);
        }
    }
    return since(m);
}

MeshRange MeshBuilder::ellipsoid(Vec3 center, Vec3 radii, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const MeshMark m = mark();
    // An ellipsoid's normal follows the unit direction divided by the radii, not multiplied. With
    // radii (2, 1, 1), the direction (0.71, 0.71, 0) gives (0.35, 0.71, 0), leaning to the flatter
    // side. The floor avoids dividing by a zero radius.
    auto normalAt = [&](Vec3 unit) {
        return Vec3{unit.x / std::max(radii.x, 1e-6f), unit.y / std::max(radii.y, 1e-6f),
                    unit.z / std::max(radii.z, 1e-6f)};
    };
    // Vertices are laid out as the top pole, rings - 1 rings of `segments` each, then the bottom
    // pole: 2 + 9 * 16 = 146 with the default counts.
    const uint32_t top = addVertex(center + Vec3{0, radii.y, 0}, {0, 1, 0});
    for (int r = 1; r < rings; ++r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            addVertex(center + scale(unit, radii), normalAt(unit));
        }
    }
    const uint32_t bottom = addVertex(center - Vec3{0, radii.y, 0}, {0, -1, 0});
    // Valid for r from 1 to rings - 1. The modulo joins the last segment to the first vertex of
    // the ring, so there is no seam.
    auto ring = [&](int r, int s) {
        return top + 1 + static_cast<uint32_t>((r - 1) * segments + (s % segments));
    };
    auto facing = [&](uint32_t a, uint32_t b, uint32_t c) {
        // The solid is convex around its centre, so the direction from there to the triangle's
        // middle is a sound outward hint.
        const Vec3 mid = (vertices_[a].position + vertices_[b].position + vertices_[c].position) *
                         (1.0f / 3.0f);
        addTriangleFacing(a, b, c, mid - center);
    };
    for (int s = 0; s < segments; ++s) {
        facing(top, ring(1, s), ring(1, s + 1));
        facing(bottom, ring(rings - 1, s + 1), ring(rings - 1, s));
        for (int r = 1; r + 1 < rings; ++r) {
            facing(ring(r, s), ring(r + 1, s), ring(r + 1, s + 1));
            facing(ring(r, s), ring(r + 1, s + 1), ring(r, s + 1));
        }
    }
    return since(m);
}

MeshRange MeshBuilder::loft(std::span<const LoftStation> stations, std::span<const Vec2> profile,
                            bool capStart, bool capEnd) {
    const MeshMark m = mark();
    // Too little input adds nothing and returns an empty range, which paint, transform and
    // smoothNormals accept.
    if (stations.size() < 2 || profile.size() < 3) return since(m);
    const uint32_t n = static_cast<uint32_t>(profile.size());
    const uint32_t first = vertexCount();
    // These normals are placeholders, as smoothNormals replaces them at the end. The order of
    // stations, then profile points, is what at() depends on.
    for (const LoftStation& st : stations)
        for (const Vec2& p : profile)
            addVertex({p.x * st.halfWidth, p.y * st.halfHeight + st.yOffset, st.z},
                      {p.x, p.y, 0});
    auto at = [&](size_t station, uint32_t k) {
        return first + static_cast<uint32_t>(station) * n + (k % n);
    };
    auto spine = [&](size_t i) { return Vec3{0, stations[i].yOffset, stations[i].z}; };
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        const Vec3 axis = (spine(i) + spine(i + 1)) * 0.5f;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            const Vec3 mid = (vertices_[a].position + vertices_[b].position +
                              vertices_[c].position + vertices_[d].position) * 0.25f;
            // The hint runs sideways from the middle of the spine segment to the middle of the
            // side face. It assumes a profile that surrounds its own origin.
            Vec3 out = mid - axis;
            out.z = 0;
            addTriangleFacing(a, b, c, out);
            addTriangleFacing(a, c, d, out);
        }
    }
    if (capStart) {
        // The cap reuses the end ring's vertices and is added before smoothing, so the shading
        // rounds over the rim instead of showing a hard edge as a tube's caps do.
        const uint32_t tip = addVertex(spine(0), {0, 0, -1});
        for (uint32_t k = 0; k < n; ++k) addTriangleFacing(tip, at(0, k), at(0, k + 1), {0, 0, -1});
    }
    if (capEnd) {
        const size_t last = stations.size() - 1;
        const uint32_t tip = addVertex(spine(last), {0, 0, 1});
        for (uint32_t k = 0; k < n; ++k)
            addTriangleFacing(tip, at(last, k), at(last, k + 1), {0, 0, 1});
    }
    const MeshRange r = since(m);
    smoothNormals(r);
    return r;
}

MeshRange MeshBuilder::tube(std::span<const Vec3> path, std::span<const float> radii,
                            int segments, bool caps) {
    const MeshMark m = mark();
    // Surplus radii are ignored, but too few would be read past their end, so the tube is left
    // out.
    if (path.size() < 2 || radii.size() < path.size()) return since(m);
    segments = std::max(segments, 3);
    const uint32_t n = static_cast<uint32_t>(segments);
    const uint32_t first = vertexCount();

    // Parallel-transported frames, so the rings never twist along a bending path.
    Vec3 tangent = unitOr(path[1] - path[0], {0, 1, 0});
    Vec3 side = perpendicular(tangent);
    std::vector<Vec3> tangents(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        Vec3 t;
        if (i == 0)
            t = path[1] - path[0];
        else if (i + 1 == path.size())
            t = path[i] - path[i - 1];
        else
            t = path[i + 1] - path[i - 1];
        // Inner points take the direction between their two neighbours: for (0,0,0), (1,0,0),
        // (1,1,0) the middle ring faces along (1, 1, 0), halfway through the corner. Coinciding
        // points have no direction and keep the previous one.
        t = unitOr(t, tangent);
        // Removing the part of the last side that runs along the new tangent turns the frame as
        // little as possible. If nothing is left, a fresh perpendicular is picked.
        side = unitOr(side - t * dot(side, t), perpendicular(t));
        tangent = t;
        tangents[i] = t;
        const Vec3 up = cross(t, side);
        for (uint32_t k = 0; k < n; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
            const Vec3 dir = side * std::cos(a) + up * std::sin(a);
            addVertex(path[i] + dir * radii[i], dir);
        }
    }
    auto at = [&](size_t ring, uint32_t k) {
        return first + static_cast<uint32_t>(ring) * n + (k % n);
    };
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 axis = (path[i] + path[i + 1]) * 0.5f;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            const Vec3 mid = (vertices_[a].position + vertices_[c].position) * 0.5f;
            addTriangleFacing(a, b, c, mid - axis);
            addTriangleFacing(a, c, d, mid - axis);
        }
    }
    // Smoothing has to come before the caps. Their triangles would otherwise be part of the range
    // being smoothed, and their flat normals would be lost.
    smoothNormals(since(m));
    if (caps) {
        for (size_t end : {size_t{0}, path.size() - 1}) {
            const Vec3 out = end == 0 ? -tangents[0] : tangents[end];
            const uint32_t center = addVertex(path[end], out);
            const uint32_t rim = vertexCount();
            // The rim is duplicated so that the cap and the wall can have different normals at the
            // same place. addVertex takes the position by value, so growth of the array during the
            // call does no harm.
            for (uint32_t k = 0; k < n; ++k) addVertex(vertices_[at(end, k)].position, out);
            for (uint32_t k = 0; k < n; ++k)
                addTriangleFacing(center, rim + k, rim + (k + 1) % n, out);
        }
    }
    return since(m);
}

MeshRange MeshBuilder::cylinder(Vec3 from, Vec3 to, float radiusFrom, float radiusTo,
                                int segments, bool caps) {
    // A radius of zero at one end makes a cone.
    const Vec3 path[2] = {from, to};
    const float radii[2] = {radiusFrom, radiusTo};
    return tube(path, radii, segments, caps);
}

MeshRange MeshBuilder::fin(Vec3 a, Vec3 b, Vec3 c, float thickness) {
    const MeshMark m = mark();
    // Corners in one line have no normal, so +x stands in.
    const Vec3 n = unitOr(outwardNormal(a, b, c), {1, 0, 0});
    const Vec3 off = n * (thickness * 0.5f);
    const Vec3 centroid = (a + b + c) * (1.0f / 3.0f);
    for (float side : {1.0f, -1.0f}) {
        const Vec3 o = off * side;
        const uint32_t ia = addVertex(a + o, n * side), ib = addVertex(b + o, n * side),
                       ic = addVertex(c + o, n * side);
        addTriangleFacing(ia, ib, ic, n * side);
    }
    const Vec3 corners[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        const Vec3 p = corners[e], q = corners[(e + 1) % 3];
        const Vec3 edge = q - p;
        // Taking out the parts along the edge and along the face normal leaves the in-plane
        // direction away from the centre. For corners (0,0,0), (3,0,0), (0,3,0) the first edge
        // gives (0.5, -1, 0), then (0, -1, 0).
        Vec3 out = projectOnPlane((p + q) * 0.5f - centroid, unitOr(edge, n));
        out = projectOnPlane(out, n);
        // An edge shorter than about a millionth of a unit has no usable side wall.
        if (sqrLength(edge) < 1e-12f) continue;
        quad(p + off, q + off, q - off, p - off, out);
    }
    return since(m);
}

MeshRange MeshBuilder::heightField(Vec2 origin, Vec2 size, int cellsX, int cellsZ,
                                   const std::function<float(float, float)>& height) {
    const MeshMark m = mark();
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    const uint32_t first = vertexCount();
    // A row has one more vertex than it has cells. The y parts of origin and size run along z.
    const uint32_t row = static_cast<uint32_t>(cellsX + 1);
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const float x = origin.x + size.x * static_cast<float>(i) / static_cast<float>(cellsX);
            const float z = origin.y + size.y * static_cast<float>(j) / static_cast<float>(cellsZ);
            // An empty function gives a flat grid at height 0.
            addVertex({x, height ? height(x, z) : 0.0f, z}, {0, 1, 0});
        }
    for (uint32_t j = 0; j < static_cast<uint32_t>(cellsZ); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(cellsX); ++i) {
            // With two cells across, a row is 3 vertices, so cell (1, 1) uses 4, 5, 8 and 7
            // counted from `first`.
            const uint32_t a = first + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            addTriangleFacing(a, b, c, {0, 1, 0});
            addTriangleFacing(a, c, d, {0, 1, 0});
        }
    const MeshRange r = since(m);
    smoothNormals(r);
    return r;
}

MeshRange MeshBuilder::plane(Vec3 center, Vec2 size, int cellsX, int cellsZ) {
    const MeshRange r = heightField({center.x - size.x * 0.5f, center.z - size.y * 0.5f}, size,
                                    cellsX, cellsZ, [y = center.y](float, float) { return y; });
    // The exact up normal replaces whatever rounding the smoothing left.
    for (uint32_t i = r.firstVertex; i < r.firstVertex + r.vertexCount; ++i)
        vertices_[i].normal = {0, 1, 0};
    return r;
}

MeshRange MeshBuilder::append(const MeshData& mesh, const Mat4& t) {
    const MeshMark m = mark();
    const uint32_t base = vertexCount();
    for (const MeshVertex& v : mesh.vertices) vertices_.push_back(v);
    // The mesh's indices count from its own first vertex, so they are shifted past those already
    // here.
    for (uint32_t i : mesh.indices) indices_.push_back(base + i);
    const MeshRange r = since(m);
    transform(r, t);
    return r;
}

MeshRange MeshBuilder::append(const MeshBuilder& other, const Mat4& t) {
    // Working from a copy also lets a builder be appended to itself; otherwise the arrays would
    // grow while being read.
    MeshData copy;
    copy.vertices = other.vertices_;
    copy.indices = other.indices_;
    return append(copy, t);
}

void MeshBuilder::paint(MeshRange range, const std::function<void(MeshVertex&)>& fn) {
    // The callback gets a reference into the array, so it must not add vertices to this builder.
    // Normals do not follow moved positions; call smoothNormals afterwards if they should.
    for (uint32_t i = range.firstVertex; i < range.firstVertex + range.vertexCount; ++i)
        fn(vertices_[i]);
}

void MeshBuilder::transform(MeshRange range, const Mat4& m) {
    const Mat3 linear = upper(m);
    const float det = determinant(linear);
    const Mat3 normals = cofactor(linear);
    // Under a mirror the cofactor matrix also turns normals around, and this sign undoes it.
    // Mirroring x maps the normal (1, 0, 0) to itself through the cofactors, and the flip makes it
    // (-1, 0, 0).
    const float flip = det < 0 ? -1.0f : 1.0f;
    for (uint32_t i = range.firstVertex; i < range.firstVertex + range.vertexCount; ++i) {
        MeshVertex& v = vertices_[i];
        v.position = transformPoint(m, v.position);
        // A normal that a flattening transform reduces to nothing keeps its old value.
        v.normal = unitOr(apply(normals, v.normal) * flip, v.normal);
    }
    if (det < 0) {
        const uint32_t end = std::min(range.firstIndex + range.indexCount, indexCount());
        // Triangles are counted from firstIndex, so the range must begin on a triangle boundary; a
        // mirrored triangle needs two corners swapped to keep facing out.
        for (uint32_t i = range.firstIndex; i + 3 <= end; i += 3)
            std::swap(indices_[i + 1], indices_[i + 2]);
    }
}

void MeshBuilder::smoothNormals(MeshRange range) {
    const uint32_t lo = range.firstVertex, hi = range.firstVertex + range.vertexCount;
    std::vector<Vec3> sum(range.vertexCount, Vec3{});
    const uint32_t end = std::min(range.firstIndex + range.indexCount, indexCount());
    for (uint32_t i = range.firstIndex; i + 3 <= end; i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        const Vec3 n = outwardNormal(vertices_[a].position, vertices_[b].position,
                                     vertices_[c].position);
        // Adding unnormalised normals weights them by area: a triangle three times as large pulls
        // three times as hard. Vertices outside the range are left alone, and separate vertices at
        // the same position are not merged, so creases made that way survive.
        for (uint32_t v : {a, b, c})
            if (v >= lo && v < hi) sum[v - lo] += n;
    }
    for (uint32_t v = lo; v < hi; ++v) vertices_[v].normal = unitOr(sum[v - lo], {0, 1, 0});
}

Aabb MeshBuilder::bounds() const {
    if (vertices_.empty()) return {};
    Aabb b{vertices_[0].position, vertices_[0].position};
    for (const MeshVertex& v : vertices_) {
        b.min = min(b.min, v.position);
        b.max = max(b.max, v.position);
    }
    return b;
}

MeshData MeshBuilder::build() {
    MeshData out;
    // The name is copied, and colour and motion are not reset, so all three carry over to the next
    // mesh built here.
    out.name = name_;
    out.vertices = std::move(vertices_);
    out.indices = std::move(indices_);
    // A moved-from vector has no guaranteed contents; clearing makes the counts start from zero
    // again.
    vertices_.clear();
    indices_.clear();
    fitBounds(out);
    return out;
}

}  // namespace rh::procedural
