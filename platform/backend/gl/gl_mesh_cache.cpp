/*
 * Turns registered meshes into vertex array objects and registered materials into slots of one
 * uniform buffer. sync() works only when the assets' version has changed: it uploads meshes with
 * ids past the end of the cache, then copies and sends the materials as a whole. Ids start at 1
 * and index the vectors at id - 1, so a mesh that cannot be drawn still keeps an entry. To draw,
 * bind a mesh's vertex array first, then point it at its instances with bindInstances() and choose
 * a slot with bindMaterial().
 */
#include "platform/backend/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/backend/gl/gl_shaders.h"
#include "platform/backend/gl/gl_log.h"

namespace rh::gl {
namespace {

// 12 bytes of position, 12 of normal, 4 of colour, 8 of uv and 4 of motion make 40 with no
// padding. Offsets follow the fields through offsetof, but a changed type must be matched by hand
// in upload().
struct PackedVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
    float motion;
};
static_assert(sizeof(PackedVertex) == 40);

// Clamps before scaling, so 1.2 gives 255 and not a wrapped byte; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Unusable data gives a mesh with `valid` false and no GL objects, because the checks come before
// the first GL call.
GpuMesh upload(const MeshData& data, GLuint instanceBuffer, Log* log) {
    GpuMesh g;
    const size_t vertexCount = data.vertices.size();
    // Drops a trailing partial triangle: 8 indices are cut to 6.
    size_t indexCount = data.indices.size() - data.indices.size() % 3;
    for (size_t i = 0; i < indexCount; ++i)
        if (data.indices[i] >= vertexCount) {
            writeLog(log, "Mesh '" + data.name + "' has an index past its vertices; it is not drawn");
            return g;
        }
    if (vertexCount == 0 || indexCount == 0) return g;

    std::vector<PackedVertex> packed(vertexCount);
    Vec3 lo = data.vertices[0].position, hi = lo;
    for (size_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = data.vertices[i];
        PackedVertex& p = packed[i];
        p.position[0] = v.position.x, p.position[1] = v.position.y, p.position[2] = v.position.z;
        p.normal[0] = v.normal.x, p.normal[1] = v.normal.y, p.normal[2] = v.normal.z;
        p.color[0] = toByte(v.color.r), p.color[1] = toByte(v.color.g), p.color[2] = toByte(v.color.b), p.color[3] = toByte(v.color.a);
        p.uv[0] = v.uv.x, p.uv[1] = v.uv.y;
        p.motion = v.motion;
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    g.boundsCenter = data.boundsCenter;
    g.boundsRadius = data.boundsRadius;
    // Written as a negation so that a NaN radius is replaced too. The sphere is centred on the
    // bounding box and reaches to the vertex farthest from there.
    if (!(g.boundsRadius > 0)) {
        g.boundsCenter = (lo + hi) * 0.5f;
        float r2 = 0;
        for (const MeshVertex& v : data.vertices) r2 = std::max(r2, sqrLength(v.position - g.boundsCenter));
        g.boundsRadius = std::sqrt(r2);
    }
    // Swimming moves vertices off their rest place; leave room so a tail is not culled early.
    g.boundsRadius = g.boundsRadius * 1.15f + 0.05f;
    g.coarser = data.coarser;
    g.coarserBelow = data.coarserBelow;

    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, position));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, normal));
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(PackedVertex, color));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
    glEnableVertexAttribArray(kAttrMotion);
    glVertexAttribPointer(kAttrMotion, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, motion));

    glGenBuffers(1, &g.indexBuffer);
    // The element buffer binding is stored in the bound vertex array, so this must come before
    // g.vao is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    // With 65536 vertices the largest index is 65535, which still fits 16 bits.
    if (vertexCount <= 65536) {
        std::vector<uint16_t> small(data.indices.begin(), data.indices.begin() + ptrdiff_t(indexCount));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(small.size() * 2), small.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * 4), data.indices.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    g.indexCount = GLsizei(indexCount);

    for (GLuint slot : {kAttrRow0, kAttrRow1, kAttrRow2, kAttrTint, kAttrMotionParams, kAttrPick}) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    MeshCache::bindInstances(instanceBuffer, 0);
    glBindVertexArray(0);
    g.valid = true;
    return g;
}

}  // namespace

