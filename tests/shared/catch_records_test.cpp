/*
 * Checks how catches are counted and dated per species in the store, how damaged records are read
 * and repaired, and how days are written and shown. Each test that stores anything has its own
 * MemoryStore, so no records carry over. Keys are compared as literal text, because a changed key
 * would leave earlier records unread.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/core/memory_store.h"
#include "shared/catch_records.h"

namespace {

TEST(CatchRecords, ACatchCountsAndTheFirstDayIsKeptForGood) {
    rh::MemoryStore store;
    EXPECT_EQ(readCatch(store, KillFishType::tunafish).count, 0);
    EXPECT_EQ(readCatch(store, KillFishType::tunafish).firstDay, "");
    recordCatch(store, KillFishType::tunafish, "2026-03-14");
    recordCatch(store, KillFishType::tunafish, "2026-04-01");
    recordCatch(store, KillFishType::eel, "2026-04-01");
    const CatchRecord tuna = readCatch(store, KillFishType::tunafish);
    EXPECT_EQ(tuna.count, 2);
    EXPECT_EQ(tuna.firstDay, "2026-03-14");
    // The key uses a shorter word than the enumerator tunafish, so it cannot be derived from the
    // enum name.
    EXPECT_EQ(store.getInt("caught_tuna", 0), 2);
    EXPECT_EQ(store.getString("firstCatch_tuna"), "2026-03-14");
    EXPECT_EQ(readCatch(store, KillFishType::eel).count, 1);
    EXPECT_EQ(readCatch(store, KillFishType::shark).count, 0);
    // "Any fish" is no species: nothing is written for it.
    recordCatch(store, KillFishType::mix, "2026-04-01");
    // mix maps to an empty key, so a catch that was not held back would show up under it.
    EXPECT_EQ(caughtKey(KillFishType::mix), "");
    EXPECT_FALSE(store.hasKey(""));
}

TEST(CatchRecords, DamagedRecordsReadAsSenseAndAreRepaired) {
    rh::MemoryStore store;
    // A negative count reads as none; a count without a day gets today's on the next catch.
    store.setInt("caught_shark", -4);
    // The day is hidden while the count reads as 0. The next catch then counts from 0 to 1 and
    // replaces the old day instead of keeping it.
    store.setString("firstCatch_shark", "2020-01-01");
    EXPECT_EQ(readCatch(store, KillFishType::shark).count, 0);
    EXPECT_EQ(readCatch(store, KillFishType::shark).firstDay, "");
    recordCatch(store, KillFishType::shark, "2026-05-05");
    EXPECT_EQ(readCatch(store, KillFishType::shark).count, 1);
    EXPECT_EQ(readCatch(store, KillFishType::shark).firstDay, "2026-05-05");
    store.setInt("caught_eel", 3);
    recordCatch(store, KillFishType::eel, "2026-05-06");
    EXPECT_EQ(readCatch(store, KillFishType::eel).firstDay, "2026-05-06");
    // Adding one to INT_MAX would overflow a signed int, so the count has to stay at its limit.
    store.setInt("caught_sunfish", INT_MAX);
    recordCatch(store, KillFishType::sunfish, "2026-05-06");
    EXPECT_EQ(readCatch(store, KillFishType::sunfish).count, INT_MAX);
}

TEST(CatchRecords, DaysAreStoredAsDigitsAndShownAsWords) {
    std::tm day{};
    // std::tm counts years from 1900 and months from 0, so 126, 11, 31 is 2026-12-31. The second
    // date checks that month and day are padded to two digits.
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 31;
    EXPECT_EQ(dayText(day), "2026-12-31");
    day.tm_mon = 0;
    day.tm_mday = 5;
    EXPECT_EQ(dayText(day), "2026-01-05");
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Anything but four, two and two digits joined by dashes, with a month of 1 to 12 and a day no
    // higher than 31, gives an empty text rather than a wrong date.
    const Case cases[] = {
        {"2026-12-31", "31 Dec 2026"}, {"2027-01-05", "5 Jan 2027"}, {"", ""},
        {"2026-13-01", ""},            {"2026-00-10", ""},           {"2026-1-5", ""},
        {"2026/01/05", ""},            {"20x6-01-05", ""},           {"2026-01-32", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dayWords(c.stored), c.shown) << c.stored;
}

TEST(CatchRecords, NineSpeciesEachWithItsOwnKeysAndName) {
    std::set<std::string> keys, names;
    for (KillFishType s : kCatchSpecies) {
        keys.insert(caughtKey(s));
        keys.insert(firstCatchKey(s));
        names.insert(speciesName(s));
    }
    // Nine species with two keys each make 18; a key shared by two species would shrink the set.
    EXPECT_EQ(keys.size(), 18u);
    EXPECT_EQ(names.size(), 9u);
    EXPECT_STREQ(speciesName(KillFishType::napolean), "Napoleon fish");
    EXPECT_EQ(firstCatchKey(KillFishType::bluetang), "firstCatch_bluetang");
}

}  // namespace
