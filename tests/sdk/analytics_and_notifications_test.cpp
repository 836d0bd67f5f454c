/*
 * Checks what the analytics and notification services leave on disk, how scenario settings are
 * parsed and which numbers the flat JSON reader accepts. The fixture tests write through the
 * services' public calls, then read the files back directly or through a second service on the
 * same folder. Tests of damaged input go the other way: they put lines into the notification file
 * by hand and look at what pending() and listNotifications() make of them. The settings and JSON
 * tests need no fixture at all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/sdk/json_text.h"
#include "sdk/sdk_test_fixture.h"

namespace {

using AnalyticsSdkTest = rh::test::SdkFixture;

TEST_F(AnalyticsSdkTest, EventsAreAppendedAsJsonLinesAndAFailingSdkThrowsAfterTracing) {
    auto& a = sdk().analytics();
    a.logEvent("level_started_1");
    a.logEvent("spend_virtual_currency", "coins", 50);
    // The line break must be escaped in the file, or getline below would split this event into two
    // lines.
    a.logEvent("note", "text", "line\nbreak \"q\"");
    // The service is still alive while its file is read, so an event has to be on disk by the time
    // logEvent returns.
    std::ifstream in(a.filePath());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"{\"event\":\"level_started_1\"}",
                                               "{\"event\":\"spend_virtual_currency\",\"params\":{\"coins\":50}}",
                                               "{\"event\":\"note\",\"params\":{\"text\":\"line\\nbreak \\\"q\\\"\"}}"}));
    sdk().settings().analyticsFail = true;
    EXPECT_THROW(a.logEvent("x"), std::runtime_error);
    // The call is traced although it threw, so the trace has to be written before the failure is
    // raised.
    EXPECT_TRUE(traced("analytics.logEvent(\"x\")"));
}

class NotificationSdkTest : public rh::test::SdkFixture {
protected:
    // Sets the id, delay, title and message and leaves the other parameters at their defaults; the
    // restart test relies on this when it checks the vibration pattern and light colour.
    rh::NotificationParams reminder(int id, int delay, std::string message) {
        rh::NotificationParams p;
        p.id = id;
        p.delay = std::chrono::seconds(delay);
        p.title = "Reef Hunt";
        p.message = std::move(message);
        return p;
    }
};

TEST_F(NotificationSdkTest, ScheduleReplacesBySameIdAndSurvivesARestart) {
    auto& n = sdk().notifications();
    // A fixed clock makes the firing time exact: the second reminder is due at 1000 + 60 = 1060.
    n.setClock([] { return int64_t{1000}; });
    n.schedule(reminder(1234, 86400, "first"));
    n.schedule(reminder(1234, 60, "second"));
    n.schedule(reminder(7, 10, "other"));
    EXPECT_TRUE(traced("notification.schedule(1234,86400,\"Reef Hunt\",\"first\")"));
    n.cancel(7);
    n.cancel(99);  // nothing pending under that id: fine
    EXPECT_TRUE(traced("notification.cancel(7)"));

    // A new run reads the same folder.
    rh::Trace trace;
    // Nothing is handed over in memory, so whatever this second service reports must come from the
    // folder. One entry is expected: the second 1234 replaced the first, and 7 was cancelled.
    rh::FileNotifications again(trace, dir());
    auto pending = again.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].params.id, 1234);
    EXPECT_EQ(pending[0].params.message, "second");
    EXPECT_EQ(pending[0].fireAt, 1060);
    EXPECT_EQ(pending[0].params.vibrationPattern, (std::vector<int>{1000, 1000}));  // defaults kept
    EXPECT_EQ(pending[0].params.lightColor, (rh::NotificationColor{0, 1, 0, 1}));

    std::ostringstream out;
    // The last argument is the current time for the listing, so 1060 - 1000 = 60 seconds is shown
    // as 0h 1m 0s.
    EXPECT_EQ(rh::listNotifications(dir(), out, 1000), 0);
    EXPECT_NE(out.str().find("1234"), std::string::npos);
    EXPECT_NE(out.str().find("in 0h 1m 0s"), std::string::npos) << out.str();
}

TEST_F(NotificationSdkTest, ListingSkipsDamagedLinesAndSaysWhenNothingIsPending) {
    std::ostringstream empty;
    // Having nothing scheduled is no error: the listing returns 0 and prints a message.
    EXPECT_EQ(rh::listNotifications(dir(), empty, 0), 0);
    EXPECT_EQ(empty.str(), "No pending notifications.\n");

    sdk().notifications().schedule(reminder(1234, 5, "m"));
    { std::ofstream(sdk().notifications().filePath(), std::ios::app) << "{not json\n"; }
    // The stream that appended the bad line closed with its block, so the text is on disk before
    // the listing reads it.
    std::ostringstream out;
    EXPECT_EQ(rh::listNotifications(dir(), out, 0), 0);
    EXPECT_NE(out.str().find("1 unreadable line(s) skipped"), std::string::npos) << out.str();
    EXPECT_EQ(sdk().notifications().pending().size(), 1u);
}

TEST(SdkSettingsTest, ScenarioSettingsParseOrAreRefused) {
    rh::SdkSettings s;
    struct Case {
        const char* key;
        const char* value;
        bool ok;
    } cases[] = {
        {"ads.interstitial.fill", "0.25", true}, {"ads.interstitial.fill", "1.5", false},
        {"ads.interstitial.fill", "x", false},   {"ads.rewarded.load_seconds", "3", true},
        {"ads.rewarded.load_seconds", "-1", false}, {"ads.show_seconds", "-1", true},
        {"ads.banner_unit", "\"UNIT-7\"", true}, {"banner.fail", "true", true},
        {"banner.fail", "yes", false},          {"analytics.fail", "true", true},
        {"ads.auto_close", "false", true},       {"ads.auto_close", "0", false},
        {"ads.unknown", "1", false},
    };
    // The cases run in order on one settings object, so the checks after the loop also show that a
    // refused value changes nothing: the fill stays 0.25 after "1.5" and "x", and autoClose stays
    // false after "0".
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(s.set(c.key, c.value, &error), c.ok) << c.key << " " << c.value;
        EXPECT_EQ(error.empty(), c.ok) << c.key;
    }
    EXPECT_FLOAT_EQ(s.interstitialFill, 0.25f);
    EXPECT_FLOAT_EQ(s.rewardedLoadSeconds, 3);
    EXPECT_FLOAT_EQ(s.showSeconds, -1);
    EXPECT_FALSE(s.autoClose);
    // The quotes belong to the text form of the value and are not stored.
    EXPECT_EQ(s.bannerUnit, "UNIT-7");
    EXPECT_TRUE(s.bannerFail);
    EXPECT_TRUE(s.analyticsFail);
}

// lstat describes a link itself, not its target. The mask keeps the permission bits and drops the
// file type, and a missing path gives -1, which equals no expected mode.
int modeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The umask belongs to the whole process, so the destructor puts the old one back even when an
// ASSERT leaves the test early.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }

private:
    mode_t old_;
};

TEST_F(NotificationSdkTest, FilesArePrivateFromCreationWhateverTheUmask) {
    // With a mask of 0 the system takes no bits away: a file created with the usual 0666 would
    // stay 0666, so 0600 has to come from the services.
    UmaskGuard loose(0);
    sdk().analytics().logEvent("level_started_1");
    EXPECT_EQ(modeOf(sdk().analytics().filePath()), 0600);
    sdk().notifications().schedule(reminder(1, 5, "m"));
    EXPECT_EQ(modeOf(sdk().notifications().filePath()), 0600);

    // A leftover temporary file open to others, or a link planted in its place, is never
    // written through: the new list goes into a fresh private file.
    const std::string temp = sdk().notifications().filePath() + ".tmp";
    const std::string outside = dir() + "/outside";
    std::ofstream(outside) << "keep";
    // The stream above created the file under the zero umask, so its mode is set by hand. The text
    // and this mode then show whether anything was written or changed through the link.
    ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
    ASSERT_EQ(::symlink(outside.c_str(), temp.c_str()), 0);
    sdk().notifications().schedule(reminder(2, 5, "n"));
    EXPECT_EQ(modeOf(outside), 0644);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(modeOf(sdk().notifications().filePath()), 0600);
    EXPECT_EQ(sdk().notifications().pending().size(), 2u);

    // The analytics file follows no link either.
    std::filesystem::remove(sdk().analytics().filePath());
    // symlink fails when the name exists, which is why the real analytics file is removed first.
    ASSERT_EQ(::symlink(outside.c_str(), sdk().analytics().filePath().c_str()), 0);
    EXPECT_THROW(sdk().analytics().logEvent("x"), std::runtime_error);
    EXPECT_EQ(modeOf(outside), 0644);
}

// Entries whose numbers cannot be held are dropped, with one log line for the read; in-range
// neighbours are kept.
TEST_F(NotificationSdkTest, EntriesOutOfRangeAreDroppedWithOneLine) {
    const std::string path = sdk().notifications().filePath();
    {
        std::ofstream out(path);
        // Entry 4 has two times that each fit in 64 bits, but their difference of 1.8e19 does not.
        // The id -2147483649 is one below the smallest 32-bit integer.
        out << "{\"id\":1e10,\"fireAt\":0}\n"
            << "{\"id\":2,\"fireAt\":nan}\n"
            << "{\"id\":3,\"fireAt\":inf}\n"
            << "{\"id\":4,\"fireAt\":9e18,\"scheduledAt\":-9e18}\n"
            << "{\"id\":5,\"fireAt\":100,\"lightOnMs\":1e300}\n"
            << "{\"id\":6,\"fireAt\":100,\"repeatInterval\":-1e30}\n"
            << "{\"id\":-2147483649,\"fireAt\":100}\n"
            << "{\"id\":7,\"fireAt\":100,\"scheduledAt\":40}\n";
    }
    auto pending = sdk().notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].params.id, 7);
    // The delay is worked out from the two stored times: 100 - 40 = 60.
    EXPECT_EQ(pending[0].params.delay.count(), 60);
    EXPECT_EQ(logLines(), std::vector<std::string>{"Notifications: dropped 7 unreadable or out-of-range entries in " +
                                                   path});

    std::ostringstream out;
    EXPECT_EQ(rh::listNotifications(dir(), out, 0), 0);
    EXPECT_NE(out.str().find("7 unreadable line(s) skipped"), std::string::npos) << out.str();
}

TEST(FlatJsonTest, OnlyJsonNumbersAreNumbers) {
    // 1e999 is well-formed but too large for a double; the others break the JSON grammar, for
    // example by a hex prefix, a leading plus, a leading zero or a dot without digits on both
    // sides.
    for (const char* bad : {"{\"a\":nan}", "{\"a\":inf}", "{\"a\":-infinity}", "{\"a\":1e999}",
                            "{\"a\":0x10}", "{\"a\":+1}", "{\"a\":.5}", "{\"a\":01}", "{\"a\":1.}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rh::parseFlatJsonObject(bad).has_value());
    }
    auto ok = rh::parseFlatJsonObject("{\"a\":-1.5e3,\"b\":0,\"c\":1E-2}");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(std::get<double>(ok->at("a")), -1500.0);
    EXPECT_EQ(std::get<double>(ok->at("c")), 0.01);
}

}  // namespace
