#pragma once
// Fingers on the page's canvas, collected from the browser's touch events between two frames and
// written into the raw input state once per frame.
//
// Browser identifiers are kept per finger but can be any number; the game sees small ids from 0
// up, the lowest one free, stable while the finger stays down (the mouse and scripted fingers
// use negative ids, so they never meet). Positions arrive in CSS pixels from the canvas's
// top-left corner and leave in framebuffer pixels, origin bottom-left, y up. A finger that goes
// down and up between two frames is still reported, Began then Ended, so a quick tap is never
// lost; moves within one frame fold into one; a finger held still reads Stationary.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/backend/common/pointer_scale.h"
#include "platform/core/input.h"

namespace rh::web {

class TouchTracker {
public:
    enum class Event { Start, Move, End, Cancel };

    void onTouch(Event event, int64_t browserId, float cssX, float cssY);
    // The canvas as laid out (CSS pixels) and as drawn (framebuffer pixels).
    void setSizes(float cssWidth, float cssHeight, int framebufferWidth, int framebufferHeight);
    // Writes this frame's touches (at most kMaxTouches; the rest of a crowded frame are dropped,
    // which the event system sees as lost fingers) and forgets the lifted fingers. Allocates nothing
// once the most fingers seen at once have been down.
    void fill(RawInputState& raw);
    // Every finger still down ends as cancelled on the next fill (the page lost focus).
    void cancelAll();
    int fingersDown() const;

private:
    struct Pending {
        TouchPhase phase;
        float x, y;  // CSS pixels
    };
    // A finger's events in one frame are at most Began, Moved and Ended: moves fold together,
    // and an identifier used again after its end is a new finger.
    struct Finger {
        int64_t browserId = 0;
        int32_t id = 0;
        bool down = true;
        float x = 0, y = 0;  // last CSS position
        std::array<Pending, 3> pending{};
        int pendingCount = 0;
        void add(Pending p);
    };
    Finger* find(int64_t browserId);
    int32_t freeId() const;
    InputVec2 toFramebuffer(float x, float y) const;

    std::vector<Finger> fingers_;
    PointerScale scale_;
};

}  // namespace rh::web
