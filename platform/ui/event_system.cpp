/*
 * Turns each frame's raw touches and mouse state into down, drag, up and hover calls on pointer
 * targets. processFrame merges the queued scripted touches, then route hands each touch to begin,
 * drag or lift, which share the list of pointers now down. begin asks hitTest for the topmost
 * target and stores it with the pointer, so later events go there without a new search. Points
 * convert correctly only on a fitted canvas, so processFrame and hitTest both fit first. Handlers
 * may change the interface, so pointer and hover state is updated before they are called.
 */
#include "platform/ui/event_system.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace rh {

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Where an object sits in the drawing order: its scene (the persistent root draws after the
// active scene), then the sibling index at every level from the root down.
struct HierarchyPlace {
    static constexpr int kMaxDepth = 32;
    int scene = 0;
    int depth = 0;
    std::array<int, kMaxDepth> index{};

    // The walk climbs from the object to its root, so the path is filled from the back: an object
    // with sibling index 2 under a root with index 5 gets depth 2 and index {5, 2}, ready to be
    // compared root first.
    HierarchyPlace(const GameObject& o, Engine& engine) {
        scene = o.scene() == &engine.persistentScene() ? 1 : 0;
        int n = 0;
        for (const GameObject* g = &o; g; g = g->parent()) ++n;
        depth = n < kMaxDepth ? n : kMaxDepth;
        // Past the depth limit the innermost levels are dropped; no interface nests that deep.
        int skip = n - depth;
        int at = depth;
        for (const GameObject* g = &o; g; g = g->parent()) {
            if (skip > 0) {
                --skip;
                continue;
            }
            index[static_cast<size_t>(--at)] = g->siblingIndex();
        }
    }

    // Drawn later: after in pre-order, so a descendant comes after its ancestor.
    bool after(const HierarchyPlace& o) const {
        if (scene != o.scene) return scene > o.scene;
        const int common = depth < o.depth ? depth : o.depth;
        for (int i = 0; i < common; ++i)
            if (index[static_cast<size_t>(i)] != o.index[static_cast<size_t>(i)])
                return index[static_cast<size_t>(i)] > o.index[static_cast<size_t>(i)];
        // Every shared level is equal here, so the longer path belongs to the descendant: {5, 2}
        // is drawn after {5}. Two equal places are not after each other.
        return depth > o.depth;
    }
};

// A component that is switched off is passed over, so hitTest goes on to the parents. One that is
// enabled but refuses pointers is still returned, and begin then swallows the press.
PointerTarget* enabledTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* t = dynamic_cast<PointerTarget*>(c.get())) return t;
    }
    return nullptr;
}

// Whether a raycast element (a pointer target, or an image that covers what is behind it) on
// `o` lies under p; a pointer target may reach past its rectangle.
bool raycastHit(const GameObject& o, const Rect& rect, Vec2 p) {
    for (const auto& c : o.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        // A pointer target is judged by its own touches(), not by the plain rectangle. A miss
        // moves on to the next component, so an image on the same object can still make it a hit.
        if (auto* target = dynamic_cast<PointerTarget*>(c.get())) {
            if (target->touches(rect, p)) return true;
        } else if (auto* image = dynamic_cast<Image*>(c.get()); image && image->raycastTarget) {
            if (rect.contains(p)) return true;
        }
    }
    return false;
}

// The topmost raycast element under p inside one canvas: the last hit in drawing order.
void walk(GameObject& o, bool isRoot, Vec2 p, GameObject*& top) {
    // This and the returns below cut off the whole subtree, not just the one object.
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // A canvas inside a canvas is routed as a canvas of its own, in its own sort order.
    if (!isRoot && o.getComponent<Canvas>()) return;
    if (const auto* group = o.getComponent<CanvasGroup>(); group && group->enabled() && !group->takesPointers)
        return;
    if (const auto* rt = o.getComponent<RectTransform>(); rt && raycastHit(o, rt->canvasRect(), p))
        top = &o;
    // Children are walked even when the parent was missed, since they may reach outside its
    // rectangle. They come after it and in order, so the last hit to overwrite top is the one
    // drawn in front.
    for (const auto& child : o.children()) walk(*child, false, p, top);
}

// A pointer's canvas point; the handle only ever holds a Canvas.
Vec2 toCanvasOf(const Handle<Component>& canvas, Vec2 screen) {
    const auto* c = static_cast<const Canvas*>(canvas.get());
    return c ? c->toCanvas(screen) : screen;
}

}  // namespace

