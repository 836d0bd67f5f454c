/*
 * Replaces the pending reminder at scene start. start cancels the one with the fixed id and then
 * calls ScheduleCustom, which fills in a notification from Hours, MessageText and the product name
 * and hands it to the notification service. The cancel has to come first: both steps use the same
 * id, so a later cancel would hit the new reminder.
 */
#include "services/daily_notification.h"

#include <ctime>
#include <exception>
#include <stdexcept>

#include "platform/device/app_info_service.h"
#include "platform/sdk/local_notifications.h"

namespace {

// Turns a missing service into an exception, so both callers can use the result directly and leave
// the failure to their own catch block.
rh::LocalNotifications& facility(rh::Engine& engine) {
    auto* n = engine.service<rh::LocalNotifications>();
    if (!n) throw std::runtime_error("no local-notification facility");
    return *n;
}

std::string localNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%c", &tm);
    return buf;
}

}  // namespace

void DailyNotification::start() {
    try {
        facility(engine()).cancel(kNotificationId);
        engine().log().write("Notification: Daily Notification Canceled.");
    } catch (const std::exception& e) {
        engine().log().write(std::string("Notification: Exception in Scheduling...") + e.what());
    }
    // Sits after the catch, so a failed cancel still leads to an attempt at a new reminder.
    ScheduleCustom();
}

void DailyNotification::ScheduleCustom() {
    try {
        rh::NotificationParams p;
        p.id = kNotificationId;
        // Wraps like the 32-bit arithmetic the delay has always been computed in.
        const int32_t seconds =
            static_cast<int32_t>(static_cast<uint32_t>(Hours) * static_cast<uint32_t>(3600));
        // 24 hours become 86400 seconds. The product fits up to 596523 hours; 596524 wraps to a
        // negative delay.
        p.delay = std::chrono::seconds(seconds);
        auto* info = engine().service<rh::AppInfoService>();
        if (!info) throw std::runtime_error("no application info for the title");
        p.title = info->productName();
        p.message = MessageText;
        p.ticker = MessageText;
        p.sound = true;
        p.vibrate = true;
        p.vibrationPattern = {500, 500, 500, 500, 500, 500};
        p.light = true;
        p.lightOnMs = 1000;
        p.lightOffMs = 1000;
        p.lightColor = {1, 0, 0, 1};
        p.smallIcon = rh::NotificationParams::kStarIcon;
        p.smallIconColor = {0, 0.5f, 0, 1};
        p.largeIcon = "app_icon";
        p.executeMode = rh::NotificationExecuteMode::Inexact;
        p.importance = rh::NotificationImportance::Max;
        // One-shot: the next reminder comes from the next start, not from the device repeating
        // this one.
        p.repeat = false;
        p.callbackData = "notification created at " + localNow();
        facility(engine()).schedule(p);
        engine().log().write("Notification: Scheduled Success.");
    } catch (const std::exception& e) {
        engine().log().write(std::string("Notification: Exception in Creating...") + e.what());
    }
}

void DailyNotification::bind(rh::Binder<DailyNotification>& b) {
    b.field("Hours", &DailyNotification::Hours)
        .field("MessageText", &DailyNotification::MessageText)
        .op("ScheduleCustom", &DailyNotification::ScheduleCustom);
}
