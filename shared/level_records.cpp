/*
 * Turns a finished hunt's numbers into one to three stars, and builds the store keys and display
 * text for a level's records.
 */
#include "shared/level_records.h"

int starsFor(const HuntResult& r) {
    int stars = 1;
    // Whole seconds: a third of 100 s is met by 34 s left, not by 33.
    if (r.totalTime > 0 && r.timeLeft * 3 >= r.totalTime) ++stars;
    // 5 kills allow 10 spears and an 11th loses the star.
    if (r.shots <= 2 * r.kills) ++stars;
    return stars;
}

std::string bestStarsKey(int level) { return "bestStars_" + std::to_string(level); }
std::string bestTimeKey(int level) { return "bestTime_" + std::to_string(level); }

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

const char* speciesWords(KillFishType species) {
    const Species* row = speciesRow(species);
    return row ? row->words.data() : kAnySpeciesWords.data();
}
