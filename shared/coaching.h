#pragma once
// First-time coaching: the four things a new diver is shown in level 1 (move, look, fire, aim),
// in that order, one prompt at a time, each gone for good once the player has done it. What was
// learnt is kept in the store under one key a step, so a restart or a new run never shows it
// again. The words follow the hands the player uses: fingers on the on-screen controls, or keys
// and mouse.
#include <array>

namespace rh {
class KeyValueStore;
}

enum class CoachStep { move, look, fire, aim, none };

inline constexpr int kCoachSteps = 4;

// "coach_move", "coach_look", "coach_fire", "coach_aim"; empty for none.
const char* coachKey(CoachStep step);
// "move", …, "none", as scenarios and the log name a step.
const char* coachName(CoachStep step);
// The prompt for a step in the player's hands; empty for none.
const char* coachPrompt(CoachStep step, bool keysAndMouse);

// The only level that coaches: the first one a new player dives.
inline constexpr int kCoachLevel = 1;

struct CoachProgress {
    std::array<bool, kCoachSteps> done{};

    static CoachProgress load(const rh::KeyValueStore& store);
    // Marks a step learnt and keeps it; false when it already was.
    bool learn(CoachStep step, rh::KeyValueStore& store);
    bool learnt(CoachStep step) const;
    // The first step not yet learnt, or none.
    CoachStep next() const;
};
