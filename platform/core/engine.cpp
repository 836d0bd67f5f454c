#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace rh {

namespace {
Engine* gCurrent = nullptr;
// Generations are unique for the whole process, not per engine: a handle kept in a static by an
// earlier engine (a previous test, scenario or run) can never name an object of a later one.
uint32_t gNextGeneration = 1;
uint32_t freshGeneration() {
    uint32_t g = gNextGeneration++;
    if (gNextGeneration == 0) gNextGeneration = 1;
    return g;
}
}  // namespace

SlotTable* activeSlotTable() { return gCurrent ? &gCurrent->slots() : nullptr; }

SlotRef SlotTable::add(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    slots_[index].generation = freshGeneration();
    return {index, slots_[index].generation};
}

void SlotTable::remove(SlotRef ref) {
    if (ref.index >= slots_.size() || slots_[ref.index].generation != ref.generation) return;
    Slot& s = slots_[ref.index];
    s.target = nullptr;
    s.generation = 0;
    free_.push_back(ref.index);
}

Engine::Engine() {
    gCurrent = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    input_.setLogger([this](std::string_view line) { log_.write(line); });
    updateList_.reserve(1024);
    fixedList_.reserve(1024);
}

Engine::~Engine() {
    quit();
    if (active_) {
        for (auto& r : active_->roots_) tearDown(*r);
        active_.reset();
    }
    for (auto& r : persistent_->roots_) tearDown(*r);
    persistent_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

void Engine::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

void Engine::logOnce(bool& flag, std::string_view line) {
    if (flag) return;
    flag = true;
    log_.write(line);
}

// ---- time ----

void Engine::setTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        if (std::isnan(scale)) logOnce(loggedBadTimeScale_, "Engine: time scale NaN treated as 0");
        scale = 0.0f;
    }
    if (std::isinf(scale)) scale = 100.0f;
    time_.timeScale = scale;
}

void Engine::setFixedDeltaTime(float dt) {
    if (dt > 0.0001f && std::isfinite(dt)) time_.fixedDeltaTime = dt;
}

void Engine::setGameTime(double t) {
    time_.gameTime = t;
    routines_.gameTime = t;
}

// ---- scenes ----

int Engine::registerScene(std::string name, SceneBuilder builder) {
    sceneDefs_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(sceneDefs_.size()) - 1;
}

int Engine::sceneIndex(std::string_view name) const {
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
    building_ = true;
    sceneDefs_[buildIndex].builder(*active_);
    for (auto& hook : sceneBuiltHooks_) hook(*active_);
    building_ = false;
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
    pendingLoad_ = -1;
    loadSceneNow(idx);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(persistent_.get());
    return out;
}

// ---- objects ----

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    if (parent) return parent->scene()->createObject(std::move(name), parent);
    if (!active_) {
        // No scene yet: objects made before the first load live on the persistent root.
        return persistent_->createObject(std::move(name));
    }
    return active_->createObject(std::move(name));
}

std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& src, Scene* scene, Remap& remap) {
    std::unique_ptr<GameObject> o(new GameObject(*this, scene, src.name_));
    remap.add(src.slot_, o->slot_);
    o->activeSelf_ = src.activeSelf_;
    o->transform_.local_ = src.transform_.local_;
    for (const auto& c : src.components_) {
        if (c->destroyQueued_) continue;
        std::unique_ptr<Component> copy = c->clone();
        copy->object_ = o.get();
        copy->slot_ = slots_.add(copy.get());
        remap.add(c->slot_, copy->slot_);
        registerComponent(*copy);
        o->components_.push_back(std::move(copy));
    }
    for (const auto& ch : src.children_) {
        if (ch->destroyQueued_) continue;
        auto child = cloneTree(*ch, scene, remap);
        child->parent_ = o.get();
        o->children_.push_back(std::move(child));
    }
    return o;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    Scene* scene = parent ? parent->scene() : (active_ ? active_.get() : persistent_.get());
    Remap remap;
    std::unique_ptr<GameObject> copy = cloneTree(original, scene, remap);
    GameObject& ref = *copy;
    std::vector<GameObject*> stack{&ref};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->remapReferences(remap);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    ref.parent_ = parent;
    if (!parent) ref.transform_.local_ = original.transform().worldPose();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    if (ref.activeSelf_ && parentActive && !building_) {
        activateTree(ref);
    }
    return ref;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueueObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyQueueComponents_.push_back(&component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.scene_ == persistent_.get()) return;
    GameObject* root = &object;
    if (object.parent_) {
        log_.write("Kept across scene loads: \"" + object.name_ + "\" moved to the root");
        Pose world = object.transform_.worldPose();
        bool wasActive = object.activeInHierarchy_;
        auto& from = object.parent_->children_;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
        std::unique_ptr<GameObject> self = std::move(*it);
        from.erase(it);
        object.parent_ = nullptr;
        object.transform_.local_ = world;
        object.scene_->roots_.push_back(std::move(self));
        if (!wasActive && object.activeSelf_) activateTree(object);
    }
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = persistent_.get();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    persistent_->roots_.push_back(std::move(self));
    if (building_) keptWhileBuilding_.push_back(root->slot_);
}

