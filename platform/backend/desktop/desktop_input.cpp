/*
 * Window events add up here between frames, and fill drains them into the raw state. Held keys and
 * the cursor position carry over from one fill to the next, while taps, movement and wheel are
 * cleared by it. A second fill in the same frame would therefore miss them.
 */
#include "platform/backend/desktop/desktop_input.h"

#include "platform/backend/desktop/glfw_keys.h"

namespace rh::desktop {

namespace {
constexpr int kRelease = 0;
constexpr int kPress = 1;
}  // namespace

void DesktopInput::onKey(int glfwKey, int action) { onButton(keyFromGlfw(glfwKey), action); }

void DesktopInput::onMouseButton(int glfwButton, int action) { onButton(mouseButtonFromGlfw(glfwButton), action); }

void DesktopInput::onButton(std::optional<Key> key, int action) {
    // A button without a Key has no bit in the sets.
    if (!key) return;
    auto bit = static_cast<std::size_t>(*key);
    // A repeat (2) takes neither branch, so holding a key does not count as fresh taps.
    if (action == kPress) {
        held_.set(bit);
        tapped_.set(bit);
    } else if (action == kRelease) {
        held_.reset(bit);
    }
}

void DesktopInput::onCursor(double x, double y) {
    cursorX_ = x;
    cursorY_ = y;
    // Without an earlier position there is nothing to subtract from, so this event only sets the
    // reference.
    if (haveLast_) {
        dx_ += static_cast<float>(x - lastX_);
        dy_ -= static_cast<float>(y - lastY_);  // window y grows downward; ours grows up
    }
    lastX_ = x;
    lastY_ = y;
    haveLast_ = true;
}

void DesktopInput::setSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight) {
    scale_.setSizes(windowWidth, windowHeight, framebufferWidth, framebufferHeight);
}

void DesktopInput::setCaptured(bool captured) {
    // Setting the same state again must not throw away movement gathered since the last fill.
    if (captured == captured_) return;
    captured_ = captured;
    // The cursor jumps when GLFW hides or shows it; that jump is not the player's movement.
    haveLast_ = false;
    dx_ = dy_ = 0;
}

void DesktopInput::fill(RawInputState& raw) {
    raw.keys = held_ | tapped_;
    tapped_.reset();
    raw.joystickAxes.fill(0);
    raw.touchCount = 0;

    raw.pointerPresent = inside_ && !captured_;
    raw.pointerPosition = scale_.toFramebuffer(cursorX_, cursorY_);
    if (captured_) {
        raw.mouseDelta = {dx_, dy_};
    } else {
        raw.mouseDelta = {0, 0};
    }
    dx_ = dy_ = 0;
    raw.mouseWheel = wheel_;
    wheel_ = 0;
}

}  // namespace rh::desktop
