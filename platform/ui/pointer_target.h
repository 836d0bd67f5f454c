#pragma once
// What the event system hands to an element that takes pointers: a finger or the mouse going
// down on it, dragging, and lifting. Positions are in the pixels of the element's canvas.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/rect.h"

namespace rh {

struct PointerEvent {
    int32_t pointerId = 0;  // the touch's id; the mouse and scripted fingers use negative ids
    Vec2 position;          // where the pointer is now
    Vec2 delta;             // movement since the previous event of this pointer
    Vec2 pressPosition;     // where it went down
    Rect rect;              // the target's own canvas rectangle now
    // On lifting: the pointer is still over this target, with nothing above it in the way.
    bool over = false;
    // On lifting: the pointer was lost (the device dropped it, or the target was switched off
    // or made not interactable while held), not lifted by the player.
    bool canceled = false;
};

// Base of the components that take pointers (buttons, sliders, the kit's stick and pad): a
// component type derives `Behaviour<T, PointerTarget>`. A pointer that goes down on the object
// of a target, or on any raycast element below it in the hierarchy, is sent to it.
class PointerTarget : public Component {
public:
    // Whether a pointer going down on it is taken now. A refused pointer is swallowed, never
    // passed to what lies underneath: a disabled button still covers what is behind it.
    virtual bool acceptsPointer() const { return isActiveAndEnabled(); }
    // Whether a pointer at `p` lands on it, given its own canvas rectangle. A control whose grip
    // reaches past its rectangle (a slider's handle at either end) says so here.
    virtual bool touches(const Rect& own, Vec2 p) const { return own.contains(p); }
    virtual void pointerDown(const PointerEvent&) {}
    // Only when the position changed since the last event.
    virtual void pointerDrag(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    // The mouse pointer (not a finger) entered or left it.
    virtual void pointerHover(bool) {}
};

}  // namespace rh
