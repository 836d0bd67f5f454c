#pragma once
// The engine-scoped list of everything drawable: renderers, cameras, particle emitters, the
// lights and the scene's render settings join it while enabled. After the frame's last call-in
// the engine asks it for the frame's snapshot and hands that to the render device, if one is
// installed. Also caches Camera::main.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_snapshot.h"

namespace rh {

class Camera;
class MeshRenderer;

class RenderWorld {
public:
    // The engine's render world, created on first use.
    static RenderWorld& of(Engine& engine);
    static RenderWorld* find(Engine& engine);  // nullptr before first use

    RenderAssets& assets() { return assets_; }
    const RenderAssets& assets() const { return assets_; }

    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Camera& c);
    void remove(Camera& c);

    // The frame's snapshot, rebuilt in place from the enabled members.
    const RenderSnapshot& extract(Engine& engine);
    const RenderSnapshot& lastSnapshot() const { return snapshot_; }

    Camera* mainCamera();

private:
    RenderAssets assets_;
    RenderSnapshot snapshot_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    Camera* mainCamera_ = nullptr;
    bool mainDirty_ = true;
};

}  // namespace rh
