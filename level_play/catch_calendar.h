#pragma once
// The day a catch is logged on: the device's local calendar, unless `today` names one (a replay
// or a test pins the day so the log reads the same on any date). Lives on the gameplay screen.
#include <string>

#include "platform/core/engine.h"

class CatchCalendar : public rh::Behaviour<CatchCalendar> {
public:
    std::string today;  // "YYYY-MM-DD"; empty for the device's calendar

    // The day of a catch made now in this engine's scene.
    static std::string day(rh::Engine& engine);

    static void bind(rh::Binder<CatchCalendar>& b);
};
