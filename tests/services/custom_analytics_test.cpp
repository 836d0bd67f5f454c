/*
 * Tests that each analytics helper sends the right event and that a failure of the SDK never
 * reaches the game. A table pairs every helper call with the trace, log and file lines it must
 * produce. One test runs the table with a working SDK and another with a failing one, and a last
 * test calls a helper with no SDK installed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "services/ads_fixture.h"
#include "services/ads_utility.h"
#include "services/custom_analytics.h"

namespace {

std::string tagged(std::string_view msg) { return std::string(AdsUtility::kLogTag) + " : " + std::string(msg); }

// The log text is listed apart from the event name because the two can differ: level_started_7 is
// logged as level_started__7.
struct EventCase {
    const char* name;
    std::function<void()> call;
    const char* trace;
    const char* successLine;  // nullptr: none
    const char* jsonLine;
};

// Besides plain values the table has a negative amount, and quotes inside a value, which must come
// out escaped in both the trace and the file.
std::vector<EventCase> cases() {
    return {
        {"started", [] { CustomAnalytics::logLevelStarted("7"); }, "analytics.logEvent(\"level_started_7\")",
         "Analytics: level_started__7", "{\"event\":\"level_started_7\"}"},
        {"failed", [] { CustomAnalytics::logLevelFailed("7"); }, "analytics.logEvent(\"level_failed_7\")",
         "Analytics: level_failed__7", "{\"event\":\"level_failed_7\"}"},
        {"completed", [] { CustomAnalytics::logLevelCompleted("7"); },
         "analytics.logEvent(\"level_completed_7\")", "Analytics: level_completed_7",
         "{\"event\":\"level_completed_7\"}"},
        {"design", [] { CustomAnalytics::logDesignEvent("UserRatedfrom_Gameplay"); },
         "analytics.logEvent(\"UserRatedfrom_Gameplay\")", "Analytics: UserRatedfrom_Gameplay",
         "{\"event\":\"UserRatedfrom_Gameplay\"}"},
        {"spent", [] { CustomAnalytics::spent_virtual_currency("coins", 50); },
         "analytics.logEvent(\"spend_virtual_currency\",\"coins\",50)", nullptr,
         "{\"event\":\"spend_virtual_currency\",\"params\":{\"coins\":50}}"},
        {"earned", [] { CustomAnalytics::earn_virtual_currency("pearls", -3); },
         "analytics.logEvent(\"earn_virtual_currency\",\"pearls\",-3)", nullptr,
         "{\"event\":\"earn_virtual_currency\",\"params\":{\"pearls\":-3}}"},
        {"upgrade", [] { CustomAnalytics::upgrade_item("speargun", "level \"2\""); },
         "analytics.logEvent(\"item_updrade\",\"speargun\",\"level \\\"2\\\"\")", nullptr,
         "{\"event\":\"item_updrade\",\"params\":{\"speargun\":\"level \\\"2\\\"\"}}"},
    };
}

class CustomAnalyticsTest : public rh::test::AdsFixture {
protected:
    // Reads the file anew on each call, so an event has to be on disk by the time its helper
    // returns. A file that does not exist gives an empty list.
    std::vector<std::string> fileLines() {
        std::ifstream in(sdk().analytics().filePath());
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

// Trace and log are cleared for each case and compared whole, so an extra line fails too. The file
// keeps growing: its last line belongs to the current case, and its final length must equal the
// number of cases.
TEST_F(CustomAnalyticsTest, EventsCarryTheirNamesParametersAndLogLines) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        engine.trace().clear();
        engine.log().clear();
        c.call();
        EXPECT_EQ(engine.trace().lines(), std::vector<std::string>{c.trace});
        if (c.successLine)
            EXPECT_EQ(engine.log().lines(), std::vector<std::string>{tagged(c.successLine)});
        else
            EXPECT_TRUE(engine.log().lines().empty());
        ASSERT_FALSE(fileLines().empty());
        EXPECT_EQ(fileLines().back(), c.jsonLine);
    }
    EXPECT_EQ(fileLines().size(), cases().size());
}

// The exception text ends up in the one log line, the caller sees no exception, and nothing is
// written to the file.
TEST_F(CustomAnalyticsTest, AFailingSdkCostsOneErrorLinePerCallAndNothingElse) {
    sdk().settings().analyticsFail = true;
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        engine.log().clear();
        EXPECT_NO_THROW(c.call());
        EXPECT_EQ(engine.log().lines(),
                  std::vector<std::string>{tagged("Analytics: Error in Analytics: analytics service unavailable")});
    }
    EXPECT_TRUE(fileLines().empty());
}

TEST(CustomAnalyticsNoSdk, MissingSdkIsContainedLikeAFailure) {
    // The helper takes no engine as an argument, so one has to exist before the call. With no SDK
    // on it, the result is the same kind of error line as for a failing SDK.
    rh::Engine engine;
    CustomAnalytics::logLevelStarted("1");
    EXPECT_EQ(engine.log().lines(),
              std::vector<std::string>{tagged("Analytics: Error in Analytics: no analytics SDK")});
}

}  // namespace
