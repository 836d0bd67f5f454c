/*
 * Moves named clips through time, blends their weights and fires the events they pass. play() and
 * crossFade() only set up a state's time, weight and fade. update() then walks the enabled states:
 * advance() moves the time and has collect() queue passed events in due_, and the fade step
 * follows. fire() runs once that walk is over. Finishing a Once clip, fading out and being stopped
 * all end in stopState(), so the next start is a fresh one.
 */
#include "platform/anim/animation.h"

#include <cmath>

namespace rh {

namespace {
// Guards against a tiny clip under a huge time scale spinning through thousands of loops in
// one frame; past this the events of the skipped loops are dropped.
constexpr int kMaxWrapsPerFrame = 64;
}  // namespace

AnimationState& Animation::addClip(std::string name, float length, WrapMode wrapMode) {
    // Infinite, NaN and negative lengths become 0, which advance() handles without looping or
    // dividing.
    if (!std::isfinite(length) || length < 0) {
        engine().log().write("Animation " + gameObject().name() + ": clip " + name + " length " +
                             shortestDecimal(length) + " read as 0");
        length = 0;
    }
    AnimationState* s = state(name);
    if (!s) {
        // A deque does not move its elements when one is added at the end, so references handed
        // out earlier stay valid.
        states_.emplace_back();
        s = &states_.back();
        s->name = std::move(name);
    }
    s->length = length;
    s->wrapMode = wrapMode;
    // Redefining a clip keeps its speed, weight and playing state. Only the time is pulled in: 1.5
    // seconds into a clip shortened to 1 becomes 1.
    if (s->time > length) s->time = length;
    return *s;
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::startState(AnimationState& s) {
    s.enabled = true;
    // A clip with negative speed starts at its end, since it has to run towards 0.
    s.time = s.speed < 0 ? s.length : 0;
    s.pingPongBack = false;
}

void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.targetWeight = 0;
    s.fadeRate = 0;
    s.pingPongBack = false;
}

bool Animation::play() { return play(clip); }

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        engine().log().write("Animation " + gameObject().name() + ": no clip " + std::string(name));
        return false;
    }
    for (AnimationState& s : states_)
        if (&s != target) stopState(s);
    // Only a clip that is not playing is started; a playing one keeps its position and just goes
    // to full weight below.
    if (!target->enabled) startState(*target);
    target->weight = 1;
    target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    AnimationState* target = state(name);
    if (!target) {
        engine().log().write("Animation " + gameObject().name() + ": no clip " + std::string(name));
        return;
    }
    // Written as a negated test so that NaN also lands here. Without a usable fade time the switch
    // is immediate, and no division by zero follows.
    if (!(fadeLength > 0) || !std::isfinite(fadeLength)) {
        play(name);
        return;
    }
    // Weight per second: a fade of 0.25 seconds gives a rate of 4.
    const float rate = 1.0f / fadeLength;
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        if (!s.enabled) continue;
        // A clip already at weight 0 has nothing left to fade, so it stops at once.
        if (s.weight <= 0) {
            stopState(s);
            continue;
        }
        s.targetWeight = 0;
        s.fadeRate = rate;
    }
    // A target that is already playing, perhaps fading out, keeps its time and climbs from its
    // present weight, so the pose does not jump.
    if (!target->enabled) {
        startState(*target);
        target->weight = 0;
    }
    target->targetWeight = 1;
    target->fadeRate = target->weight < 1 ? rate : 0;
}

// Resets the position only; a playing clip keeps its weight and goes on from there.
void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->time = 0;
        s->pingPongBack = false;
    } else {
        engine().log().write("Animation " + gameObject().name() + ": no clip " + std::string(name));
    }
}

void Animation::rewind() {
    for (AnimationState& s : states_) {
        s.time = 0;
        s.pingPongBack = false;
    }
}

