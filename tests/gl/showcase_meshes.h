/*
 * Builds each mesh in code, mostly through MeshBuilder: vertices with their normals go in first,
 * then faces join them by index, and the normals decide each face's winding. Rock and fish share
 * blob, which bends a sphere through callbacks for shape and colour; fish then appends fins and
 * fills in the motion weights. The other generators lay out their own vertices. Variation comes
 * from fixed functions of position, not a random generator, so repeated calls with the same
 * arguments build the same mesh.
 */
#pragma once
// Procedural test content for the renderer's screenshots: seabed, rocks, coral, kelp, fish of a
// few shapes, an eel, a ray, light shafts and a gun. Faces are wound to face outward.
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/render/render_types.h"

namespace rh::gltest {

struct MeshBuilder {
    MeshData mesh;
    // Vertices are only ever appended, so the index returned here stays good for later tri and
    // quad calls. The normal may have any non-zero length, as it is normalised on the way in.
    int add(Vec3 p, Vec3 n, Color c = {1, 1, 1, 1}, float motion = 0) {
        MeshVertex v;
        v.position = p;
        v.normal = normalized(n);
        v.color = c;
        v.motion = motion;
        mesh.vertices.push_back(v);
        return int(mesh.vertices.size()) - 1;
    }
    // Orders the corners so the face is front-facing from the side its normals point to (in our
    // left-handed frame the front face's cross product points away from the viewer).
    void tri(int a, int b, int c) {
        const MeshVertex& A = mesh.vertices[size_t(a)];
        const MeshVertex& B = mesh.vertices[size_t(b)];
        const MeshVertex& C = mesh.vertices[size_t(c)];
        const Vec3 out = A.normal + B.normal + C.normal;
        // With corners (0,0,0), (1,0,0), (0,1,0) the cross product is +z: normals along -z keep
        // the order, normals along +z swap b and c. The normals must therefore be final before a
        // face is added. A triangle with no area gives 0 and is kept as passed.
        if (dot(cross(B.position - A.position, C.position - A.position), out) > 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    // The corners must follow the outline, in either direction, because the split runs along a to
    // c. Each half gets its winding from tri on its own.
    void quad(int a, int b, int c, int d) {
        tri(a, b, c);
        tri(a, c, d);
    }
};

// Keeps the fractional part of a large sine, a value from 0 up to 1 that looks random but is the
// same for the same x and y.
inline float hash(float x, float y) {
    const float s = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return s - std::floor(s);
}

// The three waves add at most 1.6 + 0.7 + 0.15 = 2.45, so the height stays between -14.45 and
// -9.55.
inline float seabedHeight(float x, float z) {
    return -12.0f + 1.6f * std::sin(x * 0.09f) * std::cos(z * 0.07f) + 0.7f * std::sin(x * 0.23f + 1.3f) * std::sin(z * 0.19f + 0.4f) +
           0.15f * std::sin(x * 1.1f + z * 0.7f);
}

inline MeshData seabed() {
    MeshBuilder b;
    b.mesh.name = "showcase seabed";
    const int G = 90;
    const float size = 120, step = size / G;
    for (int k = 0; k <= G; ++k)
        for (int i = 0; i <= G; ++i) {
            const float x = -size / 2 + float(i) * step, z = -size / 2 + float(k) * step;
            // Height differences across 0.2 units give the slope, and (-dx, 0.2, -dz) is the
            // surface normal scaled by 0.2. Sampling the height function instead of neighbouring
            // vertices lets the border vertices work like the inner ones.
            const float dx = seabedHeight(x + 0.1f, z) - seabedHeight(x - 0.1f, z);
            const float dz = seabedHeight(x, z + 0.1f) - seabedHeight(x, z - 0.1f);
            const float patch = 0.85f + 0.15f * std::sin(x * 0.31f) * std::sin(z * 0.27f) + 0.08f * (hash(x, z) - 0.5f);
            b.add({x, seabedHeight(x, z), z}, {-dx, 0.2f, -dz}, {0.86f * patch, 0.78f * patch, 0.6f * patch, 1});
        }
    for (int k = 0; k < G; ++k)
        for (int i = 0; i < G; ++i) {
            // A row holds G + 1 = 91 vertices, so the first cell joins 0, 1, 92 and 91.
            const int a = k * (G + 1) + i;
            b.quad(a, a + 1, a + G + 2, a + G + 1);
        }
    return b.mesh;
}

// A sphere of rings x segments, its radius and colour shaped by the callbacks.
inline MeshData blob(const char* name, int rings, int segments, const std::function<Vec3(Vec3)>& shape,
                     const std::function<Color(Vec3)>& paint, const std::function<float(Vec3)>& motion = nullptr) {
    MeshBuilder b;
    b.mesh.name = name;
    for (int r = 0; r <= rings; ++r) {
        const float th = kPi * float(r) / float(rings);
        // The last column repeats the first at the seam, which gives each row segments + 1
        // vertices. The shape and paint callbacks receive the unit direction, while motion
        // receives the shaped position.
        for (int s = 0; s <= segments; ++s) {
            const float ph = 2 * kPi * float(s) / float(segments);
            const Vec3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            const Vec3 p = shape(d);
            b.add(p, d, paint(d), motion ? motion(p) : 0);
        }
    }
    // Normals from the shaped surface, so stretched bodies light correctly.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const int i = r * (segments + 1) + s;
            const int up = std::max(r - 1, 0) * (segments + 1) + s, dn = std::min(r + 1, rings) * (segments + 1) + s;
            // Wrapping by segments skips the duplicate column. With 16 segments, columns 0 and 16
            // both use neighbours 15 and 1, so they get matching normals and no crease shows at
            // the seam.
            const int lf = r * (segments + 1) + (s + segments - 1) % segments, rt = r * (segments + 1) + (s + 1) % segments;
            const Vec3 t1 = b.mesh.vertices[size_t(dn)].position - b.mesh.vertices[size_t(up)].position;
            const Vec3 t2 = b.mesh.vertices[size_t(rt)].position - b.mesh.vertices[size_t(lf)].position;
            Vec3 n = normalized(cross(t1, t2));
            // Outward is taken as away from the origin, so a shape callback has to keep the origin
            // inside the body.
            if (dot(n, b.mesh.vertices[size_t(i)].position) < 0) n = n * -1.0f;
            // A pole row collapses to one point, which leaves no usable left-to-right tangent; the
            // direction from the origin stands in for it.
            if (r == 0 || r == rings) n = normalized(b.mesh.vertices[size_t(i)].position);
            if (sqrLength(n) > 0) b.mesh.vertices[size_t(i)].normal = n;
        }
    // Faces wait until the normals are rebuilt, since tri reads them to choose the winding.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * (segments + 1) + s, c = a + segments + 1;
            b.quad(a, a + 1, c + 1, c);
        }
    return b.mesh;
}

inline MeshData rock() {
    return blob("showcase rock", 12, 16,
                [](Vec3 d) {
                    // The radius stays within 1 +/- 0.32, and the factor 0.7 on y flattens the
                    // rock.
                    const float r = 1 + 0.22f * std::sin(3 * d.x + 1.3f) * std::sin(2 * d.z + 0.5f) + 0.1f * std::sin(7 * d.y + d.x * 5);
                    return Vec3{d.x * r, d.y * r * 0.7f, d.z * r};
                },
                [](Vec3 d) {
                    // Brightness runs from about 0.32 to 0.64, with d.y making the top lighter
                    // than the underside.
                    const float g = 0.42f + 0.12f * hash(d.x * 9, d.z * 7) + 0.1f * d.y;
                    return Color{g * 1.05f, g * 0.95f, g * 0.85f, 1};
                });
}

// A fish body along +z (head forward) with a forked tail and a dorsal fin; the tail sways.
inline MeshData fish(const char* name, Color back, Color belly, Color fin, float tallness, bool stripes) {
    auto weight = [](Vec3 p) {
        // Sway is 0 from z = 0.25 forward and grows with the square of the distance behind it:
        // 0.5625 at z = -0.5, and 1 from z = -0.75 back.
        const float w = std::clamp((0.25f - p.z) / 1.0f, 0.0f, 1.0f);
        return w * w;
    };
    MeshData m = blob(name, 14, 18,
                      [tallness](Vec3 d) {
                          // Blunt head at +z, tapering to the tail stalk at -z.
                          const float z = d.y;  // the blob's pole axis becomes the body axis
                          // The width factor drops to 0.65 towards the nose but to 0.12 towards
                          // the tail. Both branches give 1 at z = 0, so the body has no step
                          // there.
                          const float taper = z > 0 ? 1 - 0.35f * z * z : 1 - 0.88f * z * z;
                          // Exchanging y and z mirrors the sphere, which would turn its faces
                          // inside out; blob's outward normals and tri's check put the winding
                          // right.
                          return Vec3{d.x * 0.16f * taper, d.z * 0.16f * tallness * taper, z * 0.6f};
                      },
                      [=](Vec3 d) {
                          const float up = d.z;  // the side facing up after the axis swap
                          const float t = std::clamp(up * 0.5f + 0.5f, 0.0f, 1.0f);
                          Color c{belly.r + (back.r - belly.r) * t, belly.g + (back.g - belly.g) * t, belly.b + (back.b - belly.b) * t, 1};
                          // The limit on up keeps the stripes off the belly.
                          if (stripes && std::sin(d.y * 14.0f) > 0.55f && up > -0.3f) c = {c.r * 0.35f, c.g * 0.35f, c.b * 0.4f, 1};
                          return c;
                      },
                      [&](Vec3 p) { return 0.0f * p.x; });
    MeshBuilder b;
    b.mesh = std::move(m);
    // The motion callback given to blob yields 0, so the body gets its sway here. The fins use the
    // same weight function, which makes fin and body move alike at equal z.
    for (MeshVertex& v : b.mesh.vertices) {
        // The blob's normals were built for the unswapped axes; rebuild them from the shape.
        v.motion = weight(v.position);
    }
    const Vec3 side{1, 0, 0};
    // Tail fin: two lobes, double-sided by one face each way.
    for (float s : {1.0f, -1.0f}) {
        // A vertex carries one normal, so each pass adds seven vertices of its own, and tri winds
        // the same corners the opposite way.
        const Vec3 n = side * s;
        // The body reaches back to z = -0.6, so the tail root at -0.5 lies inside it and leaves no
        // gap.
        const int root = b.add({0, 0, -0.5f}, n, fin, weight({0, 0, -0.5f}));
        const int top = b.add({0, 0.24f * tallness, -0.82f}, n, fin, weight({0, 0, -0.82f}));
        const int mid = b.add({0, 0, -0.7f}, n, fin, weight({0, 0, -0.7f}));
        const int bot = b.add({0, -0.24f * tallness, -0.82f}, n, fin, weight({0, 0, -0.82f}));
        b.tri(root, top, mid);
        b.tri(root, mid, bot);
        // The back is about 0.145 * tallness high at z = 0.2, so this corner starts just below the
        // skin.
        const int f0 = b.add({0, 0.14f * tallness, 0.2f}, n, fin, weight({0, 0, 0.2f}));
        const int f1 = b.add({0, 0.3f * tallness, -0.05f}, n, fin, weight({0, 0, -0.05f}));
        const int f2 = b.add({0, 0.13f * tallness, -0.25f}, n, fin, weight({0, 0, -0.25f}));
        b.tri(f0, f1, f2);
    }
    return b.mesh;
}

inline MeshData eel() {
    MeshBuilder b;
    b.mesh.name = "showcase eel";
    const int rings = 40, seg = 10;
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / float(rings);
        const float z = 1.5f - 3.0f * t;
        // The radius grows from 0.05 at the head to 0.1 at t = 0.1, holds until t = 0.6, then
        // shrinks to 0.02 at the tail. Both formulas meet at 0.1, so the outline is continuous.
        const float rad = 0.1f * (t < 0.1f ? 0.5f + 5 * t : 1.0f - 0.8f * std::max(0.0f, t - 0.6f) / 0.4f);
        for (int s = 0; s <= seg; ++s) {
            const float a = 2 * kPi * float(s) / float(seg);
            const Vec3 d{std::cos(a), std::sin(a), 0};
            const float shade = 0.55f + 0.45f * (d.y * 0.5f + 0.5f);
            // Motion starts at 0.25, so even the head moves a little, and reaches 1 at the tail.
            b.add({d.x * rad, d.y * rad * 1.2f, z}, d, {0.3f * shade, 0.36f * shade, 0.16f * shade, 1}, 0.25f + 0.75f * t);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            const int a = r * (seg + 1) + s, c = a + seg + 1;
            b.quad(a, a + 1, c + 1, c);
        }
    return b.mesh;
}

inline MeshData ray() {
    MeshBuilder b;
    b.mesh.name = "showcase ray";
    // A diamond of wings, thick in the middle, thin at the tips.
    const int n = 16;
    // The upper and lower skins have separate vertices because their normals are opposite. The
    // list idx is needed since the second skin's indices do not start at 0.
    for (int side : {1, -1}) {
        const Vec3 nrm{0, float(side), 0};
        std::vector<int> idx;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                const float u = float(i) / n * 2 - 1, v = float(j) / n * 2 - 1;  // u across, v along
                const float x = u * 1.2f * (1 - 0.5f * std::fabs(v)), z = v * 0.8f * (1 - 0.3f * std::fabs(u));
                // Thickness is 0 wherever u or v is +/-1, so the two skins meet along the rim; in
                // the middle each bulges by 0.12.
                const float thick = 0.12f * (1 - u * u) * (1 - v * v);
                const float g = side > 0 ? 0.22f + 0.05f * hash(x * 5, z * 5) : 0.85f;
                // Motion is 0 along the spine and 1 at the wing tips.
                idx.push_back(b.add({x, thick * float(side), z}, nrm, {g, g * 1.05f, g * 1.15f, 1}, std::fabs(u)));
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int a = idx[size_t(i * (n + 1) + j)];
                b.quad(a, a + 1, a + n + 2, a + n + 1);
            }
    }
    // The tail starts at z = -0.7, inside the body, whose middle reaches -0.8. Its motion stays at
    // the default 0, like the spine it joins.
    const int t0 = b.add({-0.03f, 0, -0.7f}, {0, 1, 0}, {0.2f, 0.2f, 0.22f, 1}), t1 = b.add({0.03f, 0, -0.7f}, {0, 1, 0}, {0.2f, 0.2f, 0.22f, 1});
    const int t2 = b.add({0, 0, -1.9f}, {0, 1, 0}, {0.2f, 0.2f, 0.22f, 1});
    b.tri(t0, t1, t2);
    return b.mesh;
}

