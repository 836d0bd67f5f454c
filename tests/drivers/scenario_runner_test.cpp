// Bad arguments are script errors, never a silent pass or a runaway run; sequences that once
// broke the engine now run through.
#include <gtest/gtest.h>

#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/driven_games.h"
#include "drivers/scenario_runner.h"

namespace {

struct ErrorCase {
    const char* script;
    const char* error;  // the text after "script error: "
};

TEST(ScenarioRunnerArguments, OutOfRangeValuesAreScriptErrors) {
    const ErrorCase cases[] = {
        {"start\nadvance nan\n", "advance takes seconds (0 to 86400)"},
        {"start\nadvance inf\n", "advance takes seconds (0 to 86400)"},
        {"start\nadvance -inf\n", "advance takes seconds (0 to 86400)"},
        {"start\nadvance 40000000\n", "advance takes seconds (0 to 86400)"},
        {"start\nadvance -1\n", "advance takes seconds (0 to 86400)"},
        {"level 1 fish shark 2000000000\n", "bad fish count 2000000000 (at most 500 fish in a level)"},
        {"level 1 fish shark 300 eel 300\n", "bad fish count 300 (at most 500 fish in a level)"},
        {"level 0 total_Time 5\n", "level takes N FIELD VALUE or N fish SPECIES COUNT…"},
        {"level 1 total_Time 0\n", "level field total_Time takes a whole number of seconds, at least 1, not 0"},
        {"level 1 species whale\n", "level field species takes mix or a species, not whale"},
        {"level 1 currentFish shark\n", "a level has no field currentFish"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        drivers::ScenarioResult r = drivers::runScenario(app::launchDrivenGame, "t", c.script, "", out);
        EXPECT_TRUE(r.scriptError);
        EXPECT_NE(out.str().find(std::string("script error: ") + c.error), std::string::npos) << out.str();
    }
    // In range, advance runs its frames.
    std::ostringstream out;
    drivers::ScenarioResult ok = drivers::runScenario(app::launchDrivenGame,
        "t", "start\nadvance 0.5\nadvance 0\nexpect scene MainMenu\n", "", out);
    EXPECT_FALSE(ok.scriptError) << out.str();
    EXPECT_EQ(ok.passed, 1);
}

// Every command and check is one row of a table: a line of the wrong length, or one the table does
// not know, is a script error that says what the command takes.
TEST(ScenarioRunnerArguments, MalformedLinesSayWhatTheCommandTakes) {
    const ErrorCase cases[] = {
        {"seed\n", "seed takes a whole number"},
        {"start now\n", "start takes no argument"},
        {"expect\n", "expect takes a kind of check and its arguments"},
        {"expect log\n", "expect log takes TEXT"},
        {"no-log-contains\n", "no-log-contains takes TEXT"},
        {"log-count \"x\" 1 2\n", "log-count takes TEXT N"},
        {"expect exists X true\n", "expect exists takes PATH true|false"},
        {"expect field //X T.f 1 2\n", "expect field takes [PATH] TYPE.FIELD VALUE"},
        {"expect whether //X\n", "unknown expectation whether"},
        {"active //X true\n", "unknown command active"},
        {"frobnicate\n", "unknown command frobnicate"},
        {"frames 1\n", "the game has not started yet (use start or load first)"},
        {"start\nexpect visible //X true\n", "expect visible needs a window (run with: reefhunt scenario --window FILE)"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        drivers::ScenarioResult r = drivers::runScenario(app::launchDrivenGame, "t", c.script, "", out);
        EXPECT_TRUE(r.scriptError);
        EXPECT_NE(out.str().find(std::string("script error: ") + c.error + " in: "), std::string::npos) << out.str();
    }
}

// The log and trace checks work with "expect" or without it; each fails when the line it rules
// out is there (or the one it asks for is not).
TEST(ScenarioRunnerChecks, LogAndTraceChecksStandAlone) {
    struct Case {
        const char* check;
        bool passes;
    };
    const Case cases[] = {
        {"no-log-contains \"no live fish\"", false},
        {"no-log-contains \"whale\"", true},
        {"expect no-log-contains \"no live fish\"", false},
        {"log-contains \"no live fish\"", true},
        {"log-contains \"whale\"", false},
        {"no-log \"Scenario: kill species shark: no live fish of it\"", false},
        {"log \"Scenario: kill species shark: no live fish of it\"", true},
        {"log-count \"Scenario: kill species shark: no live fish of it\" 1", true},
        {"log-count \"Scenario: kill species shark: no live fish of it\" 2", false},
        {"no-call \"app.quit()\"", true},
        {"call-count \"app.quit()\" 1", false},
    };
    // No fish in the menu: the kill writes one known line to the log.
    std::string script = "start\nkill species shark\n";
    for (const Case& c : cases) script += std::string(c.check) + "\n";
    std::ostringstream out;
    drivers::ScenarioResult r = drivers::runScenario(app::launchDrivenGame, "t", script, "", out);
    ASSERT_FALSE(r.scriptError) << out.str();
    int failing = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string fail = "FAIL line " + std::to_string(i + 3) + ": " + cases[i].check + " (saw: ";
        EXPECT_EQ(out.str().find(fail) == std::string::npos, cases[i].passes) << cases[i].check << "\n" << out.str();
        failing += !cases[i].passes;
    }
    EXPECT_EQ(r.failed, failing);
    EXPECT_EQ(r.passed, static_cast<int>(std::size(cases)) - failing);
}

// Scene loads with destruction still queued: these ran into freed memory.
TEST(ScenarioRunnerArguments, SceneLoadsWithDestructionQueuedRunThrough) {
    for (const char* script : {"start\nstart\nstart\nframes 1\nexpect scene MainMenu\n",
                               "load Level1\nframes 5\nkill species tunafish\nload MainMenu\nframes 1\n"
                               "expect scene MainMenu\n"}) {
        SCOPED_TRACE(script);
        std::ostringstream out;
        drivers::ScenarioResult r = drivers::runScenario(app::launchDrivenGame, "t", script, "", out);
        EXPECT_FALSE(r.scriptError) << out.str();
        EXPECT_EQ(r.failed, 0) << out.str();
        EXPECT_EQ(r.passed, 1) << out.str();
    }
}

// The runner asks the program for its game: what the script wants reaches the launcher, and a
// launcher that gives no game stops the script with its reason instead of running it.
TEST(ScenarioRunnerLaunch, AGameRefusedStopsTheScriptWithTheReason) {
    std::vector<drivers::DrivenGameRequest> asked;
    drivers::GameLauncher refuse = [&](const drivers::DrivenGameRequest& request, std::string& error) {
        asked.push_back(request);
        error = "no display here";
        return std::unique_ptr<drivers::DrivenGame>();
    };
    std::ostringstream out;
    drivers::ScenarioResult r =
        drivers::runScenario(refuse, "w", "start\nexpect scene MainMenu\n", "/tmp/rh-dir", out, true);
    EXPECT_TRUE(r.scriptError);
    EXPECT_EQ(r.passed + r.failed, 0);
    EXPECT_EQ(out.str(), "w: script error: scenario --window needs a window: no display here\n");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dataDir, "/tmp/rh-dir");
    EXPECT_TRUE(asked[0].window);

    std::ostringstream headless;
    EXPECT_TRUE(drivers::runScenario(refuse, "h", "start\n", "", headless).scriptError);
    EXPECT_EQ(headless.str(), "h: script error: the game did not start: no display here\n");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].window);
    EXPECT_FALSE(asked[1].dataDir.empty()) << "a fresh data folder of its own";
}

}  // namespace