void Animation::stop() {
    for (AnimationState& s : states_) stopState(s);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

// A ClampForever clip stays enabled while it holds its last position, so it counts as playing
// until it is stopped or faded out.
bool Animation::isPlaying() const {
    for (const AnimationState& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

void Animation::addEvent(std::string clipName, float time, std::string operation, BindValue arg) {
    events_.push_back({std::move(clipName), time, std::move(operation), std::move(arg), false});
}

void Animation::playClip(const std::string& name) { name.empty() ? play() : play(name); }

void Animation::crossFadeClip(const std::string& name) { crossFade(name.empty() ? clip : name); }

// ---- playback ----

void Animation::tryAutoPlay() {
    // Leaves the request pending while the default clip is missing, so start() can try again after
    // clips have been added.
    if (!autoPlayPending_ || clip.empty() || !state(clip)) return;
    autoPlayPending_ = false;
    play(clip);
}

// Clips are often added right after the component, so a missing default clip is only reported
// once the component starts (or on a later enable, when nothing else can add it in time).
void Animation::giveUpAutoPlay() {
    if (!autoPlayPending_) return;
    autoPlayPending_ = false;
    if (!clip.empty()) play(clip);  // logs the missing clip
}

void Animation::onEnable() {
    autoPlayPending_ = playAutomatically;
    tryAutoPlay();
    if (started()) giveUpAutoPlay();
}

void Animation::start() {
    tryAutoPlay();
    giveUpAutoPlay();
}

// Events at `from` count, at `to` only when the clip ends there: a position is passed exactly
// once however the frames fall. Backwards the window is mirrored.
void Animation::collect(const AnimationState& s, float from, float to, bool inclusiveEnd) {
    // Queues indices, not pointers, in the order the events were added. With equal ends and no
    // inclusive end the window is empty, so a step that lands exactly on a boundary queues nothing
    // twice.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.clip != s.name) continue;
        const float t = e.time;
        bool hit;
        if (to >= from) {
            hit = t >= from && (inclusiveEnd ? t <= to : t < to);
        } else {
            hit = t <= from && (inclusiveEnd ? t >= to : t > to);
        }
        if (hit) due_.push_back(i);
    }
}

// Moves one state by d seconds, already scaled by its speed; the sign of d gives the direction.
void Animation::advance(AnimationState& s, float d) {
    const float len = s.length;
    switch (s.wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: {
            const float end = d > 0 ? len : 0;
            const float to = s.time + d;
            const bool finished = d > 0 ? to >= len : to <= 0;
            if (!finished) {
                collect(s, s.time, to, false);
                s.time = to;
                return;
            }
            // A clamped clip resting at its end comes through here each frame. The test keeps its
            // end event from being queued again.
            if (s.time != end) collect(s, s.time, end, true);
            if (s.wrapMode == WrapMode::Once) {
                stopState(s);
            } else {
                s.time = end;
            }
            return;
        }
        case WrapMode::Loop: {
            // A clip without length can't use up any of the step, so it is pinned at 0.
            if (len <= 0) {
                s.time = 0;
                return;
            }
            float t = s.time;
            float left = std::fabs(d);
            // Each pass uses up the stretch to the boundary and jumps to the other end. With
            // length 2, time 1.5 and a step of 1, it collects from 1.5 to 2, has 0.5 left, then
            // collects from 0 to 0.5 and stops there.
            for (int wraps = 0;; ++wraps) {
                if (wraps == kMaxWrapsPerFrame) {
                    // Past the cap the position is still worked out in one go. Backwards it is
                    // mirrored: length 2, time 2 and 5 left give 2 - repeat(5, 2) = 1.
                    t = d > 0 ? repeat(t + left, len) : len - repeat(len - t + left, len);
                    break;
                }
                if (d > 0) {
                    if (t + left < len) {
                        collect(s, t, t + left, false);
                        t += left;
                        break;
                    }
                    collect(s, t, len, false);
                    left -= len - t;
                    t = 0;
                } else {
                    if (t - left > 0) {
                        collect(s, t, t - left, false);
                        t -= left;
                        break;
                    }
                    collect(s, t, 0, false);
                    left -= t;
                    t = len;
                }
            }
            s.time = t;
            return;
        }
        case WrapMode::PingPong: {
            if (len <= 0) {
                s.time = 0;
                return;
            }
            float t = s.time;
            float left = std::fabs(d);
            for (int turns = 0; left > 0 && turns < kMaxWrapsPerFrame; ++turns) {
                // Negative speed swaps the two legs, so forward motion on the way back and
                // backward motion on the way out both run down.
                const bool up = (d > 0) != s.pingPongBack;
                if (up) {
                    if (t + left < len) {
                        collect(s, t, t + left, false);
                        t += left;
                        break;
                    }
                    // The turning point is left out here because the return leg starts on it and
                    // includes it; its event is queued once.
                    collect(s, t, len, false);
                    left -= len - t;
                    t = len;
                } else {
                    if (t - left > 0) {
                        collect(s, t, t - left, false);
                        t -= left;
                        break;
                    }
                    collect(s, t, 0, false);
                    left -= t;
                    t = 0;
                }
                // Flipped even when the step ends exactly on the turn, so the next frame already
                // heads the other way.
                s.pingPongBack = !s.pingPongBack;
            }
            s.time = t;
            return;
        }
    }
}

void Animation::fire(size_t index) {
    // The reference survives a receiver that calls addEvent(), because a deque keeps its elements
    // in place when it grows at the end.
    Event& e = events_[index];
    GameObject& object = gameObject();
    bool handled = false;
    // By index: a receiver may add components while we call it.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isDestroyed() || !c.bindings().findOperation(e.operation)) continue;
        // Set before the call, so an argument that does not fit is logged as such and not also as
        // an unpublished operation.
        handled = true;
        if (!engine().invoke(c, e.operation, e.argument))
            engine().log().write("Animation " + object.name() + ": argument does not fit " +
                                 e.operation + " on " + std::string(c.typeName()));
    }
    // Logged once per event, or a looping clip would write the line on every pass.
    if (!handled && !e.loggedUnhandled) {
        e.loggedUnhandled = true;
        engine().log().write("Animation " + object.name() + ": no component publishes " +
                             e.operation + " for an event of " + e.clip);
    }
}

void Animation::update() {
    const float dt = engine().deltaTime();
    due_.clear();
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        if (s.speed != 0 && dt != 0) advance(s, dt * s.speed);
        // Checked again because advance() may just have stopped the clip. Fading uses plain dt, so
        // a clip with speed 0 still fades.
        if (s.enabled && s.fadeRate > 0) {
            s.weight = moveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
            // Steps of rate x dt summed in floats land a hair short of the target; without the
            // snap a fade of exactly N frames would take N + 1.
            if (std::fabs(s.weight - s.targetWeight) < 1e-5f) s.weight = s.targetWeight;
            // Reaching the target ends the fade; a clip that has faded to 0 is also stopped, which
            // rewinds it for its next start.
            if (s.weight == s.targetWeight) {
                s.fadeRate = 0;
                if (s.targetWeight <= 0) stopState(s);
            }
        }
    }
    // After every clip has moved, so a receiver that plays or stops clips sees this frame's
    // final state and cannot disturb the walk above.
    for (size_t i = 0; i < due_.size(); ++i) fire(due_[i]);
    due_.clear();
}

void Animation::bind(Binder<Animation>& b) {
    b.field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .op("play", &Animation::playClip)
        .op("crossFade", &Animation::crossFadeClip)
        .op("stop", &Animation::stop)
        .op("rewind", &Animation::rewind);
}

}  // namespace rh
