/*
 * Meshes and materials are shared by name: a look is put together by finding each part in the
 * engine's render assets, and its builder runs only when the name is not there yet. The name is
 * therefore the whole key, and anything that changes the built result must change the name too.
 * The look functions return a mesh and material pair, which addRenderer puts on an object.
 */
#include "scenes/art/art_library.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "scenes/art/gear_models.h"
#include "scenes/art/species_models.h"

namespace scenes::art {

rh::MeshId findOrBuildMesh(rh::RenderAssets& assets, const std::string& name,
                           const std::function<rh::MeshData()>& build) {
    // Id 0 means not found. The name is set after building, over whatever the builder chose, so
    // that the next lookup finds this mesh.
    if (rh::MeshId id = assets.findMesh(name)) return id;
    rh::MeshData mesh = build();
    mesh.name = name;
    return assets.addMesh(std::move(mesh));
}

// The builder makes the whole set at once, so one missing name is enough to run it, and its meshes
// must come in the order of the names. With only the second of three missing, all three are built
// but just meshes[1] is added. If the builder returns too few, the ids left over stay 0.
std::vector<rh::MeshId> findOrBuildMeshes(rh::RenderAssets& assets,
                                          const std::vector<std::string>& names,
                                          const std::function<std::vector<rh::MeshData>()>& build) {
    std::vector<rh::MeshId> ids;
    for (const std::string& name : names) ids.push_back(assets.findMesh(name));
    if (std::find(ids.begin(), ids.end(), rh::MeshId{0}) == ids.end()) return ids;
    std::vector<rh::MeshData> meshes = build();
    for (size_t i = 0; i < names.size(); ++i) {
        if (ids[i] || i >= meshes.size()) continue;
        meshes[i].name = names[i];
        ids[i] = assets.addMesh(std::move(meshes[i]));
    }
    return ids;
}

rh::MaterialId findOrBuildMaterial(rh::RenderAssets& assets, const std::string& name,
                                   const std::function<rh::MaterialData()>& build) {
    if (rh::MaterialId id = assets.findMaterial(name)) return id;
    rh::MaterialData material = build();
    material.name = name;
    return assets.addMaterial(std::move(material));
}

rh::RenderAssets& assetsOf(rh::Engine& engine) { return rh::RenderWorld::of(engine).assets(); }

Look speciesLook(rh::Engine& engine, KitFishType species) {
    rh::RenderAssets& a = assetsOf(engine);
    // One name serves both parts, since meshes and materials are looked up separately.
    const std::string name = speciesMeshName(species);
    return {findOrBuildMesh(a, name, [&] { return buildSpeciesMesh(species); }),
            findOrBuildMaterial(a, name, [&] { return speciesMaterial(species); })};
}

Look spearGunLook(rh::Engine& engine, bool longGun) {
    rh::RenderAssets& a = assetsOf(engine);
    // The two guns need separate mesh names, or whichever was built first would be returned for
    // both; the material is common to them.
    return {findOrBuildMesh(a, longGun ? "long_gun" : "spear_gun",
                            [&] { return longGun ? buildLongGun() : buildSpearGun(); }),
            findOrBuildMaterial(a, "gear_gun", gunMaterial)};
}

Look loadedSpearLook(rh::Engine& engine, bool longGun) {
    rh::RenderAssets& a = assetsOf(engine);
    // A loaded spear takes the gun's material, not the one spearLook uses.
    return {findOrBuildMesh(a, longGun ? "loaded_spear_long" : "loaded_spear",
                            [&] { return buildLoadedSpear(longGun); }),
            findOrBuildMaterial(a, "gear_gun", gunMaterial)};
}

Look spearLook(rh::Engine& engine) {
    rh::RenderAssets& a = assetsOf(engine);
    return {findOrBuildMesh(a, "spear", buildSpear),
            findOrBuildMaterial(a, "gear_spear", spearMaterial)};
}

Look cageLook(rh::Engine& engine) {
    rh::RenderAssets& a = assetsOf(engine);
    return {findOrBuildMesh(a, "shark_cage", buildCage),
            findOrBuildMaterial(a, "gear_cage", cageMaterial)};
}

rh::MeshRenderer& addRenderer(rh::GameObject& object, Look look, uint32_t layer) {
    rh::MeshRenderer& r = object.addComponent<rh::MeshRenderer>();
    r.mesh = look.mesh;
    r.material = look.material;
    r.layer = layer;
    return r;
}

}  // namespace scenes::art
