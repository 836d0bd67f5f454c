#pragma once
// Keyboard-and-mouse play on a target with a mouse cursor: while the player's input hub reads the
// named (keyboard) controls (PlayInputMode switches it) the cursor is captured as long as the
// level is being played (mouse movement turns the view, the button fires) and released whenever
// the pause, objective, level-end or rating dialog, or the loading overlay, is up. Does nothing
// where the platform has no cursor.
#include "platform/core/engine.h"

class InputControl;

class CursorCapture : public rh::Behaviour<CursorCapture> {
public:
    rh::Handle<InputControl> controls;
    bool captured = false;  // what was last asked of the cursor; read-only for the inspector

    // The level is being played: controls up, time running, no dialog or overlay.
    static bool inPlay(rh::Engine& engine);

    void update() override;
    void onDisable() override;
    void remapReferences(const rh::Remap& remap) override { remap.apply(controls); }

    static void bind(rh::Binder<CursorCapture>& b);

private:
    void apply(bool capture);
};
