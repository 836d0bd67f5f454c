#pragma once
// Keyboard-and-mouse play on a target with a mouse cursor. The level starts with the cursor
// free, so the mouse works the on-screen controls like a finger; the first movement key pressed
// during play switches the player's input hub to the named (keyboard) controls for the rest of
// the level. From then on the cursor is captured while the level is being played (mouse
// movement turns the view, the button fires) and released whenever the pause, objective,
// level-end or rating dialog, or the loading overlay, is up. Does nothing where the platform has
// no cursor.
#include "platform/core/engine.h"

class InputControl;

class CursorCapture : public rh::Behaviour<CursorCapture> {
public:
    rh::Handle<InputControl> controls;
    bool captured = false;  // what was last asked of the cursor; read-only for the inspector

    void update() override;
    void onDisable() override;
    void remapReferences(const rh::Remap& remap) override { remap.apply(controls); }

    static void bind(rh::Binder<CursorCapture>& b);

private:
    bool playing() const;
    void apply(bool capture);
};
