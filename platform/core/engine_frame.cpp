// The frame loop and time: input, time advance, fixed steps, call-in passes, native messages.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace rh {

void Engine::setTimeScale(float scale) {
    // The negated comparison also catches NaN, which compares false with everything; NaN and
    // negatives become 0, while positive infinity becomes 100 below.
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

// The routines hold their own copy of game time, so both must change together. The fixed-step
// accumulator is left alone, so a jump in time adds no fixed steps.
void Engine::setGameTime(double t) {
    time_.gameTime = t;
    routines_.gameTime = t;
}


void Engine::runFixedStep() {
    time_.inFixedStep = true;
    float frameDelta = time_.deltaTime;
    // Code called during the step reads the fixed step as deltaTime; the frame's own value is put
    // back at the end for the update passes.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    runStartPending();
    fixedList_.forEach([](Component& c) { c.fixedUpdate(); });
    for (auto& hook : fixedHooks_) hook(time_.fixedDeltaTime);
    routines_.resumeFixedStep();
    input_.endFixedStep();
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
        // Targets are gathered as slots first because an operation may add or destroy components,
        // which would upset a loop over components_; a slot that no longer resolves is skipped.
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
    // Hooks and interface events run before time advances, so they still see the last frame's
    // deltaTime and frameCount.
    for (auto& hook : inputHooks_) hook();
    if (!uiEvents_.empty()) {
        uiScratch_.clear();
        // The swap leaves uiEvents_ empty, so an event posted by a running event waits for the
        // next frame.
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
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01, and another 0.05 then runs three. The small tolerance counts a sum that rounding left
    // just short of a step.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        runFixedStep();
    }

    runStartPending();
    updateList_.forEach([](Component& c) { c.update(); });
    routines_.resumeDue(time_.gameTime, time_.realTime);
    lateList_.forEach([](Component& c) { c.lateUpdate(); });
    deliverNativeMessages();
    for (size_t i = 0; i < renderPhases_.size(); ++i) renderPhases_[i].run(*this, renderPhases_[i].context);
    // Objects queued for destruction are flushed after the render phases have run, and the commit
    // comes next so that it takes in store changes made during the flush, before a pending load
    // replaces the scene.
    flushDestroyed();
    if (store_) store_->commit();
    carryOutSceneLoad();
}

void Engine::addRenderPhase(FramePhase phase, void* context) {
    for (const RenderPhase& p : renderPhases_)
        if (p.context == context) return;
    renderPhases_.push_back({phase, context});
}

void Engine::removeRenderPhase(void* context) {
    std::erase_if(renderPhases_, [&](const RenderPhase& p) { return p.context == context; });
}

}  // namespace rh
