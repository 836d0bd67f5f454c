#pragma once
#include <optional>
// Collects the window's keyboard and mouse events between two frames and writes them into the
// raw input state once per frame. Kept apart from GLFW's callbacks so it can be driven by hand.
//
// Positions arrive in window coordinates (origin top-left, y down) and leave in framebuffer
// pixels with the origin bottom-left, the space the interface is drawn and touched in. A key
// pressed and released between two frames still reads as held for one frame, so a quick tap is
// never lost. With the cursor captured there is no pointer (nothing points at buttons) and mouse
// movement becomes mouseDelta for looking; released, the mouse is one finger and movement does
// not turn the view.
#include <bitset>

#include "platform/backend/common/pointer_scale.h"
#include "platform/core/input.h"

namespace rh::desktop {

class DesktopInput {
public:
    // GLFW actions: 0 release, 1 press, 2 repeat.
    void onKey(int glfwKey, int action);
    void onMouseButton(int glfwButton, int action);
    void onCursor(double x, double y);
    void onCursorInside(bool inside) { inside_ = inside; }
    void onScroll(double yOffset) { wheel_ += static_cast<float>(yOffset); }
    // Window size in screen coordinates and framebuffer size in pixels (they differ on high-dpi
    // screens).
    void setSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight);

    void setCaptured(bool captured);
    bool captured() const { return captured_; }

    // Writes keys, mouse buttons, pointer, movement and wheel; clears the joystick axes and
    // touches (the platform adds the pads after this).
    void fill(RawInputState& raw);

private:
    // Keys and mouse buttons share the held and tapped sets.
    void onButton(std::optional<Key> key, int action);
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> tapped_;  // pressed since the last fill
    double cursorX_ = 0, cursorY_ = 0;
    double lastX_ = 0, lastY_ = 0;
    bool haveLast_ = false;
    float dx_ = 0, dy_ = 0;
    float wheel_ = 0;
    bool inside_ = false;
    bool captured_ = false;
    PointerScale scale_;
};

}  // namespace rh::desktop
