/*
 * Keeps the catch counts and first days in the store, and converts days between calendar, stored
 * and shown form. speciesRow decides what is a species: a value without a row gets empty keys, an
 * empty record and no write. recordCatch reads through readCatch, so both judge a stored count
 * alike.
 */
#include "shared/catch_records.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/core/store.h"

namespace {

// The whole text must be a number: "12a" and "" fail, because parsing must succeed and stop at the
// end.
bool number(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

std::string caughtKey(KillFishType species) {
    const Species* row = speciesRow(species);
    return row ? "caught_" + std::string(row->storeKey) : std::string();
}

std::string firstCatchKey(KillFishType species) {
    const Species* row = speciesRow(species);
    return row ? "firstCatch_" + std::string(row->storeKey) : std::string();
}

CatchRecord readCatch(const rh::KeyValueStore& store, KillFishType species) {
    CatchRecord r;
    if (!speciesRow(species)) return r;
    // A negative stored count reads as 0, and its first day is then ignored.
    r.count = std::max(0, store.getInt(caughtKey(species), 0));
    if (r.count > 0) r.firstDay = store.getString(firstCatchKey(species), "");
    return r;
}

void recordCatch(rh::KeyValueStore& store, KillFishType species, std::string_view today) {
    if (!speciesRow(species)) return;
    const CatchRecord r = readCatch(store, species);
    store.setInt(caughtKey(species), r.count == INT_MAX ? INT_MAX : r.count + 1);
    // Also fills in a day that is missing although the count is above 0.
    if (r.count == 0 || r.firstDay.empty()) store.setString(firstCatchKey(species), today);
}

std::string dayText(const std::tm& day) {
    auto two = [](int v) {
        v = std::clamp(v, 0, 99);
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    // Clamping keeps the result at ten characters, the length dayWords requires; 2026 is written
    // as "20" and "26".
    const int y = std::clamp(day.tm_year + 1900, 0, 9999);
    return two(y / 100) + two(y % 100) + "-" + two(day.tm_mon + 1) + "-" + two(day.tm_mday);
}

std::string dayWords(std::string_view day) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int y = 0, m = 0, d = 0;
    // The length is tested first, so the fixed positions exist.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !number(day.substr(0, 4), y) ||
        !number(day.substr(5, 2), m) || !number(day.substr(8, 2), d))
        return "";
    if (m < 1 || m > 12 || d < 1 || d > 31) return "";
    // Numbers lose their leading zeros: "2026-01-05" gives "5 Jan 2026".
    return std::to_string(d) + " " + kMonths[m - 1] + " " + std::to_string(y);
}

const char* speciesName(KillFishType species) {
    const Species* row = speciesRow(species);
    return row ? row->logName.data() : "";
}
