// The countdown: its two text forms, ticking, stopping, and time-over at zero.
#include "gameplay_fixture.h"

namespace lp {
namespace {

TEST(TimeScriptText, MinutesAndSecondsAndPlainForms) {
    struct Mmss {
        float minutes, seconds;
        const char* text;
    };
    // Each part is padded to at least two digits, with the minus sign not counted: -1 becomes -01
    // and -15 stays as it is. Wider numbers such as 125 are not cut, and a negative zero prints
    // without a sign.
    for (const Mmss& c : {Mmss{2, 5, "02:05"}, Mmss{1, 0, "01:00"}, Mmss{0, 0, "00:00"},
                          Mmss{0, 59, "00:59"}, Mmss{125, 7, "125:07"}, Mmss{-1, -1, "-01:-01"},
                          Mmss{-1, -2, "-01:-02"}, Mmss{-1, -0.0f, "-01:00"},
                          Mmss{-2, -15, "-02:-15"},
                          // Near the float limit every digit is still shown, with no wrap-round.
                          Mmss{5.6666663e36f, 59, "5666666291122133695208679880758657024:59"},
                          Mmss{-3.4e38f, 1e20f, "-339999995214436424907732413799364296704:100000002004087734272"},
                          Mmss{1e19f, 0, "9999999980506447872:00"}}) {
        EXPECT_EQ(TimeScript::minutesSecondsText(c.minutes, c.seconds), c.text) << c.text;
    }
    struct Plain {
        float value;
        const char* text;
    };
    // Whole values print without a decimal point, and fractions keep only the digits they need.
    for (const Plain& c : {Plain{60, "60"}, Plain{0, "0"}, Plain{-1, "-1"}, Plain{59.5f, "59.5"},
                           Plain{0.1f, "0.1"}, Plain{-12, "-12"}}) {
        EXPECT_EQ(TimeScript::plainText(c.value), c.text) << c.text;
    }
}

class Countdown : public GameplayFixture {
protected:
    // The level with its countdown in the plain form, whole seconds.
    void buildPlain(LevelSetup level) {
        build({level}, [this](rh::Scene&) { timer->mm_ss = false; });
    }
    // Waits for the next change of the countdown value.
    void nextTick() {
        const float v = timer->TimerVal;
        ASSERT_TRUE(runUntil([&] { return timer->TimerVal != v; }, 2));
    }
};

TEST_F(Countdown, MinutesAndSecondsModeRunsFromFiftyNineToZeroAndStaysThere) {
    build({LevelSetup{.time = 60}});
    ASSERT_TRUE(timer->mm_ss) << "the game's countdown shows minutes and seconds";
    confirm();
    nextTick();
    EXPECT_EQ(timerText->text, "00:59");
    for (int i = 0; i < 59; ++i) nextTick();
    EXPECT_EQ(timer->TimerVal, 0.0f);
    EXPECT_EQ(timerText->text, "00:00");
    EXPECT_FALSE(logged("time is over"));
    frames(1, 0.05);  // the zero check is a per-frame one
    EXPECT_TRUE(logged("time is over"));
    // The count goes on below zero; the clock does not.
    for (float below : {-1.0f, -2.0f}) {
        nextTick();
        EXPECT_EQ(timer->TimerVal, below);
        EXPECT_EQ(timerText->text, "00:00");
        EXPECT_EQ(timer->shownMinutes(), 0.0f);
        EXPECT_EQ(timer->shownSeconds(), 0.0f);
    }
    // The failure dialog, 3 seconds after zero, freezes the countdown.
    ASSERT_TRUE(runUntil([&] { return fail->activeSelf(); }, 2));
    const std::string last = timerText->text;
    seconds(5);
    EXPECT_EQ(timerText->text, last);
}

TEST_F(Countdown, PlainModeCountsWholeSecondsDownToZero) {
    buildPlain(LevelSetup{.time = 3});
    frames(1);
    EXPECT_EQ(timerText->text, "3");
    screen->Ok_dailoug_pressed();
    for (const char* expected : {"2", "1", "0", "0", "0"}) {
        nextTick();
        EXPECT_EQ(timerText->text, expected) << timer->TimerVal;
    }
}

TEST_F(Countdown, StoppedTimerKeepsValueAndTextUntilStartedAgain) {
    buildPlain(LevelSetup{.time = 30});
    frames(1);
    seconds(3);  // objective dialog open: stopped
    EXPECT_EQ(timer->TimerVal, 30.0f);
    EXPECT_EQ(timerText->text, "30");
    screen->Ok_dailoug_pressed();
    nextTick();
    nextTick();
    EXPECT_EQ(timerText->text, "28");
    screen->stop_Timer();
    seconds(3);
    EXPECT_EQ(timer->TimerVal, 28.0f);
    EXPECT_EQ(timerText->text, "28");
    screen->start_Timer();
    nextTick();
    EXPECT_EQ(timerText->text, "27");
}

TEST_F(Countdown, ZeroSecondLevelTimesOutInTheFirstFrameEvenBehindTheObjective) {
    build({LevelSetup{.time = 0}});
    frames(1);
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_TRUE(timer->Stop);
    EXPECT_TRUE(logged("time is over"));
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    // Called again every frame the value stays 0; the first failure dialog wins.
    seconds(2.9);
    // The zero check repeats each frame while the stopped timer stays at 0, so the message comes
    // many times. The failure itself must still be reported once, three seconds after the first.
    EXPECT_GT(loggedCount("time is over"), 10);
    EXPECT_FALSE(fail->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_EQ(tracedCount("analytics.logEvent(\"level_failed_1\")"), 1);
}

// The completion dialog comes five seconds after the kill, with roughly three of the eight seconds
// left. Thirty more seconds would run far past zero if completing did not halt the countdown.
TEST_F(Countdown, CompletedLevelIsNotFailedByTheCountdownLater) {
    build({LevelSetup{.fish = 1, .time = 8}});
    confirm();
    kill(lv[0], 0);
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf(); }, 6));
    const float left = timer->TimerVal;
    EXPECT_GT(left, 0.0f);
    seconds(30);
    EXPECT_EQ(timer->TimerVal, left);
    EXPECT_FALSE(fail->activeSelf());
}

}  // namespace
}  // namespace lp
