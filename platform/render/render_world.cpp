#include "platform/render/render_world.h"

#include <algorithm>
#include <memory>

#include "platform/device/screen_service.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"

namespace rh {

namespace {
constexpr int kDefaultScreenWidth = 1920, kDefaultScreenHeight = 1080;
const char* const kMainCameraName = "Main Camera";
}  // namespace

// ---- members ----

template <class T>
void RenderWorld::Members<T>::add(T& t, int32_t& index) {
    // A template copy carries its original's index, so only an index that names this very
    // member means it has joined already.
    if (index >= 0 && static_cast<size_t>(index) < items.size() && items[index] == &t) return;
    index = static_cast<int32_t>(items.size());
    items.push_back(&t);
}

template <class T>
void RenderWorld::Members<T>::remove(T& t, int32_t& index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size() || items[index] != &t) return;
    items[static_cast<size_t>(index)] = nullptr;
    index = -1;
    ++holes;
}

template <class T>
template <class IndexOf>
void RenderWorld::Members<T>::compact(IndexOf indexOf) {
    if (holes == 0) return;
    size_t kept = 0;
    for (T* t : items) {
        if (!t) continue;
        indexOf(*t) = static_cast<int32_t>(kept);
        items[kept++] = t;
    }
    items.resize(kept);
    holes = 0;
}

template <class T>
T* RenderWorld::Members<T>::first() const {
    for (T* t : items)
        if (t) return t;
    return nullptr;
}

// ---- the world ----

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
    // Room for a busy level up front, so a frame that shows a few more things than any before
    // (a toast, a spear in flight) does not have to grow the snapshot.
    snapshot_.cameras.reserve(8);
    snapshot_.draws.reserve(1024);
    snapshot_.particles.reserve(512);
    snapshot_.ui.reserve(512);
    snapshot_.textPool.reserve(8192);
}

// The engine drops its phases before its services, so the world has nothing to undo here.
RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::of(Engine& engine) {
    if (RenderWorld* world = find(engine)) return *world;
    auto world = std::make_shared<RenderWorld>(engine);
    RenderWorld* raw = world.get();
    engine.setService<RenderWorld>(std::move(world));
    engine.addRenderPhase(&RenderWorld::renderPhase, raw);
    return *raw;
}

RenderWorld* RenderWorld::find(Engine& engine) { return engine.service<RenderWorld>(); }

void RenderWorld::renderPhase(Engine& engine, void* context) {
    // Nothing to draw on means nothing to extract: headless runs without a device pay nothing.
    RenderDevice* device = engine.service<RenderDevice>();
    if (!device) return;
    auto& world = *static_cast<RenderWorld*>(context);
    device->render(world.extract(engine), world.assets_);
}

void RenderWorld::addSnapshotPhase(SnapshotPhase phase) {
    if (std::find(snapshotPhases_.begin(), snapshotPhases_.end(), phase) == snapshotPhases_.end())
        snapshotPhases_.push_back(phase);
}

void RenderWorld::add(MeshRenderer& r) { renderers_.add(r, r.worldIndex_); }
void RenderWorld::remove(MeshRenderer& r) { renderers_.remove(r, r.worldIndex_); }
void RenderWorld::add(Light& l) { lights_.add(l, l.worldIndex_); }
void RenderWorld::remove(Light& l) { lights_.remove(l, l.worldIndex_); }
void RenderWorld::add(RenderSettings& s) { settings_.add(s, s.worldIndex_); }
void RenderWorld::remove(RenderSettings& s) { settings_.remove(s, s.worldIndex_); }
void RenderWorld::add(ParticleEmitter& e) { emitters_.add(e, e.worldIndex_); }
void RenderWorld::remove(ParticleEmitter& e) { emitters_.remove(e, e.worldIndex_); }

void RenderWorld::add(Camera& c) {
    cameras_.add(c, c.worldIndex_);
    mainDirty_ = true;
}

void RenderWorld::remove(Camera& c) {
    cameras_.remove(c, c.worldIndex_);
    mainDirty_ = true;
}

const Light* RenderWorld::light() const { return lights_.first(); }
const RenderSettings* RenderWorld::settings() const { return settings_.first(); }

// ---- Camera::main ----

bool RenderWorld::mainStillValid() const {
    if (mainDirty_ || mainNamed_.size() != cameras_.items.size()) return false;
    // Deactivating a tree clears the active flags before the cameras leave, so a query from an
    // onDisable in between must not see the departing camera.
    if (mainCamera_ && !mainCamera_->isActiveAndEnabled()) return false;
    for (size_t i = 0; i < cameras_.items.size(); ++i) {
        const Camera* c = cameras_.items[i];
        const bool named = c && c->gameObject().name() == kMainCameraName;
        if (named != static_cast<bool>(mainNamed_[i])) return false;
    }
    return true;
}

