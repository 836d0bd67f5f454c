#pragma once
// Keeps one reminder pending on the device: every start of its scene cancels the reminder an
// earlier start scheduled and schedules a fresh one `Hours` later, so the player only sees it
// after staying away that long. Errors of the notification facility stay inside this component.
#include <cstdint>
#include <string>

#include "platform/core/engine.h"

class DailyNotification : public rh::Behaviour<DailyNotification> {
public:
    static constexpr int32_t kNotificationId = 1234;

    int32_t Hours = 24;
    std::string MessageText = "The reef is waiting. Come back and hunt!";

    void start() override;
    void ScheduleCustom();

    static void bind(rh::Binder<DailyNotification>& b);
};
