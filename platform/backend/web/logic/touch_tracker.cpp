/*
 * Queues touch events per finger as they arrive and turns them into one frame's touch list when
 * the frame asks for it. A finger is created by its start, marked as lifted by its end or cancel,
 * and removed only after the fill that reports this. Positions stay in CSS pixels until that fill,
 * so the sizes set by then apply to all of them.
 */
#include "platform/backend/web/logic/touch_tracker.h"

#include <algorithm>

namespace rh::web {

// Matches only fingers still down, so a browser identifier used again in the same frame starts a
// new finger beside the lifted one.
TouchTracker::Finger* TouchTracker::find(int64_t browserId) {
    for (Finger& f : fingers_)
        if (f.down && f.browserId == browserId) return &f;
    return nullptr;
}

// The loop ends because n fingers hold at most n ids: with 0 and 2 taken it returns 1.
int32_t TouchTracker::freeId() const {
    // A finger lifted this frame keeps its id until its Ended has been reported.
    for (int32_t id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void TouchTracker::Finger::add(Pending p) {
    Pending* last = pendingCount > 0 ? &pending[static_cast<std::size_t>(pendingCount - 1)] : nullptr;
    // Only neighbouring moves fold, so a move never overwrites the Began position before it.
    if (p.phase == TouchPhase::Moved && last && last->phase == TouchPhase::Moved) {
        *last = p;
    } else if (pendingCount < static_cast<int>(pending.size())) {
        pending[static_cast<std::size_t>(pendingCount++)] = p;
    } else {
        *last = p;  // not reached: an ended finger takes no more events
    }
}

void TouchTracker::onTouch(Event event, int64_t browserId, float cssX, float cssY) {
    Finger* finger = find(browserId);
    if (event == Event::Start && !finger) {
        const int32_t id = freeId();
        Finger& f = fingers_.emplace_back();
        f.browserId = browserId;
        f.id = id;
        f.add({TouchPhase::Began, cssX, cssY});
        f.x = cssX;
        f.y = cssY;
        return;
    }
    // Events after a cancel from lost focus also end here, since that finger is no longer down.
    if (!finger) return;  // the end or move of a finger that went down elsewhere
    if (event == Event::End || event == Event::Cancel) {
        finger->add({event == Event::End ? TouchPhase::Ended : TouchPhase::Canceled, cssX, cssY});
        finger->down = false;
    } else {
        // A start for a finger already down means the browser lost its end: read it as a move.
        finger->add({TouchPhase::Moved, cssX, cssY});
    }
    finger->x = cssX;
    finger->y = cssY;
}

void TouchTracker::setSizes(float cssWidth, float cssHeight, int framebufferWidth, int framebufferHeight) {
    scale_.setSizes(cssWidth, cssHeight, framebufferWidth, framebufferHeight);
}

InputVec2 TouchTracker::toFramebuffer(float x, float y) const {
    return scale_.toFramebuffer(x, y);
}

// One finger can take several entries: a tap between two frames writes Began and Ended under the
// same id, and each counts toward kMaxTouches.
void TouchTracker::fill(RawInputState& raw) {
    int count = 0;
    auto add = [&](const Finger& f, TouchPhase phase, float x, float y) {
        if (count >= static_cast<int>(kMaxTouches)) return;
        raw.touches[static_cast<std::size_t>(count++)] = {f.id, phase, toFramebuffer(x, y)};
    };
    for (Finger& f : fingers_) {
        if (f.pendingCount == 0) add(f, TouchPhase::Stationary, f.x, f.y);
        for (int i = 0; i < f.pendingCount; ++i) {
            const Pending& p = f.pending[static_cast<std::size_t>(i)];
            add(f, p.phase, p.x, p.y);
        }
        // Cleared even for entries that found no room, so they are not reported late in the next
        // frame.
        f.pendingCount = 0;
    }
    raw.touchCount = count;
    // Must follow the loop above: removing a lifted finger earlier would lose its Ended and free
    // its id too soon.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
}

// No event brings a position here, so the last known one is used. The fingers stay in the list
// until the next fill reports and removes them.
void TouchTracker::cancelAll() {
    for (Finger& f : fingers_) {
        if (!f.down) continue;
        f.add({TouchPhase::Canceled, f.x, f.y});
        f.down = false;
    }
}

int TouchTracker::fingersDown() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; }));
}

}  // namespace rh::web
