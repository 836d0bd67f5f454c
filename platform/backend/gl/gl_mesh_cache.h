#pragma once
// GPU copies of the render assets' meshes (one VAO, vertex and index buffer each) and of their
// materials (a copy, and their constants in one uniform buffer), brought up to date when the
// assets' version moves. Meshes are never edited after registration, so only new ids are
// uploaded.
#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/render_assets.h"

namespace rh {
class Log;
}

namespace rh::gl {

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    Vec3 boundsCenter;
    float boundsRadius = 0;
    MeshId coarser = 0;      // drawn instead below `coarserBelow` pixels tall
    float coarserBelow = 0;
    bool valid = false;  // false for a mesh with no triangles
};

class MeshCache {
public:
    // Uploads what is new; the instance buffer is wired into every VAO at offset 0 and re-pointed
    // per draw with bindInstances().
    void sync(const RenderAssets& assets, GLuint instanceBuffer, Log* log);
    const GpuMesh* mesh(MeshId id) const;
    const MaterialData* material(MaterialId id) const;
    // Binds a material's constants to the world programs' Material block; an unknown id (0
    // among them) gets the default material's.
    void bindMaterial(MaterialId id) const;
    void release();

    // Points the bound VAO's per-instance attributes at `firstInstance` of the instance buffer.
    static void bindInstances(GLuint instanceBuffer, size_t firstInstance);

private:
    std::vector<GpuMesh> meshes_;            // id - 1
    std::vector<MaterialData> materials_;    // id - 1
    GLuint materialBuffer_ = 0;              // the default material at 0, then by id
    size_t materialStride_ = 0;
    std::vector<uint8_t> materialBytes_;
    uint64_t version_ = ~0ull;
};

// One instance as the world shaders read it.
struct InstanceData {
    float row0[4], row1[4], row2[4];  // the top three rows of the world matrix
    float tint[4];
    float motionPhase, motionSpeed;
    uint32_t pick;
    uint32_t pad;
};
static_assert(sizeof(InstanceData) == 80);

}  // namespace rh::gl
