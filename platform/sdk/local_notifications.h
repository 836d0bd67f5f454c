#pragma once
// The local-notification facility: cancel a pending notification by id, schedule one from a
// parameter record. Found on the engine as `engine.service<rh::LocalNotifications>()`. Calls
// write `notification.cancel(1234)` and `notification.schedule(1234,86400,"TITLE","MESSAGE")`
// (id, delay in seconds, title, message) to the trace, and may throw on a device error.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rh {

struct NotificationColor {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const NotificationColor&) const = default;
};

enum class NotificationExecuteMode { Exact, Inexact };
enum class NotificationImportance { Default, Low, High, Max };

// The parameter record. A default-made record holds the facility's documented defaults: sound
// and vibration on, group summary "{0} new notifications", vibration 1000 ms twice, the light on
// 3000 ms and off 3000 ms in green, exact execution, default importance, no repeat.
struct NotificationParams {
    static constexpr const char* kStarIcon = "star";          // the facility's built-in star
    static constexpr const char* kDefaultSmallIcon = "notify_icon_small";

    int32_t id = 0;
    std::chrono::seconds delay{0};
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    std::string groupSummary = "{0} new notifications";
    std::vector<int> vibrationPattern{1000, 1000};  // milliseconds
    bool light = true;
    int lightOnMs = 3000;
    int lightOffMs = 3000;
    NotificationColor lightColor{0, 1, 0, 1};
    std::string smallIcon = kDefaultSmallIcon;
    NotificationColor smallIconColor{0, 0, 0, 0};  // no tint
    std::string largeIcon;                          // an application resource name; empty: none
    NotificationExecuteMode executeMode = NotificationExecuteMode::Exact;
    NotificationImportance importance = NotificationImportance::Default;
    bool repeat = false;
    std::chrono::seconds repeatInterval{0};
    std::string callbackData;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Cancelling an id with nothing pending is not an error.
    virtual void cancel(int32_t id) = 0;
    // A notification with the id of a pending one replaces it.
    virtual void schedule(const NotificationParams& params) = 0;
};

}  // namespace rh
