#pragma once
// The catch log's records: for each species, how many the player has speared and
// the day of the first, kept in the store with the rest of the progress ("caught_tuna" = 3,
// "firstCatch_tuna" = "2026-12-31"). Written by the level at each kill, read by the menu's log.
#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include "shared/game_enums.h"

namespace rh {
class KeyValueStore;
}

// The species in the log's order, as the kit counts them.
inline constexpr std::array<KillFishType, kSpecies.size()> kCatchSpecies = [] {
    std::array<KillFishType, kSpecies.size()> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<KillFishType>(i + 1);
    return all;
}();

struct CatchRecord {
    int count = 0;
    std::string firstDay;  // "YYYY-MM-DD"; empty until the first catch
};

// "caught_shark", "firstCatch_shark"; empty for mix, which is no species.
std::string caughtKey(KillFishType species);
std::string firstCatchKey(KillFishType species);

CatchRecord readCatch(const rh::KeyValueStore& store, KillFishType species);
// One more of the species; the first catch also keeps `today`. Mix is ignored. A count that
// would pass the largest int stays there.
void recordCatch(rh::KeyValueStore& store, KillFishType species, std::string_view today);

// The calendar day as stored: "2026-12-31".
std::string dayText(const std::tm& day);
// A stored day as the log shows it, "31 Dec 2026"; empty when it is not a day.
std::string dayWords(std::string_view day);

// One fish as the log names it: "Shark", "Manta ray", "Napoleon fish".
const char* speciesName(KillFishType species);