GameObject* Engine::find(std::string_view name, bool includeInactive) const {
    for (Scene* s : loadedScenes()) {
        GameObject* found = nullptr;
        s->visit([&](GameObject& o) {
            if (o.name() == name && !o.isDestroyed() && (includeInactive || o.activeInHierarchy())) {
                found = &o;
                return false;
            }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

GameObject* Engine::findPath(std::string_view path) const {
    if (path.size() > 2 && path[0] == '/' && path[1] == '/') {
        std::string_view rest = path.substr(2);
        size_t slash = rest.find('/');
        GameObject* o = find(rest.substr(0, slash), true);
        if (!o || slash == std::string_view::npos) return o;
        rest = rest.substr(slash + 1);
        // The remainder walks down from the named object.
        while (o && !rest.empty()) {
            size_t s = rest.find('/');
            std::string_view seg = rest.substr(0, s);
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            if (!seg.empty() && seg[0] == '#') {
                int idx = -1;
                try {
                    idx = std::stoi(std::string(seg.substr(1)));
                } catch (...) {
                    return nullptr;
                }
                o = o->child(idx);
            } else {
                o = o->findChild(seg);
            }
        }
        return o;
    }
    for (Scene* s : loadedScenes())
        if (GameObject* o = s->findPath(path)) return o;
    return nullptr;
}

// ---- bindings ----

void Engine::registerComponent(Component& c) {
    const TypeBindings& b = c.bindings();
    auto it = bindingTypes_.find(b.typeName);
    if (it == bindingTypes_.end()) bindingTypes_.emplace(b.typeName, &b);
}

const TypeBindings* Engine::bindingsFor(std::string_view typeName) const {
    auto it = bindingTypes_.find(std::string(typeName));
    return it == bindingTypes_.end() ? nullptr : it->second;
}

bool Engine::invoke(Component& c, std::string_view operation, const BindValue& arg) {
    const OperationBinding* op = c.bindings().findOperation(operation);
    if (!op) return false;
    auto value = coerceBindValue(arg, op->argKind);
    if (!value) return false;
    op->call(c, *value);
    return true;
}

// ---- activation ----

void Engine::runCreationPass(std::vector<GameObject*>& roots) {
    std::vector<Component*> comps;
    std::vector<GameObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->refreshHierarchyFlag();
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
    // Hold slot refs: a creation call may destroy other components of the set.
    std::vector<SlotRef> refs;
    refs.reserve(comps.size());
    for (Component* c : comps) refs.push_back(c->slot_);
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c || c->destroyQueued_ || !c->object_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            if (c->callInMask() & kCallAwake) c->awake();
        }
        if (c->enabled_ && !c->live_ && !c->destroyQueued_ && c->object_->activeInHierarchy_) enableComponent(*c);
    }
}

void Engine::activateTree(GameObject& root) {
    std::vector<GameObject*> roots{&root};
    runCreationPass(roots);
}

void Engine::deactivateTree(GameObject& root) {
    std::vector<GameObject*> objects;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        objects.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<SlotRef> refs;
    for (GameObject* o : objects)
        for (auto& c : o->components_) refs.push_back(c->slot_);
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c) continue;
        routines_.stopAll(*c);
        if (c->live_ && !c->object_->activeInHierarchy_) disableComponent(*c);
    }
}

void Engine::enableComponent(Component& c) {
    c.live_ = true;
    c.order_ = ++enableOrder_;
    uint32_t mask = c.callInMask();
    if (c.started_) {
        if (mask & kCallFixedUpdate) fixedList_.add(c);
        if (mask & kCallUpdate) updateList_.add(c);
        if (mask & kCallLateUpdate) lateList_.add(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    if (mask & kCallOnEnable) c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    uint32_t mask = c.callInMask();
    if (c.started_) {
        if (mask & kCallFixedUpdate) fixedList_.remove(c);
        if (mask & kCallUpdate) updateList_.remove(c);
        if (mask & kCallLateUpdate) lateList_.remove(c);
    }
    if (mask & kCallOnDisable) c.onDisable();
}

void Engine::runStartPending() {
    while (!pendingStart_.empty()) {
        startScratch_.clear();
        startScratch_.swap(pendingStart_);
        for (Component* c : startScratch_) {
            c->startQueued_ = false;
            if (!c->live_ || c->destroyQueued_ || c->started_) continue;
            c->started_ = true;
            uint32_t mask = c->callInMask();
            if (mask & kCallFixedUpdate) fixedList_.add(*c);
            if (mask & kCallUpdate) updateList_.add(*c);
            if (mask & kCallLateUpdate) lateList_.add(*c);
            if (mask & kCallStart) c->start();
        }
    }
    startScratch_.clear();
}

// ---- destruction ----

void Engine::tearDown(GameObject& root) {
    if (root.activeInHierarchy_) deactivateTree(root);
    std::vector<GameObject*> stack{&root};
    std::vector<SlotRef> refs;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyQueued_ = true;
        for (auto& c : o->components_) refs.push_back(c->slot_);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    for (SlotRef r : refs) {
        auto* c = static_cast<Component*>(slots_.get(r));
        if (!c) continue;
        routines_.stopAll(*c);
        c->destroyQueued_ = true;
        if (c->startQueued_) {
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
            c->startQueued_ = false;
        }
        if (c->awoken_ && (c->callInMask() & kCallOnDestroy)) c->onDestroy();
    }
}

void Engine::releaseObject(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != list.end()) list.erase(it);
}

void Engine::flushDestroyed() {
    while (!destroyQueueComponents_.empty() || !destroyQueueObjects_.empty()) {
        std::vector<SlotRef> comps, objs;
        for (Component* c : destroyQueueComponents_) comps.push_back(c->slot_);
        for (GameObject* o : destroyQueueObjects_) objs.push_back(o->slot_);
        destroyQueueComponents_.clear();
        destroyQueueObjects_.clear();
        for (SlotRef r : comps) {
            auto* c = static_cast<Component*>(slots_.get(r));
            if (!c) continue;
            routines_.stopAll(*c);
            if (c->live_) disableComponent(*c);
            if (c->startQueued_) {
                pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
                c->startQueued_ = false;
            }
            if (c->awoken_ && (c->callInMask() & kCallOnDestroy)) c->onDestroy();
            routines_.stopAll(*c);
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                slots_.remove(c->slot_);
                list.erase(it);
            }
        }
        for (SlotRef r : objs) {
            auto* o = static_cast<GameObject*>(slots_.get(r));
            if (!o) continue;
            tearDown(*o);
            releaseObject(*o);
        }
    }
}

