/*
 * Measures swimming, turning, shots and zoom in each frame of play, marks the steps learnt in the
 * saved progress and puts the next unlearnt one on the panel. start() has to come first: it loads
 * that progress and fixes the shot count later firing is compared with. learn() takes down the
 * prompt it answers and opens the gap that update() counts down before the next one.
 */
#include "level_play/coach_prompts.h"

#include <cmath>

#include "level_play/cursor_capture.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/play_input_mode.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"

namespace {

// A turn this large in one frame is the level placing the diver, not the player looking.
constexpr float kSnapDegrees = 30;

}  // namespace

void CoachPrompts::start() {
    progress_ = CoachProgress::load(engine().store());
    for (KitWeapon* w : engine().findObjectsOfType<KitWeapon>(true)) weapons_.emplace_back(w);
    // The fire step needs a total above this one, so shots already counted at start teach nothing.
    shotsAtStart_ = shotsFired();
    for (bool d : progress_.done) learntCount += d;
    show(CoachStep::none);
}

int CoachPrompts::shotsFired() const {
    int n = 0;
    for (const auto& h : weapons_)
        if (const KitWeapon* w = h.get()) n += w->shotsFired;
    return n;
}

bool CoachPrompts::coaching() const {
    const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
    return g && g->selectedLevel_Prefs == kCoachLevel && progress_.next() != CoachStep::none;
}

void CoachPrompts::learn(CoachStep step) {
    // watch() calls this in every frame its condition holds; only a true return is counted, logged
    // and followed by a gap.
    if (!progress_.learn(step, engine().store())) return;
    ++learntCount;
    engine().log().write(std::string("Coaching: ") + coachName(step) + " learnt");
    if (prompt == coachName(step)) {
        show(CoachStep::none);
        gap_ = kGapSeconds;
    }
}

// Every step not yet learnt, whichever prompt is up.
void CoachPrompts::watch() {
    const float dt = engine().time().deltaTime;
    if (const InputControl* in = controls.get(); in && (in->moveX != 0 || in->moveY != 0)) {
        moved_ += dt;
        if (moved_ >= kMoveSeconds) learn(CoachStep::move);
    }
    if (const KitMouseLook* l = look.get()) {
        if (lookSeen_) {
            const float turn = std::abs(l->rotationX - lastYaw_) + std::abs(l->rotationY - lastPitch_);
            // Frames turning 12 and then 9 degrees add up to 21 and pass the 20 needed; a frame of
            // 30 or more adds nothing.
            if (turn < kSnapDegrees) turned_ += turn;
            if (turned_ >= kLookDegrees) learn(CoachStep::look);
        }
        lastYaw_ = l->rotationX;
        lastPitch_ = l->rotationY;
        lookSeen_ = true;
    }
    if (shotsFired() > shotsAtStart_) learn(CoachStep::fire);
    if (const KitPlayer* p = player.get(); p && p->zoomed) learn(CoachStep::aim);
}

void CoachPrompts::show(CoachStep step) {
    prompt = coachName(step);
    if (rh::GameObject* o = panel.get(); o && o->activeSelf() != (step != CoachStep::none))
        o->setActive(step != CoachStep::none);
    if (rh::Text* t = text.get(); t && step != CoachStep::none) {
        const PlayInputMode* m = mode.get();
        t->setText(coachPrompt(step, m && m->keysAndMouse));
    }
}

void CoachPrompts::update() {
    // Clearing lookSeen_ makes the next watched frame only record the angles, so a turn made
    // meanwhile is not measured.
    if (!coaching() || !CursorCapture::inPlay(engine())) {
        // A dialog, the level's placing of the diver or another level: nothing turned counts.
        lookSeen_ = false;
        if (prompt != "none") show(CoachStep::none);
        return;
    }
    watch();
    // watch() has already run, so steps can still be learnt during the gap.
    if (gap_ > 0) {
        gap_ -= engine().time().deltaTime;
        return;
    }
    show(progress_.next());
}

void CoachPrompts::remapReferences(const rh::Remap& remap) {
    remap.apply(panel);
    remap.apply(text);
    remap.apply(controls);
    remap.apply(mode);
    remap.apply(look);
    remap.apply(player);
    for (auto& h : weapons_) remap.apply(h);
}

void CoachPrompts::bind(rh::Binder<CoachPrompts>& b) {
    b.field("prompt", &CoachPrompts::prompt).field("learntCount", &CoachPrompts::learntCount);
}
