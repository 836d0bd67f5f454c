#pragma once
// A finished level's result and the records kept of it: the star rules, the store keys of each
// level's best, and the words the screens use for a level's species. Shared by the level, which
// writes the records, and the menu's level cards, which show them.
#include <string>

#include "shared/game_enums.h"

struct HuntResult {
    int kills = 0;      // counted kills
    int shots = 0;      // spears fired
    int hits = 0;       // spears that struck a fish
    int timeLeft = 0;   // whole seconds on the countdown when the last fish needed fell
    int totalTime = 0;  // the level's countdown at the start
};

// Stars, one to three, for a completed level: one for completing it, one more for finishing with
// at least a third of the level's time left, and one more for spending no more than two spears a
// kill.
int starsFor(const HuntResult& r);

// Store keys of level n's records: its most stars, and its fastest completion in whole seconds
// of the countdown used (absent until it is first completed).
std::string bestStarsKey(int level);
std::string bestTimeKey(int level);

// Seconds as the countdown shows them: "1:05".
std::string clockText(int seconds);

// The species as a hunter counts it: "tuna", "barracudas", "fish" for a mix level.
const char* speciesWords(KillFishType species);