EventSystem& EventSystem::of(Engine& engine) {
    if (EventSystem* existing = find(engine)) return *existing;
    auto system = std::make_shared<EventSystem>(engine);
    // Taken before the move, which leaves the local pointer empty. Later calls return the existing
    // system above, so the hook is added once and a frame is not routed twice.
    EventSystem* raw = system.get();
    engine.setService<EventSystem>(std::move(system));
    engine.addInputHook([raw] { raw->processFrame(raw->engine_.rawInput()); });
    return *raw;
}

EventSystem* EventSystem::find(const Engine& engine) { return engine.service<EventSystem>(); }

// The list holds plain pointers, so a canvas has to be removed before it is destroyed. One already
// listed is not added again.
void EventSystem::addCanvas(Canvas& canvas) {
    for (Canvas* c : canvases_)
        if (c == &canvas) return;
    canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i] == &canvas) {
            canvases_.erase(canvases_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void EventSystem::fitCanvases() {
    const Vec2 screen = screenSize();
    for (Canvas* c : canvases_) c->fitScreen(screen);
}

void EventSystem::sortCanvases() {
    // Insertion sort into a kept buffer: a handful of canvases, and no allocation once warm.
    sorted_.clear();
    // The front of the list is the topmost canvas. With sort orders 0, 10 and 5 joining in that
    // order, the list grows as {0}, {10, 0}, {10, 5, 0}. On equal orders the canvas later in the
    // hierarchy goes first, as it is drawn over the other.
    for (Canvas* c : canvases_) {
        sorted_.push_back(c);
        for (size_t i = sorted_.size() - 1; i > 0; --i) {
            Canvas* a = sorted_[i - 1];
            bool swap = c->sortOrder > a->sortOrder;
            if (c->sortOrder == a->sortOrder)
                swap = HierarchyPlace(c->gameObject(), engine_).after(HierarchyPlace(a->gameObject(), engine_));
            if (!swap) break;
            sorted_[i] = a;
            sorted_[i - 1] = c;
        }
    }
}

EventSystem::Hit EventSystem::hitTest(Vec2 screenPoint) {
    Hit hit;
    if (!finite(screenPoint)) return hit;
    // Repeated here because a hit test can also be asked for outside the input phase, when the
    // screen size or a sort order may have changed since the last one.
    fitCanvases();
    sortCanvases();
    for (Canvas* canvas : sorted_) {
        if (!canvas->isActiveAndEnabled()) continue;
        const Vec2 p = canvas->toCanvas(screenPoint);
        GameObject* top = nullptr;
        walk(canvas->gameObject(), true, p, top);
        // Only a canvas with nothing under the point lets the search go on to the next. An element
        // without a target still ends it, with hit.target left null.
        if (!top) continue;
        hit.element = top;
        hit.canvas = canvas;
        hit.canvasPoint = p;
        // The climb starts at the element itself, so an image below a button finds the button. The
        // canvas's own object is the last one checked; a target above it is not reached.
        for (const GameObject* g = top; g; g = g->parent()) {
            if (PointerTarget* t = enabledTarget(*g)) {
                hit.target = t;
                break;
            }
            if (g == &canvas->gameObject()) break;
        }
        return hit;
    }
    return hit;
}

std::optional<Vec2> EventSystem::screenPoint(const GameObject& element, Vec2 normalized,
                                             Vec2 canvasOffset) {
    const auto* rt = element.getComponent<RectTransform>();
    auto* canvas = element.getComponentInParent<Canvas>();
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    canvas->fitScreen(screenSize());
    const Rect r = rt->canvasRect();
    // For a rectangle at x 100 and 200 wide, normalized x 0.5 with an offset of 10 gives canvas x
    // 210, which is screen x 420 at scale 2.
    const Vec2 p{r.x + r.width * normalized.x + canvasOffset.x,
                 r.y + r.height * normalized.y + canvasOffset.y};
    return canvas->toScreen(p);
}

// ---- scripted fingers ----

int32_t EventSystem::scriptedDown(Vec2 screenPoint) {
    // Ids count down from -2 because -1 is the mouse. The Began event only waits in pending, so no
    // target has been pressed yet when this returns.
    Scripted s;
    s.id = nextScripted_--;
    if (nextScripted_ > -2) nextScripted_ = -2;  // wrapped after two billion fingers
    s.position = screenPoint;
    s.pending.push_back({s.id, TouchPhase::Began, {screenPoint.x, screenPoint.y}});
    scripted_.push_back(std::move(s));
    return scripted_.back().id;
}

void EventSystem::scriptedMove(int32_t finger, Vec2 screenPoint) {
    for (Scripted& s : scripted_)
        if (s.id == finger && s.held) {
            s.position = screenPoint;
            // Moves are queued one by one, not merged, so several made before one frame are all
            // routed, in order.
            s.pending.push_back({s.id, TouchPhase::Moved, {screenPoint.x, screenPoint.y}});
            return;
        }
}

void EventSystem::scriptedUp(int32_t finger) {
    for (Scripted& s : scripted_)
        if (s.id == finger && s.held) {
            // Cleared at once, so further moves and lifts of this finger do nothing, while its
            // entry stays until the Ended event has been written out.
            s.held = false;
            s.pending.push_back({s.id, TouchPhase::Ended, {s.position.x, s.position.y}});
            return;
        }
}

bool EventSystem::scriptedHeld(int32_t finger) const {
    for (const Scripted& s : scripted_)
        if (s.id == finger) return s.held;
    return false;
}

// Device touches keep the first slots and scripted events follow. With two device touches and one
// scripted tap, Began and Ended fill slots 2 and 3, touchCount becomes 4 and the result is 2,
// which processFrame subtracts again.
int EventSystem::appendScripted(RawInputState& raw) {
    int count = raw.touchCount < 0 ? 0 : raw.touchCount;
    if (count > static_cast<int>(kMaxTouches)) count = static_cast<int>(kMaxTouches);
    const int deviceCount = count;
    for (Scripted& s : scripted_) {
        if (s.pending.empty() && s.held && count < static_cast<int>(kMaxTouches)) {
            raw.touches[static_cast<size_t>(count++)] = {s.id, TouchPhase::Stationary,
                                                        {s.position.x, s.position.y}};
            continue;
        }
        size_t used = 0;
        while (used < s.pending.size() && count < static_cast<int>(kMaxTouches))
            raw.touches[static_cast<size_t>(count++)] = s.pending[used++];
        // Events that found no free slot stay queued, in order, for the next frame.
        s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(used));
    }
    raw.touchCount = count;
    return count - deviceCount;
}

void EventSystem::retireScripted() {
    // Goes from back to front, so an erase shifts only entries already visited.
    for (size_t i = scripted_.size(); i-- > 0;)
        if (!scripted_[i].held && scripted_[i].pending.empty())
            scripted_.erase(scripted_.begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- routing ----

EventSystem::Pointer* EventSystem::pointer(int32_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerTarget* EventSystem::liveTarget(const Pointer& p) const {
    // Only pointer targets are ever stored, so the downcast is known to hold.
    Component* c = p.target.get();
    return c && !c->isDestroyed() ? static_cast<PointerTarget*>(c) : nullptr;
}

PointerTarget* EventSystem::owner(int32_t pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return liveTarget(p);
    return nullptr;
}

PointerEvent EventSystem::eventFor(const Pointer& p, PointerTarget& target, Vec2 canvasPoint) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = canvasPoint;
    e.delta = canvasPoint - p.lastPosition;
    e.pressPosition = p.pressPosition;
    if (const auto* rt = target.getComponent<RectTransform>()) e.rect = rt->canvasRect();
    return e;
}

void EventSystem::begin(int32_t id, Vec2 screen) {
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == id) {
            // A finger id reused without its end: the old press is lost, not clicked.
            lift(i, std::nullopt, true);
            break;
        }
    if (id != kMousePointerId) ++touchesBegun_;
    const Hit hit = hitTest(screen);
    Pointer p;
    p.id = id;
    p.seen = true;
    p.pressPosition = p.lastPosition = hit.canvasPoint;
    // A refusing target counts as none: the press is swallowed and nothing behind it is tried.
    PointerTarget* target = hit.target && hit.target->acceptsPointer() ? hit.target : nullptr;
    if (target) {
        p.target = Handle<Component>(target);
        p.canvas = Handle<Component>(hit.canvas);
    }
    // Stored before the call, so owner() already names the target while pointerDown runs. A
    // swallowed pointer is stored too, without a target, and its later events are dropped.
    pointers_.push_back(p);
    if (target) target->pointerDown(eventFor(p, *target, hit.canvasPoint));
}

void EventSystem::drag(Pointer& p, Vec2 screen) {
    PointerTarget* target = liveTarget(p);
    if (!target) return;
    if (!target->acceptsPointer()) {
        // Switched off or made not interactable while held: a hold control must let go.
        PointerEvent e = eventFor(p, *target, p.lastPosition);
        e.canceled = true;
        // The pointer stays in the list without a target, so switching the control back on does
        // not resume this press; a new one is needed.
        p.target.reset();
        target->pointerUp(e);
        return;
    }
    const Vec2 cp = toCanvasOf(p.canvas, screen);
    // Stationary touches and a held mouse arrive here every frame; without this check they would
    // send drags with no movement.
    if (cp.x == p.lastPosition.x && cp.y == p.lastPosition.y) return;
    // Built before lastPosition moves on, since the delta is taken from it: from (100, 50) to
    // (110, 45) it is (10, -5).
    const PointerEvent e = eventFor(p, *target, cp);
    p.lastPosition = cp;
    target->pointerDrag(e);
}

void EventSystem::lift(size_t index, std::optional<Vec2> screen, bool canceled) {
    // Copied and erased first, so the pointer no longer counts as held when pointerUp runs, and a
    // handler that changes the list cannot disturb this one.
    const Pointer p = pointers_[index];
    pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(index));
    PointerTarget* target = liveTarget(p);
    if (!target) return;
    const Vec2 cp = screen ? toCanvasOf(p.canvas, *screen) : p.lastPosition;
    PointerEvent e = eventFor(p, *target, cp);
    e.canceled = canceled || !target->acceptsPointer();
    // A click needs this: the lift point is tested afresh, so a panel that has opened above the
    // target makes it false. Without a screen point it stays false.
    e.over = !e.canceled && screen && hitTest(*screen).target == target;
    target->pointerUp(e);
}

void EventSystem::route(const TouchPoint& touch) {
    const Vec2 screen{touch.position.x, touch.position.y};
    // An ignored touch does not mark its pointer as seen, so a finger already down is canceled by
    // cancelLost at the end of the same frame.
    if (!finite(screen)) {
        if (!loggedBadTouch_) {
            loggedBadTouch_ = true;
            engine_.log().write("EventSystem: a touch at a position that is not a number was ignored");
        }
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Began:
            begin(touch.id, screen);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (Pointer* p = pointer(touch.id)) {
                p->seen = true;
                drag(*p, screen);
            }
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            for (size_t i = 0; i < pointers_.size(); ++i)
                if (pointers_[i].id == touch.id) {
                    lift(i, screen, touch.phase == TouchPhase::Canceled);
                    return;
                }
            return;
    }
}

// The index is tested again at each step because lift runs a handler that may change the list. The
// mouse is left out, as routeMouse follows it through mouseWasDown_.
void EventSystem::cancelLost() {
    // The raw state lists every finger that is down; one missing without its end was lost.
    for (size_t i = pointers_.size(); i-- > 0;)
        if (i < pointers_.size() && !pointers_[i].seen && pointers_[i].id != kMousePointerId)
            lift(i, std::nullopt, true);
}

void EventSystem::routeMouse(const RawInputState& raw) {
    // A pointer that leaves the device counts as released even with the button down. If it comes
    // back with the button still held, that begins a new press.
    const bool down = raw.pointerPresent && raw.key(Key::Mouse0);
    if (down && !mouseWasDown_) {
        route({kMousePointerId, TouchPhase::Began, raw.pointerPosition});
    } else if (down) {
        route({kMousePointerId, TouchPhase::Moved, raw.pointerPosition});
    } else if (mouseWasDown_) {
        // A pointer that left the device (the window lost it) is lost, not lifted over anything.
        route({kMousePointerId, raw.pointerPresent ? TouchPhase::Ended : TouchPhase::Canceled,
               raw.pointerPresent ? raw.pointerPosition : InputVec2{}});
    }
    mouseWasDown_ = down;
}

// Runs after all routing, so it sees the interface as the handlers left it. A target that stops
// accepting pointers under a resting mouse is told that the mouse left.
void EventSystem::updateHover(const RawInputState& raw) {
    PointerTarget* now = nullptr;
    if (raw.pointerPresent) {
        Hit hit = hitTest({raw.pointerPosition.x, raw.pointerPosition.y});
        if (hit.target && hit.target->acceptsPointer()) now = hit.target;
    }
    Component* before = hovered_.get();
    if (before == now) return;
    hovered_ = now ? Handle<Component>(now) : Handle<Component>();
    if (before && !before->isDestroyed()) static_cast<PointerTarget*>(before)->pointerHover(false);
    if (now) now->pointerHover(true);
}

void EventSystem::processFrame(RawInputState& raw) {
    fitCanvases();
    // Cleared before routing, which marks the pointers reported this frame; cancelLost then takes
    // the unmarked ones as lost.
    for (Pointer& p : pointers_) p.seen = false;
    const int merged = appendScripted(raw);
    const int count = raw.touchCount;
    for (int i = 0; i < count; ++i) route(raw.touches[static_cast<size_t>(i)]);
    // The scripted fingers were this frame's only; the device's own touches stay as it wrote them.
    raw.touchCount = count - merged;
    // Has to follow appendScripted: a lifted finger is dropped only once its queue is empty.
    retireScripted();
    routeMouse(raw);
    cancelLost();
    updateHover(raw);
}

}  // namespace rh
