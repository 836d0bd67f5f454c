// Level end races, stored progress, the rating request, pause and the navigation buttons.
#include "gameplay_fixture.h"
#include "services/ads_utility.h"

namespace lp {
namespace {

// Sets the ways a level can end against one another: the last kill, the countdown, the player's
// death and direct calls to the dialogs. Completion and failure each arrive after a delay in game
// time, and the first to arrive shuts out the other, so the tests shift the starting moments and
// see which dialog appears. An end or a pause freezes the time scale, which also holds back waits
// still running. The other tests cover what follows an end: the stored unlock, the rating request,
// ads, pause, restart and leaving for scene 0.
class LevelEnd : public GameplayFixture {
protected:
    // A one-fish level whose countdown is run down to `timerAt` before the one kill lands.
    void killWhenTimerReads(float timerAt, int time = 10) {
        build({LevelSetup{.fish = 1, .time = time}});
        confirm();
        // The countdown drops in whole units, so an exact comparison is met. Polling every 0.05
        // seconds puts the kill right after the step to timerAt, with almost the full timerAt
        // seconds left.
        ASSERT_TRUE(runUntil([&] { return timer->TimerVal == timerAt; }));
        kill(lv[0], 0);
    }
};

TEST_F(LevelEnd, KillFourSecondsBeforeZeroCompletesBeforeTheTimeOver) {
    killWhenTimerReads(4);
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf() || fail->activeSelf(); }, 10));
    EXPECT_TRUE(complete->activeSelf());
    // Zero came first and started the time-over wait; it loses to the completion.
    EXPECT_TRUE(logged("time is over"));
    seconds(10);
    EXPECT_FALSE(fail->activeSelf());
    EXPECT_EQ(store->getInt("unlockLevel", 1), 2);
}

TEST_F(LevelEnd, KillOneSecondBeforeZeroLosesToTheCountdown) {
    killWhenTimerReads(1);
    const double killedAt = engine.gameTime();
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf() || fail->activeSelf(); }, 10));
    EXPECT_TRUE(fail->activeSelf());
    // The sum of one second left on the countdown and the three-second wait between zero and the
    // failure dialog.
    EXPECT_NEAR(engine.gameTime() - killedAt, 4.0, 0.1);
    seconds(10);
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_EQ(store->getInt("unlockLevel", 1), 1);
    // The completion that lost the race must not send a second level-end ad request.
    EXPECT_EQ(levelEndAds(), 1);
}

TEST_F(LevelEnd, PlayerDeathAfterTheLastKillFailsTheLevel) {
    build({LevelSetup{.fish = 1}});
    confirm();
    kill(lv[0], 0);
    seconds(1);
    // Death takes two seconds to become a failure, so this one lands three seconds after the kill,
    // while the completion is still waiting.
    kitPlayer->ApplyDamage(500);
    const double diedAt = engine.gameTime();
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf() || fail->activeSelf(); }, 10));
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_NEAR(engine.gameTime() - diedAt, 2.0, 0.1);
    seconds(10);
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_FALSE(traced("analytics.logEvent(\"level_completed_1\")"));
}

TEST_F(LevelEnd, CompletionFirstMakesEveryLaterFailureANoOp) {
    build({LevelSetup{.fish = 1}});
    confirm();
    kill(lv[0], 0);
    // Dying four seconds after the kill would fail the level at six, and the completion has to
    // arrive before that.
    seconds(4);
    kitPlayer->ApplyDamage(500);
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf(); }, 2));
    // Frozen time would hold the death delay for ever; the guard is what stops it mattering.
    screen->level_fail_test = true;
    // This frame lets the debug switch be read. It is cleared even though the failure it asks for
    // is refused, so it cannot fire later.
    frames(1);
    screen->level_fail_dailoug();
    lv[0].model->time_Over();
    EXPECT_FALSE(fail->activeSelf());
    // A failure switches the gameplay sound off, so its still being on shows that none of the
    // failure's steps ran.
    EXPECT_TRUE(gpSound->activeSelf());
    EXPECT_FALSE(screen->level_fail_test);
    EXPECT_EQ(levelEndAds(), 1);
    EXPECT_FALSE(traced("analytics.logEvent(\"level_failed_1\")"));
}

