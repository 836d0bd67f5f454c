#pragma once
// The engine-scoped list of everything drawable: renderers, cameras, particle emitters, the
// lights and the scene's render settings join it while enabled. After the frame's last call-in
// the engine asks it for the frame's snapshot and hands that to the render device, if one is
// installed. Also caches Camera::main.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_snapshot.h"

namespace rh {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;

class RenderWorld {
public:
    explicit RenderWorld(Engine& engine);
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The engine's render world, created on first use; creating it adds the render phase that
    // extracts a snapshot for the installed RenderDevice each frame.
    static RenderWorld& of(Engine& engine);
    static RenderWorld* find(Engine& engine);  // nullptr before first use

    RenderAssets& assets() { return assets_; }
    const RenderAssets& assets() const { return assets_; }

    // Membership, driven by the components' onEnable / onDisable. Members are kept in join
    // order, which is the order their draws are listed in.
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(RenderSettings& s);
    void remove(RenderSettings& s);
    void add(ParticleEmitter& e);
    void remove(ParticleEmitter& e);

    size_t rendererCount() const { return renderers_.size() - renderers_.holes; }
    size_t cameraCount() const { return cameras_.size() - cameras_.holes; }

    // The full-screen video the device is playing, copied into every snapshot until changed;
    // an inactive frame draws none.
    void setVideo(const VideoFrame& frame) { video_ = frame; }
    const VideoFrame& video() const { return video_; }

    // What a model above this one adds to every snapshot after the world's own draws (the
    // interface adds its canvases), so the render model needs to know nothing of it. Run in the
    // order they were added; a phase added twice runs once.
    using SnapshotPhase = void (*)(Engine& engine, RenderSnapshot& snapshot);
    void addSnapshotPhase(SnapshotPhase phase);

    // The frame's snapshot, rebuilt in place from the enabled members and the snapshot phases.
    const RenderSnapshot& extract(Engine& engine);
    const RenderSnapshot& lastSnapshot() const { return snapshot_; }

    // The first enabled camera on an object named "Main Camera", else the first enabled camera,
    // in hierarchy order; nullptr when there is none. Worked out again only after a camera
    // joined, left or was renamed.
    Camera* mainCamera();

    // The light and settings in use: the first of each that joined, nullptr for the defaults.
    const Light* light() const;
    const RenderSettings* settings() const;

private:
    // Members in join order; leaving leaves a hole that the next extraction closes, so leaving
    // costs nothing and the order of the others is kept.
    template <class T>
    struct Members {
        std::vector<T*> items;
        size_t holes = 0;
        size_t size() const { return items.size(); }
        void add(T& t, int32_t& index);
        void remove(T& t, int32_t& index);
        template <class IndexOf>
        void compact(IndexOf indexOf);
        T* first() const;
    };

    static void renderPhase(Engine& engine, void* world);
    bool mainStillValid() const;

    Engine& engine_;
    RenderAssets assets_;
    RenderSnapshot snapshot_;
    VideoFrame video_;
    Members<MeshRenderer> renderers_;
    Members<Camera> cameras_;
    Members<Light> lights_;
    Members<RenderSettings> settings_;
    Members<ParticleEmitter> emitters_;
    std::vector<SnapshotPhase> snapshotPhases_;
    Camera* mainCamera_ = nullptr;
    bool mainDirty_ = true;
    // Which members were named "Main Camera" when main was worked out, to notice renames.
    std::vector<uint8_t> mainNamed_;
};

}  // namespace rh
