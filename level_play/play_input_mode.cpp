#include "level_play/play_input_mode.h"

#include <algorithm>

#include "level_play/cursor_capture.h"
#include "platform/kit/touchpad_camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "player_control/input_control.h"

namespace {

// Keys that mean play: everything on the keyboard but Escape (the back key pauses) and the
// function keys (the window's own).
bool playKey(rh::Key k) {
    if (k == rh::Key::Escape) return false;
    return k < rh::Key::F1 || k > rh::Key::F12;
}

}  // namespace

bool PlayInputMode::keyOrMouseLook() const {
    const rh::InputManager& in = engine().input();
    for (size_t i = 0; i < static_cast<size_t>(rh::Key::Mouse0); ++i) {
        const auto k = static_cast<rh::Key>(i);
        if (playKey(k) && in.getKeyDown(k)) return true;
    }
    // Named movement, as scripts and replays hold it.
    for (const char* name : {"Forward", "Back", "Left", "Right"})
        if (in.getButtonDown(name)) return true;
    const rh::InputVec2 moved = engine().rawInput().mouseDelta;
    if (moved.x != 0 || moved.y != 0) return true;
    // A click on the view, where a finger would drag the look pad: the player means to look.
    if (const rh::EventSystem* events = rh::EventSystem::find(engine()))
        if (dynamic_cast<TouchpadCamera*>(events->owner(rh::kMousePointerId))) return true;
    return false;
}

void PlayInputMode::setMode(bool keys) {
    keysAndMouse = keys;
    if (InputControl* in = controls.get()) in->useSystem_Controls = keys;
    for (const auto& h : touchControls)
        if (rh::CanvasGroup* g = h.get()) g->takesPointers = !keys;
}

void PlayInputMode::update() {
    if (const rh::EventSystem* events = rh::EventSystem::find(engine())) {
        const uint64_t touches = events->touchesBegun();
        const bool touched = touchesCounted_ && touches != touchesSeen_;
        touchesSeen_ = touches;
        touchesCounted_ = true;
        if (touched && keysAndMouse) setMode(false);
    }
    if (!keysAndMouse && CursorCapture::inPlay(engine()) && keyOrMouseLook()) setMode(true);
    fade();
}

// Real time, so the controls still come back while a dialog has the game frozen.
void PlayInputMode::fade() {
    const float target = keysAndMouse ? 0.0f : 1.0f;
    if (touchAlpha == target) return;
    const float step = engine().time().unscaledDeltaTime / kFadeSeconds;
    touchAlpha = touchAlpha < target ? std::min(target, touchAlpha + step) : std::max(target, touchAlpha - step);
    for (const auto& h : touchControls)
        if (rh::CanvasGroup* g = h.get()) g->alpha = touchAlpha;
}

void PlayInputMode::remapReferences(const rh::Remap& remap) {
    remap.apply(controls);
    for (auto& h : touchControls) remap.apply(h);
}

void PlayInputMode::bind(rh::Binder<PlayInputMode>& b) {
    b.field("keysAndMouse", &PlayInputMode::keysAndMouse).field("touchAlpha", &PlayInputMode::touchAlpha);
}