TEST_F(LevelEnd, DebugSwitchFailsTheLevelInTheNextFrame) {
    build({LevelSetup{}});
    confirm();
    // Waits past the controls' two-second delay, so that finding them hidden below is the
    // failure's doing.
    seconds(2.1);
    screen->level_fail_test = true;
    EXPECT_FALSE(fail->activeSelf());
    frames(1);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_FALSE(screen->level_fail_test);
    EXPECT_FALSE(gpSound->activeSelf());
    EXPECT_FALSE(controlsShown());
    EXPECT_TRUE(traced("device.vibrate()"));
    EXPECT_TRUE(frozen());
    EXPECT_EQ(loggedStarting("AdsUtility : Call Sent to Show BigBanner"), 1);
}

TEST_F(LevelEnd, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
    select(2, 2);
    build({LevelSetup{}, LevelSetup{}});
    // Level 2 is both selected and the highest unlocked, so 3 is stored, even though this scene
    // has only two levels. The second half replays level 1 with 3 unlocked and must leave the 3
    // alone.
    screen->level_complete_dailoug();
    EXPECT_EQ(store->getInt("unlockLevel", 0), 3);
    EXPECT_EQ(screen->unlockedLevel_Prefs, 3);

    select(1, 3);
    build({LevelSetup{}, LevelSetup{}});
    screen->level_complete_dailoug();
    EXPECT_EQ(store->getInt("unlockLevel", 0), 3);
    EXPECT_EQ(screen->unlockedLevel_Prefs, 3);
}

TEST_F(LevelEnd, LevelThreeAsksForARatingOnceThenShowsTheCompletion) {
    const std::vector<LevelSetup> three(3);
    select(3, 3);
    build(three);
    screen->level_complete_dailoug();
    EXPECT_TRUE(rate->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    // The flag is stored when the request appears, not when it is answered, so the player is asked
    // once whatever they press.
    EXPECT_EQ(store->getInt("rateDialoug_show", 0), 1);

    screen->rateUSButton();
    EXPECT_TRUE(traced("url.open(\"https://play.google.com/store/apps/details?id=com.reefhunt.game\")"));
    EXPECT_TRUE(traced("analytics.logEvent(\"UserRatedfrom_Gameplay\")"));
    // Rating leaves the request open; it is not_now_rate that closes it and goes on to the
    // completion dialog.
    EXPECT_TRUE(rate->activeSelf());

    screen->not_now_rate();
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_TRUE(complete->activeSelf());

    build(three);
    screen->level_complete_dailoug();
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_TRUE(complete->activeSelf());

    // Other levels never ask.
    store->deleteKey("rateDialoug_show");
    // With the flag deleted, the level number is all that keeps the request away.
    select(2, 4);
    build(three);
    screen->level_complete_dailoug();
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_TRUE(complete->activeSelf());
}

TEST_F(LevelEnd, PauseFreezesAndResumeRestores) {
    build({LevelSetup{}});
    confirm();
    seconds(2.1);
    const int adsBefore = AdsUtility::state()->CPCheck;
    const float valueAtPause = timer->TimerVal;

    pressBack();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(timer->Stop);
    EXPECT_FALSE(controlsShown());
    EXPECT_EQ(AdsUtility::state()->CPCheck, adsBefore + 1);  // one interstitial request
    // These are real seconds. The countdown runs on scaled time, so a frozen scale holds it still.
    seconds(5);
    EXPECT_EQ(timer->TimerVal, valueAtPause);

    screen->resume_game_play();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(timer->Stop);
    EXPECT_TRUE(controlsShown());
    // Just over one countdown step, so exactly one unit is lost: the pause neither skips time nor
    // gives any back.
    seconds(1.1);
    EXPECT_EQ(timer->TimerVal, valueAtPause - 1);
}

TEST_F(LevelEnd, BackKeyOpensPauseOverTheObjectiveAndOverACompletion) {
    build({LevelSetup{.fish = 1}});
    frames(1);
    pressBack();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(objective->activeSelf());
    screen->resume_game_play();
    confirm();

    kill(lv[0], 0);
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf(); }, 6));
    pressBack();
    EXPECT_TRUE(pause->activeSelf());
    screen->resume_game_play();
    // Play comes back under a completion dialog that stays up; no second level end follows.
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(complete->activeSelf());
    // Resuming restores the time scale and the controls but does not reopen the level's end, so
    // this call is refused.
    screen->level_fail_dailoug();
    EXPECT_FALSE(fail->activeSelf());
}

