// Scenes: registration by name and build index, deferred and immediate loads.
#include "platform/core/engine.h"

namespace rh {

int Engine::registerScene(std::string name, SceneBuilder builder) {
    // The build index is the entry's position in sceneDefs_: the first scene registered gets 0,
    // the third gets 2.
    sceneDefs_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(sceneDefs_.size()) - 1;
}

int Engine::sceneIndex(std::string_view name) const {
    // Scans in registration order, so if two scenes share a name the lower build index wins.
    for (size_t i = 0; i < sceneDefs_.size(); ++i)
        if (sceneDefs_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(int buildIndex) {
    trace_.write(formatTraceCall("scene.load", {buildIndex}));
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log_.write("Scene load failed: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only records the request; carryOutSceneLoad performs it. A later valid request replaces this
    // one, while a rejected one leaves it pending.
    pendingLoad_ = buildIndex;
}

void Engine::loadScene(std::string_view name) {
    trace_.write(formatTraceCall("scene.load", {name}));
    int idx = sceneIndex(name);
    if (idx < 0) {
        log_.write("Scene load failed: no scene named \"" + std::string(name) + "\"");
        return;
    }
    pendingLoad_ = idx;
}

void Engine::reloadScene() {
    int idx = activeSceneIndex();
    trace_.write(formatTraceCall("scene.reload", {idx}));
    if (idx < 0) {
        log_.write("Scene reload failed: no active scene");
        return;
    }
    pendingLoad_ = idx;
}

void Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log_.write("Scene load failed: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (active_) {
        for (auto& r : active_->roots_) tearDown(*r);
        active_.reset();
    }
    active_ = std::make_unique<Scene>(*this, sceneDefs_[buildIndex].name, buildIndex);
    // While this is set, attach and setActive in GameObject wake and enable nothing, so the
    // builder and the hooks can assemble the whole hierarchy before any component runs.
    building_ = true;
    sceneDefs_[buildIndex].builder(*active_);
    for (auto& hook : sceneBuiltHooks_) hook(*active_);
    building_ = false;
    // Gathered after the hooks have run, so that roots added by a hook are part of the creation
    // pass too.
    std::vector<GameObject*> roots;
    for (auto& r : active_->roots_) roots.push_back(r.get());
    // Objects the builder kept across loads are created with the scene they came with.
    for (SlotRef ref : keptWhileBuilding_)
        if (auto* o = static_cast<GameObject*>(slots_.get(ref))) roots.push_back(o);
    keptWhileBuilding_.clear();
    runCreationPass(roots);
}

void Engine::carryOutSceneLoad() {
    if (pendingLoad_ < 0) return;
    int idx = pendingLoad_;
    // Cleared before the load starts, so a load requested while the new scene is being created
    // stays pending instead of being wiped.
    pendingLoad_ = -1;
    loadSceneNow(idx);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(persistent_.get());
    return out;
}

}  // namespace rh
