#include <gtest/gtest.h>

#include <sstream>

#include "app/driven_games.h"
#include "app/game_setup.h"
#include "drivers/autoplay.h"
#include "drivers/scenario_runner.h"

namespace {

void settleInMenu(rh::Engine& engine) {
    for (int i = 0; i < 600 && !(engine.activeScene() && engine.activeScene()->name() == "MainMenu"); ++i)
        engine.frame(1.0 / 60.0);
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);
}

// Three full runs in one process, as a player going round again: every level is completed each
// time, and the live objects and routines back in the menu do not grow from run to run.
TEST(AutoplaySoak, ThreeRunsCompleteEveryLevelWithoutGrowth) {
    app::GameSetupOptions options;
    options.echoLog = false;
    app::GameInstance game = app::createGame(options);
    rh::Engine& engine = *game.engine;
    drivers::AutoplayBot bot(engine);
    std::vector<size_t> objects, routines;
    for (int run = 0; run < 3; ++run) {
        engine.store().deleteAll();
        // The consent dialog asks once per process; wiping the store later leaves it up without
        // its buttons, covering the menu. A player never gets there, so the later runs keep the
        // first run's answer.
        if (run > 0) engine.store().setInt("ConsentValue", 2);
        std::ostringstream out;
        auto levels = bot.play(1, 8, out);
        ASSERT_EQ(levels.size(), 8u) << out.str();
        for (const auto& l : levels) EXPECT_TRUE(l.completed) << "run " << run << "\n" << out.str();
        settleInMenu(engine);
        objects.push_back(engine.liveObjectCount());
        routines.push_back(engine.routines().liveCount());
    }
    EXPECT_EQ(objects[1], objects[0]);
    EXPECT_EQ(objects[2], objects[0]);
    EXPECT_EQ(routines[1], routines[0]);
    EXPECT_EQ(routines[2], routines[0]);
}

// Seeds the bot once lost with (69 killed a stonefish grazing its line of fire in the strict
// eel level) and a few others: every level is completed, and a strict level never fails.
TEST(AutoplaySeeds, EveryLevelIsCompletedWhateverTheSeed) {
    for (uint64_t seed : {69u, 1u, 7u, 42u, 100u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app::GameSetupOptions options;
        options.echoLog = false;
        options.seed = seed;
        app::GameInstance game = app::createGame(options);
        drivers::AutoplayBot bot(*game.engine);
        std::ostringstream out;
        auto levels = bot.play(1, 8, out);
        ASSERT_EQ(levels.size(), 8u) << out.str();
        for (const auto& l : levels) {
            EXPECT_TRUE(l.completed) << out.str();
            EXPECT_EQ(l.attempts, 1) << "level " << l.level << "\n" << out.str();
        }
    }
}

TEST(ScenarioRunnerTest, ReportsFailuresWithTheirLineAndScriptErrors) {
    std::ostringstream out;
    auto r = drivers::runScenario(app::launchDrivenGame, "t",
                                  "# comment\npref int unlockLevel 3\nload MainMenu\nexpect pref int unlockLevel 3\n"
                                  "expect pref int unlockLevel 4\nexpect scene MainMenu\n",
                                  "", out);
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(r.scriptError);
    EXPECT_NE(out.str().find("FAIL line 5: expect pref int unlockLevel 4 (saw: 3)"), std::string::npos) << out.str();

    std::ostringstream out2;
    auto bad = drivers::runScenario(app::launchDrivenGame, "t", "start\nfly away\n", "", out2);
    EXPECT_TRUE(bad.scriptError);
    EXPECT_NE(out2.str().find("t:2: script error: unknown command fly"), std::string::npos) << out2.str();
    std::ostringstream out3;
    EXPECT_TRUE(drivers::runScenario(app::launchDrivenGame, "t", "start\ntap //NoSuchThing\n", "", out3).scriptError);
}

TEST(ScenarioRunnerTest, WindowCommandsHeadlessAreScriptErrorsThatSayAWindowIsNeeded) {
    const char* lines[] = {"screenshot shot.png", "expect visible //Canvas true", "expect pixel-count //Canvas 10",
                           "resize 800 600"};
    for (const char* line : lines) {
        std::ostringstream out;
        auto r = drivers::runScenario(app::launchDrivenGame,
            "t", std::string("start\n") + line + "\nexpect scene 0\n", "", out);
        EXPECT_TRUE(r.scriptError) << line;
        EXPECT_EQ(r.passed, 0) << line << ": the script goes no further";
        EXPECT_NE(out.str().find("t:2: script error: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("needs a window (run with: reefhunt scenario --window FILE)"), std::string::npos)
            << out.str();
    }
}

// The new checks report a wrong expectation as a failure with what they saw, and a malformed
// line as a script error, so a scenario built on them can fail.
TEST(ScenarioRunnerTest, ObjectChecksFailWhenWrongAndRejectBadLines) {
    const std::string prelude = "pref int ConsentValue 2\nload Level1\nframes 2\n";
    struct Case {
        const char* line;
        const char* saw;  // empty: a script error
    };
    const Case cases[] = {
        {"expect exists //GP_sound false", "(saw: true)"},
        {"expect exists //NoSuchObject true", "(saw: false)"},
        {"expect playing //GP_sound false", "(saw: true)"},
        {"expect playing //GP false", "(saw: no audio source on //GP)"},
        {"expect field //GP TimeScript.Stop false", "(saw: true)"},
        {"expect field //GP_sound TimeScript.Stop true", "(saw: no TimeScript on //GP_sound)"},
        {"expect between TimeScript.TimerVal 0 10", "(saw: 120)"},
        {"expect between TimeScript.Stop 0 1", ""},
        {"expect between TimeScript.TimerVal low 10", ""},
        {"expect exists GP true", ""},
        {"expect playing //GP_sound maybe", ""},
        {"kill species tunafish every", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        auto r = drivers::runScenario(app::launchDrivenGame, "t", prelude + c.line + "\n", "", out);
        if (*c.saw) {
            EXPECT_EQ(r.failed, 1) << c.line << "\n" << out.str();
            EXPECT_NE(out.str().find(c.saw), std::string::npos) << c.line << "\n" << out.str();
        } else {
            EXPECT_TRUE(r.scriptError) << c.line << "\n" << out.str();
        }
    }
}

}  // namespace