// ---- frame ----

void Engine::runFixedStep() {
    time_.inFixedStep = true;
    float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    runStartPending();
    fixedList_.forEach([](Component& c) { c.fixedUpdate(); });
    for (auto& hook : fixedHooks_) hook(time_.fixedDeltaTime);
    routines_.resumeFixedStep();
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

void Engine::deliverNativeMessages() {
    messages_.drain(messageScratch_);
    for (const NativeMessage& m : messageScratch_) {
        GameObject* o = find(m.object, false);
        if (!o) {
            log_.write("Native message dropped: no object \"" + m.object + "\" for \"" + m.method + "\"");
            continue;
        }
        std::vector<SlotRef> targets;
        for (auto& c : o->components_)
            if (c->bindings().findOperation(m.method)) targets.push_back(c->slot_);
        if (targets.empty()) {
            log_.write("Native message dropped: \"" + m.object + "\" has no operation \"" + m.method + "\"");
            continue;
        }
        for (SlotRef r : targets)
            if (auto* c = static_cast<Component*>(slots_.get(r))) invoke(*c, m.method, BindValue{m.argument});
    }
    messageScratch_.clear();
}

void Engine::frame(double realFrameTime) {
    // Read input and user-interface events.
    double real = realFrameTime;
    if (!(real >= 0.0) || std::isinf(real)) {
        logOnce(loggedBadFrameTime_, "Engine: frame time " + shortestDecimal(real) + " clamped");
        real = std::isinf(real) && real > 0 ? kMaxFrameTime : 0.0;
    }
    real = std::min<double>(real, kMaxFrameTime);
    input_.beginFrame(rawInput_, static_cast<float>(real));
    for (auto& hook : inputHooks_) hook();
    if (!uiEvents_.empty()) {
        uiScratch_.clear();
        uiScratch_.swap(uiEvents_);
        for (auto& e : uiScratch_) e();
        uiScratch_.clear();
    }

    // Advance time.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.deltaTime = static_cast<float>(real * time_.timeScale);
    time_.gameTime += real * time_.timeScale;
    time_.realTime += real;
    smoothRing_[smoothHead_] = time_.deltaTime;
    smoothHead_ = (smoothHead_ + 1) % kSmoothingFrames;
    smoothCount_ = std::min(smoothCount_ + 1, kSmoothingFrames);
    float sum = 0;
    for (int i = 0; i < smoothCount_; ++i) sum += smoothRing_[i];
    time_.smoothDeltaTime = sum / static_cast<float>(smoothCount_);
    routines_.gameTime = time_.gameTime;
    routines_.realTime = time_.realTime;

    // Fixed steps.
    runStartPending();
    fixedAccumulator_ += real * time_.timeScale;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        runFixedStep();
    }

    runStartPending();
    updateList_.forEach([](Component& c) { c.update(); });
    routines_.resumeDue(time_.gameTime, time_.realTime);
    lateList_.forEach([](Component& c) { c.lateUpdate(); });
    deliverNativeMessages();
    if (renderHook_) renderHook_();
    flushDestroyed();
    if (store_) store_->commit();
    carryOutSceneLoad();
}

void Engine::quit() {
    if (quitDone_) return;
    quitDone_ = true;
    std::vector<SlotRef> refs;
    for (Scene* s : loadedScenes())
        s->visit([&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->live_ && (c->callInMask() & kCallOnApplicationQuit)) refs.push_back(c->slot_);
            return true;
        });
    for (SlotRef r : refs)
        if (auto* c = static_cast<Component*>(slots_.get(r))) c->onApplicationQuit();
    if (store_) store_->commit();
}

}  // namespace rh