Camera* RenderWorld::mainCamera() {
    if (mainStillValid()) return mainCamera_;
    // Rare (a camera joined, left or was renamed), so the hierarchy walk is affordable and keeps
    // the answer in hierarchy order rather than join order.
    mainCamera_ = nullptr;
    Camera* first = nullptr;
    for (Camera* c : engine_.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().name() == kMainCameraName) {
            mainCamera_ = c;
            break;
        }
        if (!first) first = c;
    }
    if (!mainCamera_) mainCamera_ = first;
    mainNamed_.resize(cameras_.items.size());
    for (size_t i = 0; i < cameras_.items.size(); ++i) {
        const Camera* c = cameras_.items[i];
        mainNamed_[i] = c && c->gameObject().name() == kMainCameraName;
    }
    mainDirty_ = false;
    return mainCamera_;
}

// ---- extraction ----

const RenderSnapshot& RenderWorld::extract(Engine& engine) {
    RenderSnapshot& s = snapshot_;
    s.clear();
    s.frame = engine.frameCount();
    s.time = engine.gameTime();
    s.realTime = engine.realTime();
    s.video = video_;
    s.screenWidth = kDefaultScreenWidth;
    s.screenHeight = kDefaultScreenHeight;
    if (const ScreenService* screen = engine.service<ScreenService>();
        screen && screen->width() > 0 && screen->height() > 0) {
        s.screenWidth = screen->width();
        s.screenHeight = screen->height();
    }

    renderers_.compact([](MeshRenderer& r) -> int32_t& { return r.worldIndex_; });
    const bool camerasMoved = cameras_.holes > 0;
    cameras_.compact([](Camera& c) -> int32_t& { return c.worldIndex_; });
    if (camerasMoved) mainDirty_ = true;
    lights_.compact([](Light& l) -> int32_t& { return l.worldIndex_; });
    settings_.compact([](RenderSettings& x) -> int32_t& { return x.worldIndex_; });
    emitters_.compact([](ParticleEmitter& e) -> int32_t& { return e.worldIndex_; });

    uint32_t drawnLayers = 0;
    for (const Camera* c : cameras_.items) {
        CameraView& v = s.cameras.emplace_back();
        v.pose = c->transform().worldPose();
        v.fieldOfView = c->fieldOfView;
        v.nearPlane = c->nearClipPlane;
        v.farPlane = c->farClipPlane;
        v.depth = c->depth;
        v.cullingMask = c->cullingMask;
        v.clear = c->clearMode;
        v.background = c->backgroundColor;
        v.target = c->targetTexture;
        v.viewport = c->viewport;
        // The water is around the world only: the gun and the preview models are seen dry.
        v.fogged = (c->cullingMask & kLayerWorld) != 0;
        drawnLayers |= c->cullingMask;
    }
    // Insertion sort: a handful of cameras, stable (equal depths keep join order), no scratch.
    for (size_t i = 1; i < s.cameras.size(); ++i) {
        const CameraView v = s.cameras[i];
        size_t j = i;
        for (; j > 0 && s.cameras[j - 1].depth > v.depth; --j) s.cameras[j] = s.cameras[j - 1];
        s.cameras[j] = v;
    }

    // Joining order keeps siblings together (a reef's pieces, a fish's parts), so their parent's
    // world pose is worked out once for the run of them rather than walked up for each.
    if (s.draws.capacity() < renderers_.size()) s.draws.reserve(renderers_.size());
    const GameObject* parent = nullptr;
    Pose parentPose;
    for (const MeshRenderer* r : renderers_.items) {
        // No mesh or no camera for its layer: nothing would come of the draw.
        if (r->mesh == 0 || (r->layer & drawnLayers) == 0) continue;
        const GameObject& o = r->gameObject();
        const Transform& t = o.transform();
        const Pose local{t.localPosition(), t.localRotation(), t.localScale()};
        const GameObject* p = o.parent();
        if (p && p != parent) {
            parent = p;
            parentPose = p->transform().worldPose();
        }
        DrawItem& d = s.draws.emplace_back();
        d.mesh = r->mesh;
        d.material = r->material;
        d.world = Mat4::fromPose(p ? combine(parentPose, local) : local);
        d.layer = r->layer;
        d.tint = r->tint;
        d.motionPhase = r->motionPhase;
        d.motionSpeed = r->motionSpeed;
        d.pick = r->gameObject().slotRef().index + 1;
    }

    for (const ParticleEmitter* e : emitters_.items)
        if (e->layer & drawnLayers) e->appendTo(s.particles);

    s.light = LightState{};
    if (const Light* l = light()) {
        s.light.sunDirection = l->transform().forward();
        s.light.sunColor = l->color;
        s.light.sunIntensity = l->intensity;
        s.light.ambient = l->ambient;
    }
    s.environment = EnvironmentState{};
    if (const RenderSettings* r = settings()) {
        s.environment.fogColor = r->fogColor;
        s.environment.fogDensity = r->fogDensity;
        s.environment.waterTint = r->waterTint;
        s.environment.causticsStrength = r->causticsStrength;
        s.environment.surfaceHeight = r->surfaceHeight;
    }

    for (SnapshotPhase phase : snapshotPhases_) phase(engine, s);
    return s;
}

}  // namespace rh