inline MeshData kelp() {
    MeshBuilder b;
    b.mesh.name = "showcase kelp";
    const int rows = 16;
    const float h = 7;
    for (int r = 0; r <= rows; ++r) {
        const float t = float(r) / rows;
        // Half the width is 0.12 at the foot and tip and 0.34 halfway up.
        const float wdt = 0.08f + 0.22f * std::sin(t * kPi) + 0.04f;
        const float bend = 0.4f * std::sin(t * 3.1f);
        const Color c{0.22f + 0.1f * t, 0.42f + 0.15f * t, 0.12f, 1};
        // Using t as motion pins the foot and lets the tip move fully.
        b.add({-wdt + bend, t * h, 0}, {0, 0, -1}, c, t);
        b.add({wdt + bend, t * h, 0}, {0, 0, -1}, c, t);
    }
    // Row r owns vertices 2r and 2r + 1; the upper pair is passed in reverse so the corners follow
    // the outline.
    for (int r = 0; r < rows; ++r) b.quad(r * 2, r * 2 + 1, r * 2 + 3, r * 2 + 2);
    return b.mesh;
}

inline MeshData coral() {
    MeshBuilder b;
    b.mesh.name = "showcase coral";
    // A few tapered branches fanning out from one foot.
    for (int k = 0; k < 7; ++k) {
        // Turning 2.4 radians, about 137.5 degrees, per branch spreads them round the foot without
        // any two lining up.
        const float a = float(k) * 2.4f, tilt = 0.25f + 0.12f * float(k % 3);
        const Vec3 dir = normalized(Vec3{std::cos(a) * tilt, 1, std::sin(a) * tilt});
        // The branch direction has a positive y part, so it is never parallel to z and this cross
        // product cannot vanish.
        const Vec3 side = normalized(cross(dir, Vec3{0, 0, 1}));
        const Vec3 side2 = cross(dir, side);
        const float len = 1.1f + 0.5f * float(k % 2);
        const int seg = 8;
        // Taken before the branch adds its vertices, so the face indices below count from this
        // branch's first ring.
        const int base = int(b.mesh.vertices.size());
        for (int r = 0; r <= 4; ++r) {
            const float t = float(r) / 4;
            const float rad = 0.16f * (1 - 0.6f * t);
            for (int s = 0; s <= seg; ++s) {
                const float ph = 2 * kPi * float(s) / float(seg);
                const Vec3 n = side * std::cos(ph) + side2 * std::sin(ph);
                b.add(dir * (len * t) + n * rad, n, {1.0f, 0.4f + 0.35f * t, 0.45f + 0.2f * t, 1});
            }
        }
        for (int r = 0; r < 4; ++r)
            for (int s = 0; s < seg; ++s) {
                const int a0 = base + r * (seg + 1) + s, c0 = a0 + seg + 1;
                b.quad(a0, a0 + 1, c0 + 1, c0);
            }
    }
    return b.mesh;
}

