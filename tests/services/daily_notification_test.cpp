/*
 * Runs DailyNotification in a real scene and checks what reaches the notification service, the log
 * and the pending list. Each test calls startScene, which loads a scene holding one component and
 * runs a frame, then reads the recorded calls. Time comes from the fixture's `now`, so fire times
 * are exact and move only when a test changes it. The last test swaps in a service that throws, to
 * show that a failed cancel does not stop the schedule that follows.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "services/ads_fixture.h"
#include "services/daily_notification.h"

namespace {

class DailyNotificationTest : public rh::test::AdsFixture {
protected:
    // The lambda reads `now` through `this` on every call, so a later change to the field is seen
    // without setting the clock again.
    void SetUp() override { sdk().notifications().setClock([this] { return now; }); }
    void startScene(int hours) {
        // `hours` is captured by value, so the builder stays valid even if it is kept after this
        // function returns.
        loadScene([hours](rh::Scene& s) {
            auto& n = s.createObject("Reminder").addComponent<DailyNotification>();
            n.Hours = hours;
            n.MessageText = "Sharks are waiting";
        });
        frames(1);
    }
    int64_t now = 1'700'000'000;
};

TEST_F(DailyNotificationTest, EachStartReplacesTheOneReminder) {
    startScene(24);
    now += 3600;
    startScene(24);
    // Comparing the whole list also fixes the order: cancel comes before schedule on each start.
    // The delay is relative, 24 * 3600 = 86400, so the hour that passed between the starts leaves
    // the text unchanged.
    EXPECT_EQ(traceWith("notification."),
              (std::vector<std::string>{"notification.cancel(1234)",
                                        "notification.schedule(1234,86400,\"Reef Hunt\",\"Sharks are waiting\")",
                                        "notification.cancel(1234)",
                                        "notification.schedule(1234,86400,\"Reef Hunt\",\"Sharks are waiting\")"}));
    EXPECT_EQ(loggedCount("Notification: Daily Notification Canceled."), 2);
    EXPECT_EQ(loggedCount("Notification: Scheduled Success."), 2);

    auto pending = sdk().notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    // `now` is 1700003600 here, so the reminder is due at 1700090000. A leftover from the first
    // start would say 1700086400.
    EXPECT_EQ(pending[0].fireAt, now + 86400);
    const rh::NotificationParams& p = pending[0].params;
    EXPECT_EQ(p.id, 1234);
    EXPECT_EQ(p.title, "Reef Hunt");
    EXPECT_EQ(p.ticker, "Sharks are waiting");
    EXPECT_EQ(p.vibrationPattern, std::vector<int>(6, 500));
    EXPECT_EQ(p.lightOnMs, 1000);
    EXPECT_EQ(p.lightOffMs, 1000);
    EXPECT_EQ(p.lightColor, (rh::NotificationColor{1, 0, 0, 1}));
    EXPECT_EQ(p.smallIcon, rh::NotificationParams::kStarIcon);
    EXPECT_EQ(p.smallIconColor, (rh::NotificationColor{0, 0.5f, 0, 1}));
    EXPECT_EQ(p.largeIcon, "app_icon");
    EXPECT_EQ(p.executeMode, rh::NotificationExecuteMode::Inexact);
    EXPECT_EQ(p.importance, rh::NotificationImportance::Max);
    EXPECT_FALSE(p.repeat);
    EXPECT_EQ(p.groupSummary, "{0} new notifications");  // the facility's default, untouched
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the text is left open.
    EXPECT_EQ(p.callbackData.rfind("notification created at ", 0), 0u);
}

TEST_F(DailyNotificationTest, ZeroHoursIsDueAtOnceAndTheListingSaysSo) {
    startScene(0);
    EXPECT_TRUE(traced("notification.schedule(1234,0,\"Reef Hunt\",\"Sharks are waiting\")"));
    std::ostringstream out;
    // The listing gets the same `now` the reminder was scheduled with, so a delay of 0 puts the
    // fire time exactly at the present.
    EXPECT_EQ(rh::listNotifications(dataDir(), out, now), 0);
    EXPECT_NE(out.str().find("1234"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("due"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"Sharks are waiting\""), std::string::npos) << out.str();
}

TEST_F(DailyNotificationTest, HoursBeyondThe32BitRangeWrapLikeTheyAlwaysHave) {
    startScene(600'000);  // 600000 * 3600 = 2160000000 wraps to -2134967296
    // The largest count of hours that fits is 596523, or 2147482800 seconds against a limit of
    // 2147483647. Here the expected value is 2160000000 - 4294967296.
    EXPECT_TRUE(traced("notification.schedule(1234,-2134967296,\"Reef Hunt\",\"Sharks are waiting\")"));
}

class ThrowingNotifications : public rh::LocalNotifications {
public:
    bool failCancel = true, failSchedule = false;
    int scheduled = 0;
    void cancel(int32_t) override {
        if (failCancel) throw std::runtime_error("binder died");
    }
    void schedule(const rh::NotificationParams&) override {
        if (failSchedule) throw std::runtime_error("quota exceeded");
        // Reached only when nothing was thrown, so the count covers successful calls alone.
        ++scheduled;
    }
};

TEST_F(DailyNotificationTest, FacilityErrorsAreLoggedAndAFailedCancelStillSchedules) {
    // The test keeps its own pointer so it can flip the flags and read the count while the engine
    // uses the object.
    auto facility = std::make_shared<ThrowingNotifications>();
    engine.setService<rh::LocalNotifications>(facility);
    startScene(24);
    EXPECT_TRUE(logged("Notification: Exception in Scheduling...binder died"));
    EXPECT_FALSE(logged("Notification: Daily Notification Canceled."));
    EXPECT_EQ(facility->scheduled, 1);
    EXPECT_TRUE(logged("Notification: Scheduled Success."));

    // failCancel is still true, so both calls throw on this start and the success count stays at
    // the 1 from the first.
    facility->failSchedule = true;
    startScene(24);
    EXPECT_TRUE(logged("Notification: Exception in Creating...quota exceeded"));
    EXPECT_EQ(loggedCount("Notification: Scheduled Success."), 1);
}

}  // namespace
