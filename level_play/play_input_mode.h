#pragma once
// Which hands the player plays with: fingers on the on-screen controls, or keys and mouse. The
// first key pressed during play, the mouse turning the view, or a mouse click on the view
// switches to keys and mouse: the input hub reads the named controls, and the touch controls
// (stick, Rise, Sink, Fire, Aim, Reload, Swap) fade out and let every pointer through. A finger
// on the screen switches back at once, and the controls fade in again. Escape and the function
// keys (pause, debug overlay, full screen) switch nothing. CursorCapture holds the cursor while
// keys and mouse play.
#include <vector>

#include "platform/core/engine.h"

namespace rh {
class CanvasGroup;
}
class InputControl;

class PlayInputMode : public rh::Behaviour<PlayInputMode> {
public:
    static constexpr float kFadeSeconds = 0.3f;

    rh::Handle<InputControl> controls;
    std::vector<rh::Handle<rh::CanvasGroup>> touchControls;
    // Read-only, for the inspector and scenarios: the mode, and the touch controls' alpha.
    bool keysAndMouse = false;
    float touchAlpha = 1;

    void update() override;
    void remapReferences(const rh::Remap& remap) override;

    static void bind(rh::Binder<PlayInputMode>& b);

private:
    bool keyOrMouseLook() const;
    void setMode(bool keys);
    void fade();

    uint64_t touchesSeen_ = 0;
    bool touchesCounted_ = false;
};
