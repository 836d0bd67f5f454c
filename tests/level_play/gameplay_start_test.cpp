// Scene start-up, the objective dialog, releasing the fish and the control groups.
#include "gameplay_fixture.h"

namespace lp {
namespace {

// Follows a level from scene load to the first visible controls. build() runs the scene's own
// start, which reads the stored level numbers, switches the chosen level on and shows the loading
// overlay. The next frame opens the objective dialog with the countdown stopped, and confirming it
// releases the fish and begins a two-second wait for the controls. Checks placed before frames(1)
// therefore see only what the start did. Builds within one test share its store and engine, so
// stored level numbers carry over to the next build.
class GameplayStart : public GameplayFixture {};

TEST_F(GameplayStart, FirstRunPlaysLevelOneBehindTheLoadingOverlay) {
    build({LevelSetup{.fish = 5, .objective = "Hunt five fish"}});

    // No select() call comes before this build, so both numbers are the defaults used when the
    // store holds none.
    EXPECT_EQ(screen->selectedLevel_Prefs, 1);
    EXPECT_EQ(screen->unlockedLevel_Prefs, 1);
    EXPECT_EQ(store->getInt("ChartBoastPart", 0), 1);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(logged("Hide Banner and Log Screen Event Call Sent"));
    EXPECT_TRUE(logged("levelNumber is :1"));
    EXPECT_TRUE(traced("analytics.logEvent(\"level_started_1\")"));
    EXPECT_TRUE(lv[0].object->activeSelf());
    // Level numbers count from 1. The fixture skips slot 0, so lv[0] is totalLevels[1], and slot 0
    // has to stay off.
    EXPECT_FALSE(screen->totalLevels[0]->activeSelf());
    EXPECT_EQ(MyGameConstants::Total_Fish_To_Be_Killed, 5);
    EXPECT_EQ(counterText->text, "0/5");
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    EXPECT_FALSE(gp[1]->activeSelf());
    EXPECT_FALSE(weapons->activeSelf());
    EXPECT_EQ(Gameplay_Script_Handler::gsh.get(), screen);

    // Before the level's first frame: timer value, shared counts, the objective dialog.
    frames(1, 0.05);
    EXPECT_EQ(timer->TimerVal, 60.0f);
    EXPECT_EQ(MyGameConstants::total_Enemies, 5);
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(objectiveText->text, "Hunt five fish");
    EXPECT_TRUE(timer->Stop);
    EXPECT_TRUE(logged("In On Enable Function"));
    EXPECT_TRUE(dialog->objectiveCamera->activeSelf());

    // The overlay lasts two seconds. With the 0.05 frame above, 1.95 seconds have passed after
    // this step and 2.15 after the next, so the two checks stand on either side of its end.
    seconds(1.9);
    EXPECT_TRUE(loading->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(loading->activeSelf());
    // Controls stay hidden until the objective is confirmed.
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(lv[0].enemies->activeSelf());
}

TEST_F(GameplayStart, LevelActivationPlacesPlayerCameraAndCage) {
    build({LevelSetup{.inCage = true}, LevelSetup{}});
    EXPECT_EQ(player->transform().position(), (rh::Vec3{1, 2, 3}));
    EXPECT_EQ(camera->transform().position(), (rh::Vec3{1, 3, 3}));
    EXPECT_TRUE(cage->activeSelf());
    EXPECT_EQ(cage->transform().position(), (rh::Vec3{5, 0, 5}));

    // Level 1 still asks for the cage here, but level 2 is the selected one and does not, so the
    // cage must follow the selected level's flag. build() also looks up lv and cage again, so the
    // checks below read the new scene.
    select(2, 2);
    build({LevelSetup{.inCage = true}, LevelSetup{}});
    EXPECT_TRUE(lv[1].object->activeSelf());
    EXPECT_FALSE(lv[0].object->activeSelf());
    EXPECT_FALSE(cage->activeSelf());
}

TEST_F(GameplayStart, SelectedLevelOutsideTheListActivatesNothing) {
    // One level gives a list of two slots, so 2 is the first number past the end and 1000 lies far
    // beyond it, while -1 is below the start. The "2 levels" in the message counts slot 0.
    for (int selected : {-1, 2, 1000}) {
        SCOPED_TRACE(selected);
        select(selected, 1);
        build({LevelSetup{}});
        EXPECT_FALSE(lv[0].object->activeSelf());
        EXPECT_FALSE(logged("levelNumber is :" + std::to_string(selected)));
        EXPECT_TRUE(logged("Gameplay_Script_Handler: no level " + std::to_string(selected) +
                           " among 2 levels"));
        EXPECT_TRUE(loading->activeSelf());
        frames(1);
        EXPECT_FALSE(objective->activeSelf());
        // The confirm button still works without a level; it just has no fish to release.
        screen->Ok_dailoug_pressed();
        // Long enough for both two-second waits, the overlay's from the start and the controls'
        // from the confirm button.
        seconds(2.1);
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_TRUE(controlsShown());
    }
}

TEST_F(GameplayStart, ConfirmingReleasesFishAtOnceAndControlsTwoSecondsLater) {
    build({LevelSetup{}});
    confirm();
    EXPECT_TRUE(lv[0].enemies->activeSelf());
    EXPECT_FALSE(objective->activeSelf());
    EXPECT_FALSE(timer->Stop);
    EXPECT_FALSE(dialog->objectiveCamera->activeSelf());
    EXPECT_FALSE(dialog->Shark->activeSelf());
    EXPECT_FALSE(dialog->allFishes->activeSelf());

    // 1.9 and then 2.1 seconds after confirming bracket the controls' two-second delay. The fish
    // and the timer were checked before any time passed, since they do not wait for it.
    seconds(1.9);
    EXPECT_FALSE(controlsShown());
    seconds(0.2);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(gp[2]->activeSelf());
    EXPECT_TRUE(logged("SharkControls"));
}

TEST_F(GameplayStart, ControlSchemesShowTheSameGroupsAndAnUnknownOneOnlyTheHud) {
    build({LevelSetup{}});
    frames(1);
    struct Case {
        MyGameConstants::ControlState scheme;
        const char* line;
        bool controlGroups;
    };
    // 7 matches no named scheme. It still brings up the three gp groups and sets buttons_Visible,
    // but movement and weapons stay as the hide call left them and nothing is logged.
    const Case cases[] = {
        {MyGameConstants::sharkControls, "SharkControls", true},
        {MyGameConstants::IslandControls, "All controls", true},
        {MyGameConstants::MixhuntingControls, "All controls", true},
        {static_cast<MyGameConstants::ControlState>(7), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        // Hiding first means that a group seen active below was switched on by this scheme and not
        // by the row before. The log is cleared after the hide, so the line count covers the show
        // call alone.
        screen->hide_all_game_play_buttons();
        engine.log().clear();
        MyGameConstants::currentControls = c.scheme;
        screen->show_all_game_play_buttons();
        EXPECT_TRUE(MyGameConstants::buttons_Visible);
        EXPECT_TRUE(gp[0]->activeSelf() && gp[1]->activeSelf() && gp[2]->activeSelf());
        EXPECT_EQ(movement->activeSelf(), c.controlGroups);
        EXPECT_EQ(weapons->activeSelf(), c.controlGroups);
        EXPECT_EQ(logLines().size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_TRUE(logged(c.line));
        }
    }
}

TEST_F(GameplayStart, LevelTypeChoosesControlsAndIslandClearsCrouch) {
    struct Case {
        LevelType type;
        MyGameConstants::ControlState controls;
        bool crouchAfter;
    };
    for (const Case& c : {Case{LevelType::Shark, MyGameConstants::sharkControls, true},
                          Case{LevelType::Island, MyGameConstants::IslandControls, false},
                          Case{LevelType::Mix, MyGameConstants::MixhuntingControls, true},
                          Case{static_cast<LevelType>(9), MyGameConstants::sharkControls, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The input mapping's crouch is held when the level starts.
        build({LevelSetup{.type = c.type}}, [this](rh::Scene&) { input->crouchHold = true; });
        // Read before any frame runs: the start itself drops the held crouch, and does so for
        // Island alone. An unknown type such as 9 behaves like Shark, keeping the crouch and
        // getting the shark controls.
        EXPECT_EQ(input->crouchHold, c.crouchAfter);
        frames(1);
        EXPECT_EQ(MyGameConstants::currentControls, c.controls);
    }
}

TEST_F(GameplayStart, LevelSetupiesReachTheObjectiveDialog) {
    const std::pair<KillFishType, Fishes> table[] = {
        {KillFishType::mix, Fishes::allfishes},         {KillFishType::shark, Fishes::Shark},
        {KillFishType::baracuda, Fishes::Baracuda},     {KillFishType::mantaray, Fishes::Mantaray},
        {KillFishType::sunfish, Fishes::Sunfish},       {KillFishType::tunafish, Fishes::Tuna},
        {KillFishType::stonefish, Fishes::Stonefish},   {KillFishType::napolean, Fishes::Napolean},
        {KillFishType::bluetang, Fishes::Bluetang},     {KillFishType::eel, Fishes::Eel},
    };
    for (auto [species, shown] : table) {
        SCOPED_TRACE(static_cast<int>(species));
        build({LevelSetup{.target = species}});
        EXPECT_EQ(dialog->currentfish, shown);
        EXPECT_EQ(logged("In mix case"), species == KillFishType::mix);
        frames(1);
        EXPECT_EQ(logged("Shark Active"), species == KillFishType::shark);
        // Keeps one species' lines from counting for the next: an "In mix case" line left over
        // from the first row would fail the shark row.
        engine.log().clear();
    }
    // A value the game does not know leaves the dialog's species as it was.
    build({LevelSetup{.target = static_cast<KillFishType>(42)}},
          [this](rh::Scene&) { dialog->currentfish = Fishes::Eel; });
    EXPECT_EQ(dialog->currentfish, Fishes::Eel);
}

TEST_F(GameplayStart, ObjectiveCanBeReopenedUnchanged) {
    build({LevelSetup{.objective = "First"}});
    confirm();
    timer->TimerVal = 42;
    screen->show_ObjectiveDialoug();
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(objectiveText->text, "First");
    // Unlike the first opening, which stops the countdown, a reopened dialog leaves it running.
    EXPECT_FALSE(timer->Stop);
    EXPECT_TRUE(dialog->objectiveCamera->activeSelf());
}

TEST_F(GameplayStart, TopMessageShowsForTwoSecondsAndAnEarlierOneHidesALaterOne) {
    build({LevelSetup{}});
    screen->show_Text_On_Screen("Watch out");
    EXPECT_TRUE(upper->activeSelf());
    EXPECT_EQ(upperText->text, "Watch out");
    seconds(1);
    screen->show_Text_On_Screen("Shark!");
    // The first message's wait ends at 2 seconds and is not cancelled by the second message, sent
    // at 1 second. At 2.1 the text is therefore hidden, though the second message alone would have
    // lasted until 3. Hiding switches the object off and leaves its last text in place.
    seconds(1.1);
    EXPECT_FALSE(upper->activeSelf());
    EXPECT_EQ(upperText->text, "Shark!");
}

TEST_F(GameplayStart, MissingSoundManagerIsMadeFromTheTemplateAndPlaysGameplayMusic) {
    build({LevelSetup{}});
    // The fixture's constructor clears the shared instance, so the scene start finds no sound
    // manager and has to create one.
    SoundManager_Script* sm = SoundManager_Script::_instance.get();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(logged("Instantiate SoundManager Bro"));
    rh::AudioSource* music = sm->audioSource(SoundManager_Script::kMusicSource);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name, "gameplay_music");
}

TEST_F(GameplayStart, WithoutSoundManagerOrTemplateTheStartGoesOn) {
    // The template has to be removed in the adjust step, before the components wake, because the
    // start already looks for it. screen is valid there since findParts runs first.
    build({LevelSetup{}}, [this](rh::Scene&) { screen->SoundMangaer = nullptr; });
    EXPECT_TRUE(logged("Gameplay_Script_Handler: no sound manager and no SoundMangaer template"));
    EXPECT_FALSE(logged("Instantiate SoundManager Bro"));
    EXPECT_TRUE(lv[0].object->activeSelf());
}

}  // namespace
}  // namespace lp
