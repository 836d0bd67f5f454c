#pragma once
// The one router of pointers and touches, for every backend, the scenario runner and the bot.
// Once per frame, in the engine's input phase, it fits every canvas to the screen, reads the
// raw touches and the mouse (one more finger, through Mouse0 and the pointer position) and sends
// each new pointer to the topmost element under it. A pointer stays with the element it went
// down on until it lifts, so a drag that leaves a button is still that button's, and several
// fingers each drive their own control.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_target.h"

namespace rh {

class Canvas;

inline constexpr int32_t kMousePointerId = -1;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The engine's event system, made and hooked into the input phase on first use.
    static EventSystem& of(Engine& engine);
    static EventSystem* find(const Engine& engine);

    // Canvases join while enabled; Canvas does this itself.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    int canvasCount() const { return static_cast<int>(canvases_.size()); }

    // The screen the canvases are fitted to, in pixels. The interface models sit below the
    // device services, so whoever sets the game up says where the size comes from (the screen
    // service); without a source, or with a degenerate size, each canvas keeps its reference
    // resolution at scale 1.
    void setScreenSource(std::function<Vec2()> source) { screenSource_ = std::move(source); }
    Vec2 screenSize() const { return screenSource_ ? screenSource_() : Vec2{}; }

    // The input phase: fits the canvases, merges the scripted fingers into `raw`, routes every
    // touch and the mouse, and takes the scripted fingers out again.
    void processFrame(RawInputState& raw);

    // The element a pointer going down at this screen point reaches: `element` is the topmost
    // active raycast element (a pointer target or an Image with raycastTarget), `target` the
    // pointer target on it or above it in the hierarchy (null: the pointer is swallowed).
    struct Hit {
        GameObject* element = nullptr;
        PointerTarget* target = nullptr;
        Canvas* canvas = nullptr;
        Vec2 canvasPoint;
    };
    Hit hitTest(Vec2 screenPoint);

    // Screen pixels of a point inside an element: `normalized` across its canvas rectangle
    // (0.5, 0.5 is the centre), then `canvasOffset` canvas pixels further. Empty when the element
    // has no RectTransform or no enabled canvas above it.
    std::optional<Vec2> screenPoint(const GameObject& element, Vec2 normalized,
                                    Vec2 canvasOffset = {});

    // Scripted fingers, for scenarios, the bot and replays: each call queues one touch event that
    // the next input phase writes into the raw touches (in call order, so a finger can go down
    // and up within one frame, as a quick tap does on a phone). A finger held and not moved is
    // reported stationary every frame until it is lifted.
    int32_t scriptedDown(Vec2 screenPoint);
    void scriptedMove(int32_t finger, Vec2 screenPoint);
    void scriptedUp(int32_t finger);
    bool scriptedHeld(int32_t finger) const;
    // Down and up at one point in the same frame.
    void scriptedTap(Vec2 screenPoint) { scriptedUp(scriptedDown(screenPoint)); }

    // The target a pointer is held by (null when none, or when it was swallowed).
    PointerTarget* owner(int32_t pointerId) const;
    int heldPointers() const { return static_cast<int>(pointers_.size()); }
    // Fingers (every pointer but the mouse, scripted ones included) that have gone down so far:
    // whoever wants to know that the player touched the screen compares it with an earlier count.
    uint64_t touchesBegun() const { return touchesBegun_; }

private:
    struct Pointer {
        int32_t id = 0;
        Handle<Component> target;  // a PointerTarget; empty when swallowed
        Handle<Component> canvas;
        Vec2 pressPosition, lastPosition;  // canvas pixels of the target's canvas
        bool seen = false;                 // reported this frame
    };
    struct Scripted {
        int32_t id = 0;
        Vec2 position;
        bool held = true;
        std::vector<TouchPoint> pending;
    };

    void fitCanvases();
    void sortCanvases();
    void route(const TouchPoint& touch);
    void begin(int32_t id, Vec2 screen);
    void drag(Pointer& p, Vec2 screen);
    void lift(size_t index, std::optional<Vec2> screen, bool canceled);
    void cancelLost();
    void routeMouse(const RawInputState& raw);
    void updateHover(const RawInputState& raw);
    Pointer* pointer(int32_t id);
    PointerTarget* liveTarget(const Pointer& p) const;
    PointerEvent eventFor(const Pointer& p, PointerTarget& target, Vec2 canvasPoint) const;
    int appendScripted(RawInputState& raw);
    void retireScripted();

    Engine& engine_;
    std::function<Vec2()> screenSource_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Pointer> pointers_;
    std::vector<Scripted> scripted_;
    int32_t nextScripted_ = -2;
    bool mouseWasDown_ = false;
    bool loggedBadTouch_ = false;
    uint64_t touchesBegun_ = 0;
    Handle<Component> hovered_;
};

}  // namespace rh
