/*
 * Remembers which coaching steps the player has learnt and picks the next one to teach. load fills
 * the flags from the store, learn updates memory and store together, and next walks the flags in
 * enum order.
 */
#include "shared/coaching.h"

#include "platform/core/store.h"

namespace {

int index(CoachStep step) { return static_cast<int>(step); }
// Guards the done array: only values from 0 to kCoachSteps - 1 may index it.
bool real(CoachStep step) { return index(step) >= 0 && index(step) < kCoachSteps; }

}  // namespace

// Progress is saved under these keys, so changing one makes a learnt step read as new.
const char* coachKey(CoachStep step) {
    switch (step) {
        case CoachStep::move: return "coach_move";
        case CoachStep::look: return "coach_look";
        case CoachStep::fire: return "coach_fire";
        case CoachStep::aim: return "coach_aim";
        case CoachStep::none: break;
    }
    return "";
}

const char* coachName(CoachStep step) {
    switch (step) {
        case CoachStep::move: return "move";
        case CoachStep::look: return "look";
        case CoachStep::fire: return "fire";
        case CoachStep::aim: return "aim";
        case CoachStep::none: break;
    }
    return "none";
}

const char* coachPrompt(CoachStep step, bool keysAndMouse) {
    switch (step) {
        case CoachStep::move: return keysAndMouse ? "W A S D to swim" : "Push the stick to swim";
        case CoachStep::look: return keysAndMouse ? "Move the mouse to look around" : "Drag on the right to look around";
        case CoachStep::fire: return keysAndMouse ? "Click to fire a spear" : "Tap Fire to fire a spear";
        case CoachStep::aim: return keysAndMouse ? "Right-click to aim down the sights" : "Tap Aim to aim down the sights";
        case CoachStep::none: break;
    }
    return "";
}

CoachProgress CoachProgress::load(const rh::KeyValueStore& store) {
    CoachProgress p;
    // A missing key reads as not learnt, and any nonzero value as learnt.
    for (int i = 0; i < kCoachSteps; ++i) p.done[static_cast<size_t>(i)] = store.getInt(coachKey(CoachStep(i)), 0) != 0;
    return p;
}

// A value outside the steps counts as learnt, so learn never writes under an empty key.
bool CoachProgress::learnt(CoachStep step) const { return !real(step) || done[static_cast<size_t>(index(step))]; }

bool CoachProgress::learn(CoachStep step, rh::KeyValueStore& store) {
    // True is returned only when the step is newly learnt; a repeat writes nothing.
    if (learnt(step)) return false;
    done[static_cast<size_t>(index(step))] = true;
    store.setInt(coachKey(step), 1);
    return true;
}

CoachStep CoachProgress::next() const {
    for (int i = 0; i < kCoachSteps; ++i)
        if (!done[static_cast<size_t>(i)]) return CoachStep(i);
    return CoachStep::none;
}
