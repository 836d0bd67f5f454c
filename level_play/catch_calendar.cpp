/*
 * Picks the day text for a catch: a CatchCalendar in the scene with a non-empty `today` wins,
 * otherwise the device's local date is formatted by dayText.
 */
#include "level_play/catch_calendar.h"

#include <ctime>

#include "shared/catch_records.h"

std::string CatchCalendar::day(rh::Engine& engine) {
    if (const CatchCalendar* c = engine.findObjectOfType<CatchCalendar>(); c && !c->today.empty()) return c->today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayText(local);
}

void CatchCalendar::bind(rh::Binder<CatchCalendar>& b) { b.field("today", &CatchCalendar::today); }
