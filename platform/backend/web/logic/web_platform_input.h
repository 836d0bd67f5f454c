#pragma once
// The browser's keyboard and mouse between two frames, written into the raw input state once per
// frame, the way the desktop's window does it. Fed by the page's DOM events (KeyboardEvent.code,
// MouseEvent.button, positions in CSS pixels inside the canvas), so it needs no browser to test.
//
// Positions leave in drawing-buffer pixels with the origin bottom-left (the space the interface
// is drawn and touched in). A key pressed and released between two frames still reads as held
// for one frame. With the pointer locked (captured) there is no pointer and the mouse's movement
// is mouseDelta for looking; unlocked, the mouse is one finger and does not turn the view.
#include <bitset>
#include <optional>
#include <string_view>

#include "platform/backend/common/pointer_scale.h"
#include "platform/core/input.h"

namespace rh::web {

// The key for a KeyboardEvent.code ("KeyW", "Digit1", "ShiftLeft", "Escape"), if the game has one.
std::optional<Key> keyFromCode(std::string_view code);
// Mouse0 left, Mouse1 right, Mouse2 middle, as on the desktop; DOM buttons are 0 left, 1 middle,
// 2 right, 3 back, 4 forward.
std::optional<Key> keyFromMouseButton(int domButton);

class WebPlatformInput {
public:
    // False for keys the game does not know (the browser keeps those, F5 and the like).
    bool onKey(std::string_view code, bool down);
    void onMouseButton(int domButton, bool down);
    // Position inside the canvas in CSS pixels; movement in CSS pixels since the last event
    // (the only thing that changes while the pointer is locked).
    void onMouseMove(double cssX, double cssY, double movementX, double movementY);
    void onPointerInside(bool inside) { inside_ = inside; }
    // Wheel notches, positive toward the player (the DOM's deltaY sign).
    void onWheel(double notches) { wheel_ -= static_cast<float>(notches); }
    // The page lost focus: keys released elsewhere would otherwise stay held.
    void releaseAll();
    void setSizes(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight);
    void setCaptured(bool captured);
    bool captured() const { return captured_; }

    // Writes keys, mouse buttons, pointer, movement and wheel; clears the joystick axes and the
    // touches (the page's touches are added after this).
    void fill(RawInputState& raw);

private:
    void onButton(std::optional<Key> key, bool down);
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> tapped_;
    double x_ = 0, y_ = 0;
    float dx_ = 0, dy_ = 0;
    float wheel_ = 0;
    bool inside_ = false;
    bool captured_ = false;
    PointerScale scale_;
};

}  // namespace rh::web
