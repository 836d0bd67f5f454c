#include "platform/render/render_assets.h"

#include <algorithm>
#include <cmath>

namespace rh {

namespace {

// Centre of the axis-aligned box, radius to the farthest vertex: not the tightest sphere, but
// cheap and never smaller than the mesh.
void computeBounds(MeshData& mesh) {
    if (mesh.vertices.empty()) return;
    Vec3 lo = mesh.vertices[0].position, hi = lo;
    for (const MeshVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    const Vec3 c = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const MeshVertex& v : mesh.vertices) r2 = std::max(r2, sqrLength(v.position - c));
    mesh.boundsCenter = c;
    mesh.boundsRadius = std::sqrt(r2);
}

template <class T>
uint32_t intern(std::vector<T>& items, std::unordered_map<std::string, uint32_t>& names, T item,
                uint64_t& version) {
    if (auto it = names.find(item.name); it != names.end()) return it->second;
    const auto id = static_cast<uint32_t>(items.size() + 1);
    // An unnamed item cannot be found again, so it is never shared either.
    if (!item.name.empty()) names.emplace(item.name, id);
    items.push_back(std::move(item));
    ++version;
    return id;
}

uint32_t lookUp(const std::unordered_map<std::string, uint32_t>& names, std::string_view name) {
    // Names are looked up while scenes are built, never per frame, so the key copy is fine.
    auto it = names.find(std::string(name));
    return it == names.end() ? 0 : it->second;
}

template <class T>
const T* byId(const std::vector<T>& items, uint32_t id) {
    return id == 0 || id > items.size() ? nullptr : &items[id - 1];
}

}  // namespace

MeshId RenderAssets::addMesh(MeshData mesh) {
    if (auto it = meshNames_.find(mesh.name); it != meshNames_.end()) return it->second;
    if (mesh.boundsRadius <= 0) computeBounds(mesh);
    return intern(meshes_, meshNames_, std::move(mesh), version_);
}

MaterialId RenderAssets::addMaterial(MaterialData material) {
    return intern(materials_, materialNames_, std::move(material), version_);
}

TextureId RenderAssets::addRenderTarget(RenderTargetData target) {
    target.width = std::max(1, target.width);
    target.height = std::max(1, target.height);
    return intern(targets_, targetNames_, std::move(target), version_);
}

MeshId RenderAssets::findMesh(std::string_view name) const { return lookUp(meshNames_, name); }
MaterialId RenderAssets::findMaterial(std::string_view name) const {
    return lookUp(materialNames_, name);
}
TextureId RenderAssets::findRenderTarget(std::string_view name) const {
    return lookUp(targetNames_, name);
}

const MeshData* RenderAssets::mesh(MeshId id) const { return byId(meshes_, id); }
const MaterialData* RenderAssets::material(MaterialId id) const { return byId(materials_, id); }
const RenderTargetData* RenderAssets::renderTarget(TextureId id) const { return byId(targets_, id); }

}  // namespace rh
