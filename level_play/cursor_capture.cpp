/*
 * Decides each frame whether the mouse cursor should be captured and tells the cursor service only
 * when the answer changes. The same inPlay() test also gates the coaching prompts, so a new dialog
 * or overlay has to join its list to stop both.
 */
#include "level_play/cursor_capture.h"

#include "level_play/gameplay_script_handler.h"
#include "platform/device/cursor_service.h"
#include "player_control/input_control.h"
#include "shared/my_game_constants.h"

namespace {
// Below this time scale the game is frozen behind a dialog.
constexpr float kPausedTimeScale = 0.00001f;

// Checks the whole hierarchy, so a dialog under an inactive parent counts as hidden, as does an
// empty handle.
bool shown(const rh::Handle<rh::GameObject>& h) {
    const rh::GameObject* o = h.get();
    return o && o->activeInHierarchy();
}
}  // namespace

bool CursorCapture::inPlay(rh::Engine& engine) {
    if (!MyGameConstants::buttons_Visible || engine.timeScale() <= kPausedTimeScale) return false;
    const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
    if (!g) return false;
    for (const auto* dialog : {&g->objective_dailoug, &g->pause_dailoug, &g->level_fail, &g->level_complete,
                               &g->rate_us_dialoug, &g->loadingScreenObject})
        if (shown(*dialog)) return false;
    return true;
}

void CursorCapture::apply(bool capture) {
    if (capture == captured) return;
    captured = capture;
    if (auto* cursor = engine().service<rh::CursorService>()) cursor->setCaptured(capture);
}

void CursorCapture::update() {
    if (!engine().service<rh::CursorService>()) return;
    const InputControl* in = controls.get();
    apply(in && in->useSystem_Controls && inPlay(engine()));
}

// The cursor is released here because it would otherwise stay captured with no update() to let it
// go.
void CursorCapture::onDisable() { apply(false); }

void CursorCapture::bind(rh::Binder<CursorCapture>& b) { b.field("captured", &CursorCapture::captured); }
