#pragma once
// Meshes, materials and render targets by id. Content is registered once (at scene build, by
// name) and kept for the run; a second registration under the same name returns the first id, so
// rebuilding a scene costs nothing. Devices upload what was added since they last looked, by
// comparing version().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/render_types.h"

namespace rh {

struct RenderTargetData {
    std::string name;
    int width = 256, height = 256;
};

class RenderAssets {
public:
    MeshId addMesh(MeshData mesh);
    MaterialId addMaterial(MaterialData material);
    TextureId addRenderTarget(RenderTargetData target);

    MeshId findMesh(std::string_view name) const;          // 0 when unknown
    MaterialId findMaterial(std::string_view name) const;
    TextureId findRenderTarget(std::string_view name) const;

    const MeshData* mesh(MeshId id) const;                 // nullptr for 0 or unknown ids
    const MaterialData* material(MaterialId id) const;
    const RenderTargetData* renderTarget(TextureId id) const;

    size_t meshCount() const { return meshes_.size(); }
    size_t materialCount() const { return materials_.size(); }
    size_t renderTargetCount() const { return targets_.size(); }
    // Grows whenever something is added.
    uint64_t version() const { return version_; }

private:
    std::vector<MeshData> meshes_;          // id - 1
    std::vector<MaterialData> materials_;
    std::vector<RenderTargetData> targets_;
    std::unordered_map<std::string, uint32_t> meshNames_, materialNames_, targetNames_;
    uint64_t version_ = 0;
};

}  // namespace rh