TEST_F(LevelEnd, TheDevicesCardOverRunningPlayPausesItAsTheBackKeyDoes) {
    build({LevelSetup{.fish = 1}});
    platform().screenCovered = true;
    seconds(1);
    EXPECT_FALSE(pause->activeSelf()) << "the objective is not play: the timer waits for it anyway";
    platform().screenCovered = false;
    confirm();
    // The controls are up by now, so this is running play, which the card has to pause.
    seconds(2.1);
    const float valueAtCover = timer->TimerVal;

    platform().screenCovered = true;
    frames(1);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(timer->Stop);
    EXPECT_FALSE(controlsShown());
    seconds(5);
    EXPECT_EQ(timer->TimerVal, valueAtCover) << "the countdown ran on under the card";

    platform().screenCovered = false;
    screen->resume_game_play();
    seconds(1.1);
    EXPECT_EQ(timer->TimerVal, valueAtCover - 1);
    platform().screenCovered = true;  // turned upright again
    frames(1);
    EXPECT_TRUE(pause->activeSelf());
    screen->resume_game_play();  // resumed under the card: paused again in the next frame
    frames(1);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(frozen());

    // The card must be gone before the kill. Otherwise the next frame would pause again, and the
    // frozen time would hold back the completion.
    platform().screenCovered = false;
    screen->resume_game_play();
    kill(lv[0], 0);
    ASSERT_TRUE(runUntil([&] { return complete->activeSelf(); }, 6));
    platform().screenCovered = true;
    // The back key does open the pause dialog over a completion; the card must not.
    frames(2);
    EXPECT_FALSE(pause->activeSelf()) << "a level's end stays as it is";
}

TEST_F(LevelEnd, RestartReloadsWithFreshGuardsAndHomeAndNextGoToStartUp) {
    build({LevelSetup{}});
    screen->level_fail_dailoug();
    EXPECT_EQ(levelEndAds(), 1);

    const rh::SlotRef before = Gameplay_Script_Handler::gsh.ref();
    screen->restart_game_play();
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(traced("scene.reload(" + std::to_string(engine.activeSceneIndex()) + ")"));
    frames(1);  // the reload happens at the end of the frame
    ASSERT_FALSE(Gameplay_Script_Handler::gsh.ref() == before);
    // The reload made a new handler, so screen is taken again from gsh before it is used.
    screen = Gameplay_Script_Handler::gsh.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->level_complete_or_fail_event);
    EXPECT_FALSE(screen->displayAdsOnce);
    screen->level_complete_dailoug();
    // The second request shows that the reload reset the once-only ad guard, which the failure
    // above had used up.
    EXPECT_EQ(levelEndAds(), 2);

    for (const char* op : {"home", "next_button_pressed"}) {
        engine.trace().clear();
        ASSERT_TRUE(frozen());
        ASSERT_TRUE(engine.invoke(*screen, op));
        EXPECT_EQ(engine.timeScale(), 1.0f);
        EXPECT_TRUE(traced("scene.load(0)"));
        // Both buttons restore normal speed, so time is frozen again here to give the second one
        // the same starting state as the first.
        engine.setTimeScale(Gameplay_Script_Handler::kFrozenTimeScale);
    }
}

TEST_F(LevelEnd, RestartStopsAStillPlayingJingle) {
    build({LevelSetup{}});
    SoundManager_Script* sm = SoundManager_Script::_instance.get();
    ASSERT_NE(sm, nullptr);
    rh::AudioSource* jingle = sm->audioSource(SoundManager_Script::kJingleSource);
    rh::AudioSource* music = sm->audioSource(SoundManager_Script::kMusicSource);
    screen->level_complete_dailoug();
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_EQ(jingle->clip->name, "level_complete");
    EXPECT_FALSE(music->isPlaying());
    screen->restart_game_play();
    // No frame has run since the restart call, so the call itself silences the jingle, ahead of
    // the reload at the end of the frame.
    EXPECT_FALSE(jingle->isPlaying());
}

}  // namespace
}  // namespace lp
