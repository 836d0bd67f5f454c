// Bad arguments are script errors, never a silent pass or a runaway run; sequences that once
// broke the engine now run through.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario_runner.h"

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
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        app::ScenarioResult r = app::runScenario("t", c.script, "", out);
        EXPECT_TRUE(r.scriptError);
        EXPECT_NE(out.str().find(std::string("script error: ") + c.error), std::string::npos) << out.str();
    }
    // In range, advance runs its frames.
    std::ostringstream out;
    app::ScenarioResult ok = app::runScenario("t", "start\nadvance 0.5\nadvance 0\nexpect scene MainMenu\n", "", out);
    EXPECT_FALSE(ok.scriptError) << out.str();
    EXPECT_EQ(ok.passed, 1);
}

// Scene loads with destruction still queued: these ran into freed memory.
TEST(ScenarioRunnerArguments, SceneLoadsWithDestructionQueuedRunThrough) {
    for (const char* script : {"start\nstart\nstart\nframes 1\nexpect scene MainMenu\n",
                               "load Level1\nframes 5\nkill species tunafish\nload MainMenu\nframes 1\n"
                               "expect scene MainMenu\n"}) {
        SCOPED_TRACE(script);
        std::ostringstream out;
        app::ScenarioResult r = app::runScenario("t", script, "", out);
        EXPECT_FALSE(r.scriptError) << out.str();
        EXPECT_EQ(r.failed, 0) << out.str();
        EXPECT_EQ(r.passed, 1) << out.str();
    }
}

}  // namespace
