#pragma once
// The game's meshes and materials in the engine's render assets, each built the first time a
// scene asks for it and found by name after that, so rebuilding a scene builds nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "shared/game_enums.h"

namespace rh {
class MeshRenderer;
}

namespace scenes::art {

struct Look {
    rh::MeshId mesh = 0;
    rh::MaterialId material = 0;
};

rh::MeshId findOrBuildMesh(rh::RenderAssets& assets, const std::string& name,
                           const std::function<rh::MeshData()>& build);
// Meshes made together, such as the pieces of one cut-up mesh: `build` returns them in the order
// of `names`, and runs only when one of them is not stored yet.
std::vector<rh::MeshId> findOrBuildMeshes(rh::RenderAssets& assets,
                                          const std::vector<std::string>& names,
                                          const std::function<std::vector<rh::MeshData>()>& build);
rh::MaterialId findOrBuildMaterial(rh::RenderAssets& assets, const std::string& name,
                                   const std::function<rh::MaterialData()>& build);

rh::RenderAssets& assetsOf(rh::Engine& engine);

Look speciesLook(rh::Engine& engine, KitFishType species);
Look spearGunLook(rh::Engine& engine, bool longGun);
Look loadedSpearLook(rh::Engine& engine, bool longGun);
Look spearLook(rh::Engine& engine);
Look cageLook(rh::Engine& engine);

// A renderer of `look` on `object`.
rh::MeshRenderer& addRenderer(rh::GameObject& object, Look look, uint32_t layer = rh::kLayerWorld);

}  // namespace scenes::art
