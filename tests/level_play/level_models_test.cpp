// Kill counting against the level's objective, and what the kill report hands the level.
#include "gameplay_fixture.h"

namespace lp {
namespace {

// Builds a level through the gameplay fixture, confirms its objective, reports kills one fish at a
// time, and checks the counter text, the species indicators and the end dialogs. A kill that ends
// the level only starts a wait, so simulated time is run to just short of its end and then just
// past it. The last two tests call the level model's own operations directly, without a kill.
class KillCounting : public GameplayFixture {};

TEST_F(KillCounting, MixLevelCountsEverySpeciesAndCompletesFiveSecondsAfterTheLast) {
    build({LevelSetup{.target = KillFishType::mix, .fish = 3}});
    confirm();
    seconds(2.1);
    // Asserted first because the later check that the last kill hides the controls would mean
    // nothing if they had never come up.
    ASSERT_TRUE(controlsShown());

    // The index picks a fish from the level's school. These tests rely on the default school
    // beginning shark, tuna, eel, barracuda; another order would change which kills are the wrong
    // ones.
    kill(lv[0], 0);  // shark
    EXPECT_EQ(counterText->text, "1/3");
    kill(lv[0], 1);  // tuna
    EXPECT_EQ(counterText->text, "2/3");
    kill(lv[0], 2);  // eel
    EXPECT_EQ(counterText->text, "3/3");
    EXPECT_EQ(lv[0].model->currentFish, KillFishType::eel);
    // The last kill takes the controls away at once.
    EXPECT_FALSE(controlsShown());

    // 4.9 s and then 0.2 s more puts the checks on either side of the five-second wait.
    seconds(4.9);
    EXPECT_FALSE(complete->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(fail->activeSelf());
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(traced("device.vibrate()"));
    EXPECT_TRUE(traced("analytics.logEvent(\"level_completed_1\")"));
    // The second argument is the fallback, 1, so reading 2 proves that completing the first level
    // stored the next one as unlocked.
    EXPECT_EQ(store->getInt("unlockLevel", 1), 2);
    EXPECT_EQ(screen->unlockedLevel_Prefs, 2);
    EXPECT_EQ(levelEndAds(), 1);
    EXPECT_EQ(store->getInt("ChartBoastPart", 0), 1);
}

TEST_F(KillCounting, StrictLevelFailsFiveSecondsAfterAWrongKill) {
    build({LevelSetup{.target = KillFishType::shark, .fish = 2, .strict = true}});
    confirm();
    kill(lv[0], 3);  // barracuda
    EXPECT_EQ(lv[0].model->currentFish, KillFishType::baracuda);
    EXPECT_TRUE(dialog->Baracuda_UI2->activeSelf());
    EXPECT_TRUE(dialog->wrong_Text->activeSelf());
    EXPECT_EQ(counterText->text, "0/2");
    // A wrong kill leaves both counts alone: the text stays at 0 and total_Fish, which counts
    // down, keeps its starting 2.
    EXPECT_EQ(lv[0].model->total_Fish, 2);
    // This message belongs to the lenient case tested below; a strict level must not log it.
    EXPECT_FALSE(logged("Ghalat fish maar di hai lekin chal koi ni chawla"));

    seconds(4.9);
    EXPECT_FALSE(fail->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_FALSE(gpSound->activeSelf());
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(traced("analytics.logEvent(\"level_failed_1\")"));
    // 1 is also the fallback, so this holds whether nothing was stored or 1 was.
    EXPECT_EQ(store->getInt("unlockLevel", 1), 1);
}

TEST_F(KillCounting, LenientLevelOnlyFlagsAWrongKill) {
    build({LevelSetup{.target = KillFishType::shark, .fish = 2}});
    confirm();
    seconds(2.1);
    kill(lv[0], 3);  // barracuda
    EXPECT_TRUE(logged("Ghalat fish maar di hai lekin chal koi ni chawla"));
    EXPECT_TRUE(dialog->wrong_Text->activeSelf());
    EXPECT_EQ(counterText->text, "0/2");
    // Longer than the five-second wait, so an end dialog wrongly started by the kill would be up
    // by now.
    seconds(6);
    EXPECT_FALSE(fail->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_TRUE(controlsShown());
    EXPECT_EQ(engine.timeScale(), 1.0f);

    // The right species still counts afterwards.
    kill(lv[0], 0);
    EXPECT_EQ(counterText->text, "1/2");
}

TEST_F(KillCounting, KillsAfterTheTargetKeepCountingPastIt) {
    // The target is left at its default, under which all four species killed below count.
    build({LevelSetup{.fish = 3}});
    confirm();
    // The third kill meets the target and starts the wait; the fourth lands before any time has
    // passed, while the level is still ending.
    for (size_t i = 0; i < 4; ++i) kill(lv[0], i);
    EXPECT_EQ(counterText->text, "4/3");
    // total_Fish loses one for each counted kill: 3 - 4 = -1, while the text counts up to 4/3.
    EXPECT_EQ(lv[0].model->total_Fish, -1);
    seconds(5.1);
    EXPECT_TRUE(complete->activeSelf());
    // Exactly one event shows that the extra kill did not complete the level a second time.
    EXPECT_EQ(tracedCount("analytics.logEvent(\"level_completed_1\")"), 1);
}

TEST_F(KillCounting, ALevelOfZeroFishNeverCompletes) {
    build({LevelSetup{.fish = 0}});
    EXPECT_EQ(counterText->text, "0/0");
    confirm();
    // The first kill is already past a goal of zero, so the count never arrives at the goal by a
    // kill and the level plays on.
    kill(lv[0], 0);
    EXPECT_EQ(counterText->text, "1/0");
    kill(lv[0], 1);
    EXPECT_EQ(counterText->text, "2/0");
    seconds(6);
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

// Each kit species lands in the level as the level's species and lights its own indicator.
TEST_F(KillCounting, KillReportMapsEachKitSpecies) {
    struct Row {
        Fish kit;
        KillFishType level;
        // A pointer to member lets each row name its own indicator handle; it is applied to the
        // live dialog with ->* once the scene exists.
        rh::Handle<rh::GameObject> ObjectiveDialougVideo::*indicator;
    };
    const Row rows[] = {
        {Fish::shark, KillFishType::shark, &ObjectiveDialougVideo::Shark_UI2},
        {Fish::baracuda, KillFishType::baracuda, &ObjectiveDialougVideo::Baracuda_UI2},
        {Fish::mantaray, KillFishType::mantaray, &ObjectiveDialougVideo::Mantaray_UI2},
        {Fish::sunfish, KillFishType::sunfish, &ObjectiveDialougVideo::Sunfish_UI2},
        {Fish::tunafish, KillFishType::tunafish, &ObjectiveDialougVideo::Tuna_UI2},
        {Fish::stonefish, KillFishType::stonefish, &ObjectiveDialougVideo::Stonefish_UI2},
        {Fish::napolean, KillFishType::napolean, &ObjectiveDialougVideo::Napolean_UI2},
        {Fish::bluetang, KillFishType::bluetang, &ObjectiveDialougVideo::Bluetang_UI2},
        {Fish::eel, KillFishType::eel, &ObjectiveDialougVideo::Eel_UI2},
    };
    // The school is filled in row order, so fish i in the level is the species of rows[i].
    std::vector<Fish> school;
    for (const Row& r : rows) school.push_back(r.kit);
    // Twenty is well above the nine kills made, so the level cannot complete and freeze while the
    // loop spends 9 x 2.1 = 18.9 s waiting for feedback to clear.
    build({LevelSetup{.fish = 20, .school = school}});
    confirm();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(static_cast<int>(rows[i].kit));
        kill(lv[0], i);
        EXPECT_EQ(lv[0].model->currentFish, rows[i].level);
        EXPECT_TRUE((dialog->*rows[i].indicator)->activeSelf());
        EXPECT_EQ(counterText->text, std::to_string(i + 1) + "/20");
        seconds(2.1);  // the feedback clears every indicator
        EXPECT_FALSE((dialog->*rows[i].indicator)->activeSelf());
    }
}

TEST_F(KillCounting, UnknownKitSpeciesStillCountsUnderThePreviousSpecies) {
    // The scene has no fish of an unknown species to build; one of its fish is made one.
    build({LevelSetup{.fish = 5, .school = {Fish::eel, Fish::eel}}},
          [this](rh::Scene&) { lv[0].fish[1]->currentFish = static_cast<Fish>(77); });
    confirm();
    // The real eel goes first to set currentFish. The second fish carries 77, which has no level
    // species, so currentFish must still read eel although the counter moves on to 2.
    kill(lv[0], 0);
    kill(lv[0], 1);
    EXPECT_EQ(lv[0].model->currentFish, KillFishType::eel);
    EXPECT_EQ(counterText->text, "2/5");
}

TEST_F(KillCounting, AFishWithNoLevelTwoParentsUpDiesUnreported) {
    build({LevelSetup{.fish = 5}});
    confirm();
    // Moved straight under the level object: its grandparent is the levels' root.
    rh::GameObject& fish = lv[0].fish[0]->gameObject();
    // Copied while the fish exists, since the object is destroyed by the end of this test.
    const std::string name = fish.name();
    // The handle reads null once its object is destroyed, so the final check need not touch the
    // plain reference, which would dangle by then.
    const rh::Handle<rh::GameObject> gone = &fish;
    fish.setParent(lv[0].object);
    kill(lv[0], 0);
    EXPECT_TRUE(logged("Kill report: no level two parents above " + name));
    EXPECT_EQ(counterText->text, "0/5");
    // The object goes only when a frame runs. An unreported kill still removes the fish; only the
    // count is skipped.
    frames(1);
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(KillCounting, TimeOverOperationFailsAtOnce) {
    build({LevelSetup{}});
    confirm();
    lv[0].model->time_Over();
    EXPECT_TRUE(logged("Implement Time Over Function"));
    // No time is run before this check: unlike a wrong kill in a strict level, time_Over has no
    // five-second wait.
    EXPECT_TRUE(fail->activeSelf());
}

TEST_F(KillCounting, SceneEventsCanEndTheLevelThroughTheWaits) {
    build({LevelSetup{}});
    confirm();
    lv[0].model->levelFailed();
    lv[0].model->levelComplete();
    // The controls go as soon as the waits start, not when a dialog appears.
    EXPECT_FALSE(MyGameConstants::buttons_Visible);
    seconds(5.1);
    // Both waits end in the same frame; the one started first wins.
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
}

}  // namespace
}  // namespace lp