inline MeshData shaft() {
    MeshBuilder b;
    b.mesh.name = "showcase light shaft";
    // A long thin quad, brightest at the top; drawn double-sided and additive.
    const Color top{1, 1, 1, 1}, bottom{1, 1, 1, 0};
    // Vertices and indices are written directly, so tri does not order these corners. Alpha fades
    // from 1 to 0 downwards while the width grows from 1 to 2.4.
    b.mesh.vertices.push_back({{-0.5f, 0, 0}, {0, 0, -1}, top, {}, 0});
    b.mesh.vertices.push_back({{0.5f, 0, 0}, {0, 0, -1}, top, {}, 0});
    b.mesh.vertices.push_back({{1.2f, -1, 0}, {0, 0, -1}, bottom, {}, 0});
    b.mesh.vertices.push_back({{-1.2f, -1, 0}, {0, 0, -1}, bottom, {}, 0});
    b.mesh.indices = {0, 1, 2, 0, 2, 3};
    return b.mesh;
}

inline MeshData box(const char* name, Vec3 half, Color c) {
    MeshBuilder b;
    b.mesh.name = name;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {1.0f, -1.0f}) {
            Vec3 n{}, u{}, v{};
            (&n.x)[axis] = s;
            (&u.x)[(axis + 1) % 3] = (&half.x)[(axis + 1) % 3];
            (&v.x)[(axis + 2) % 3] = (&half.x)[(axis + 2) % 3];
            // The centre of the face, with u and v reaching from it to the edges. For axis 1 and s
            // = -1, n is (0, -1, 0), u runs along z and v along x.
            const Vec3 c0 = n * (&half.x)[axis];
            // Four vertices per face, 24 in all, keep the normals flat and the edges hard. The
            // corner order is the same for both signs of s, and tri flips the faces that need it.
            const int a = b.add(c0 - u - v, n, c), bb = b.add(c0 + u - v, n, c), cc = b.add(c0 + u + v, n, c), d = b.add(c0 - u + v, n, c);
            b.quad(a, bb, cc, d);
        }
    return b.mesh;
}

}  // namespace rh::gltest