// GLES 3.0 draws take no base instance, so the offset goes into the attribute pointers: at 80
// bytes each, firstInstance 3 starts at byte 240. Changes whichever vertex array is bound at the
// time.
void MeshCache::bindInstances(GLuint instanceBuffer, size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    const char* base = reinterpret_cast<const char*>(firstInstance * sizeof(InstanceData));
    glVertexAttribPointer(kAttrRow0, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, row0));
    glVertexAttribPointer(kAttrRow1, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, row1));
    glVertexAttribPointer(kAttrRow2, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, row2));
    glVertexAttribPointer(kAttrTint, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, tint));
    glVertexAttribPointer(kAttrMotionParams, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, motionPhase));
    glVertexAttribIPointer(kAttrPick, 1, GL_UNSIGNED_INT, stride, base + offsetof(InstanceData, pick));
}

void MeshCache::sync(const RenderAssets& assets, GLuint instanceBuffer, Log* log) {
    if (assets.version() == version_) return;
    version_ = assets.version();
    // Starts one past the last cached id. A missing mesh gets an empty entry so that later ids
    // keep their places.
    for (size_t id = meshes_.size() + 1; id <= assets.meshCount(); ++id) {
        const MeshData* data = assets.mesh(MeshId(id));
        meshes_.push_back(data ? upload(*data, instanceBuffer, log) : GpuMesh{});
    }
    materials_.resize(assets.materialCount());
    for (size_t id = 1; id <= assets.materialCount(); ++id)
        if (const MaterialData* m = assets.material(MaterialId(id))) materials_[id - 1] = *m;

    if (!materialStride_) {
        GLint alignment = 256;
        glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
        const size_t a = size_t(std::max(alignment, 1));
        // Rounds up to the offset alignment glBindBufferRange demands: a 48-byte block at an
        // alignment of 256 takes a slot of 256.
        materialStride_ = (sizeof(MaterialBlockData) + a - 1) / a * a;
    }
    materialBytes_.assign((materials_.size() + 1) * materialStride_, 0);
    auto put = [&](size_t slot, const MaterialData& m) {
        const MaterialBlockData d{{m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a},
                                  {m.emissive.r * m.emissive.a, m.emissive.g * m.emissive.a, m.emissive.b * m.emissive.a, 0},
                                  {float(m.swim.mode), m.swim.amplitude, m.swim.frequency, m.swim.wavelength}};
        std::memcpy(materialBytes_.data() + slot * materialStride_, &d, sizeof d);
    };
    // With a default material in slot 0, a material's slot equals its id, and bindMaterial() has a
    // fallback for ids past the end.
    put(0, MaterialData{});
    for (size_t i = 0; i < materials_.size(); ++i) put(i + 1, materials_[i]);
    if (!materialBuffer_) glGenBuffers(1, &materialBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, materialBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(materialBytes_.size()), materialBytes_.data(), GL_STATIC_DRAW);
}

void MeshCache::bindMaterial(MaterialId id) const {
    const size_t slot = id <= materials_.size() ? size_t(id) : 0;
    glBindBufferRange(GL_UNIFORM_BUFFER, kMaterialBinding, materialBuffer_, GLintptr(slot * materialStride_),
                      GLsizeiptr(sizeof(MaterialBlockData)));
}

// The pointer holds until sync() adds meshes or release() runs, as either may move or drop the
// storage. An entry that could not be uploaded gives null, like an unknown id.
const GpuMesh* MeshCache::mesh(MeshId id) const {
    if (id == 0 || id > meshes_.size() || !meshes_[id - 1].valid) return nullptr;
    return &meshes_[id - 1];
}

const MaterialData* MeshCache::material(MaterialId id) const {
    if (id == 0 || id > materials_.size()) return nullptr;
    return &materials_[id - 1];
}

// Resets the version along with the objects, so that the next sync() does not return early and
// uploads everything again.
void MeshCache::release() {
    for (GpuMesh& g : meshes_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vertexBuffer) glDeleteBuffers(1, &g.vertexBuffer);
        if (g.indexBuffer) glDeleteBuffers(1, &g.indexBuffer);
    }
    meshes_.clear();
    materials_.clear();
    if (materialBuffer_) glDeleteBuffers(1, &materialBuffer_);
    materialBuffer_ = 0;
    materialStride_ = 0;
    version_ = ~0ull;
}

}  // namespace rh::gl
