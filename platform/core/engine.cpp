// The engine object itself: services, bindings and quitting. Scenes, objects, activation,
// destruction, the frame loop and the slot table live in the engine_*.cpp and slot_table.cpp files.
#include "platform/core/engine.h"

namespace rh {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

// Publishes this engine through the file and detail pointers before it builds the persistent
// scene. A later engine takes the pointers over.
Engine::Engine() {
    gCurrent = this;
    detail::activeRunState = &runState_;
    detail::activeSlots = &slots_;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    // The callback holds this, which stays valid because the engine cannot be copied. log_ is
    // declared before input_, so it is destroyed after it.
    input_.setLogger([this](std::string_view line) { log_.write(line); });
    updateList_.reserve(1024);
    fixedList_.reserve(1024);
}

Engine::~Engine() {
    // Quit handlers run while both scenes still stand. Each scene then gets its destroy calls
    // through tearDown before its objects are freed.
    quit();
    if (active_) {
        for (auto& r : active_->roots_) tearDown(*r);
        active_.reset();
    }
    for (auto& r : persistent_->roots_) tearDown(*r);
    persistent_.reset();
    // The comparison leaves the pointer alone when a newer engine has replaced this one.
    if (gCurrent == this) gCurrent = nullptr;
    if (detail::activeRunState == &runState_) detail::activeRunState = nullptr;
    if (detail::activeSlots == &slots_) detail::activeSlots = nullptr;
}

Engine* Engine::current() { return gCurrent; }

void Engine::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

void Engine::logOnce(bool& flag, std::string_view line) {
    if (flag) return;
    flag = true;
    log_.write(line);
}

void Engine::registerComponent(Component& c) {
    const TypeBindings& b = c.bindings();
    auto it = bindingTypes_.find(b.typeName);
    // The first component of a type supplies the entry. Only a pointer is kept, so the bindings
    // must outlive that component.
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

void Engine::quit() {
    if (quitDone_) return;
    // Set before the handlers run, so a handler that calls quit() returns at once.
    quitDone_ = true;
    std::vector<SlotRef> refs;
    for (Scene* s : loadedScenes())
        s->visit([&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->live_ && (c->callInMask() & kCallOnApplicationQuit)) refs.push_back(c->slot_);
            return true;
        });
    // Resolving each slot just before its call skips components an earlier handler freed.
    for (SlotRef r : refs)
        if (auto* c = static_cast<Component*>(slots_.get(r))) c->onApplicationQuit();
    // The commit comes last so that it includes what the handlers stored.
    if (store_) store_->commit();
}

}  // namespace rh
