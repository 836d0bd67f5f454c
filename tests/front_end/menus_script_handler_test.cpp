/*
 * Drives a menu script through a headless engine: a rig builds the menu scene, the tests call the
 * script's public methods or press the back key, and the results are read from the rig's objects,
 * the key-value store, the trace and the log. The store is the main shared state. Tests seed it
 * before the menu opens, because the script's first frame restores volumes and checks where the
 * player came from. Unlock progress is read again on entering level selection, which sets up the
 * carousel that the arrows, the rewarded video and the play button then work on. Stored level
 * numbers count from one, while panels, locks and the carousel counter count from zero.
 */
#include "front_end/menus_script_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end_rig.h"
#include "platform/audio/audio_listener.h"
#include "platform/backend/web/logic/web_store.h"
#include "platform/sdk/sdk_services.h"
#include "scenes/art/game_sprite_looks.h"
#include "services/ads_utility.h"
#include "support/headless_fixture.h"

using front_end_test::MenuOptions;
using front_end_test::MenuRig;
using front_end_test::source;

namespace {

// Shared fixture: the constructor prepares the engine, then a test seeds the store if it needs to
// and calls openMenu. Seeding after openMenu is too late for whatever the start step reads, such
// as the saved volumes.
class MenuTest : public rh::test::HeadlessFixture {
protected:
    MenuTest() {
        // Services and sprite looks are installed before a scene is built. Level1 is a stub with a
        // single object, enough for PlayLevel to have a real scene to switch to.
        rh::SdkServices::install(engine, "");
        scenes::art::registerGameSpriteLooks(engine);
        engine.registerScene("Level1", [](rh::Scene& s) { s.createObject("Gameplay"); });
    }

    // Loads the menu and runs its first frame (its start step).
    Menus_Script_Handler& openMenu(MenuOptions opt = {}) {
        // The options are captured by value and the rig through this, so the builder fills the
        // fixture's own rig. Opening the menu a second time refills the same rig with the new
        // scene's objects.
        loadScene([this, opt](rh::Scene& s) { front_end_test::buildMenu(s, rig, opt); }, "Menu");
        frames(1);
        return *rig.menu;
    }
    // Holds Escape for one frame and releases it for another, so that a second call is a new key
    // press and not the first one still held.
    void pressBack() {
        engine.rawInput().setKey(rh::Key::Escape, true);
        frames(1);
        engine.rawInput().setKey(rh::Key::Escape, false);
        frames(1);
    }
    // Needs a live sound manager, since the instance is dereferenced without a check; a test built
    // with withSound = false must not call it. Tests compare against a count taken earlier, not
    // against zero.
    int clicks() const {
        const SoundManager_Script& sm = *SoundManager_Script::_instance;
        return source(sm, SoundManager_Script::kClickSource).playCount();
    }
    // The stored level, counted from one; -1 means that no level has been stored yet.
    int selected() const { return store->getInt("Selected_level", -1); }

    // Pointers into the current menu scene, valid after openMenu has run.
    MenuRig rig;
};

TEST_F(MenuTest, StartRestoresStoredVolumesAndPlaysMenuMusic) {
    // The two volumes differ on purpose: if the script swapped master and music, the checks on the
    // sliders, the listener and the music source would fail.
    store->setFloat("savedVolume", 0.25f);
    store->setFloat("savedMusicVolume", 0.5f);
    openMenu();
    SoundManager_Script& sm = *SoundManager_Script::_instance;
    EXPECT_FLOAT_EQ(rig.volume->value(), 0.25f);
    EXPECT_FLOAT_EQ(rig.music->value(), 0.5f);
    EXPECT_FLOAT_EQ(rh::AudioListener::volume(engine), 0.25f);
    const rh::AudioSource& music = source(sm, SoundManager_Script::kMusicSource);
    EXPECT_FLOAT_EQ(music.volume, 0.5f);
    EXPECT_EQ(music.clip, sm.mmSound);
    EXPECT_TRUE(music.isPlaying());
    // The manager must also hold this menu's sliders, or later drags would have nothing to report
    // to.
    EXPECT_EQ(sm.volumeSilder.get(), rig.volume);
    EXPECT_EQ(sm.musicSilder.get(), rig.music);
}

TEST_F(MenuTest, LoadingScreenShowsForFiveScaledSecondsWithHintsWhenEnabled) {
    openMenu({.enableHints = true});
    EXPECT_TRUE(Hint_Populate_Data::enableHints);
    EXPECT_TRUE(logged("Banner Call Sent Now Show Ad = Banner"));
    EXPECT_TRUE(rig.loading->activeSelf());
    frames(1);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test: 0
    // means that the text begins with "Hint: ".
    EXPECT_EQ(rig.hintText->text.rfind("Hint: ", 0), 0u) << rig.hintText->text;
    EXPECT_NE(rig.hintText->text, rig.laidOutHint) << "a hint of the rotation, never the line laid out";
    // The two checks bracket the five seconds: after 4.8 s plus the two frames already run the
    // cover is still up, and 0.3 s later the total is past 5.1 s and it is gone.
    advance(4.8);
    EXPECT_TRUE(rig.loading->activeSelf());
    advance(0.3);
    EXPECT_FALSE(rig.loading->activeSelf());
}

// The browser's storage, blocked from the start or refusing every write once it is full.
class RefusingStorage : public rh::web::BrowserStorage {
public:
    explicit RefusingStorage(bool blocked) : blocked_(blocked) {}
    // Blocked and full differ here: a blocked storage already reports itself unavailable on
    // reading, while a full one reads normally and gives nothing away until something is written.
    Read read(const std::string&) override {
        Read r;
        r.available = !blocked_;
        if (blocked_) r.error = "SecurityError";
        return r;
    }
    // Refuses in both modes, so no value gets through to the storage whatever the parameter is.
    bool write(const std::string&, const std::string&, std::string& error) override {
        error = "QuotaExceededError";
        return false;
    }

private:
    bool blocked_;
};

// The parameter is passed to RefusingStorage as its blocked flag: true for blocked, false for
// full.
class CannotSaveTest : public MenuTest, public testing::WithParamInterface<bool> {
protected:
    // Counts trace lines equal to the whole call, adding 1 for each match, so a toast with a
    // longer or different text is not counted.
    int toasts(std::string_view text) const {
        const std::string line = "native.utility.showToast(\"" + std::string(text) + "\")";
        int n = 0;
        for (const auto& l : engine.trace().lines()) n += l == line;
        return n;
    }
};

TEST_P(CannotSaveTest, IsToldOnceARunOnTheMenuNotUnderItsCover) {
    const bool blocked = GetParam();
    engine.setStore(rh::web::WebStore::open(std::make_shared<RefusingStorage>(blocked), engine.log()));
    // The fixture's shortcut does not refer to the store just installed, so it is cleared and the
    // test goes through engine.store() from here on.
    store = nullptr;
    openMenu();
    engine.store().setFloat("savedVolume", 0.5f);  // a full storage shows itself at the commit
    advance(4.8);
    EXPECT_EQ(toasts(Menus_Script_Handler::kCannotSaveToast), 0) << "hidden under the loading cover";
    advance(0.3);
    EXPECT_EQ(toasts(Menus_Script_Handler::kCannotSaveToast), 1);
    // A second visit in the same run, with six seconds to get past the five-second cover. The
    // count staying at 1 shows that the told-already state outlives the menu scene.
    openMenu();
    advance(6);
    EXPECT_EQ(toasts(Menus_Script_Handler::kCannotSaveToast), 1) << "once a run, not at every visit";
}

INSTANTIATE_TEST_SUITE_P(BlockedOrFull, CannotSaveTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Blocked" : "Full"; });

// The counterpart of the refusing storage: the same write and a wait beyond the five-second cover,
// where a toast would have appeared by now.
TEST_F(MenuTest, AStoreThatSavesTellsNothing) {
    openMenu();
    engine.store().setFloat("savedVolume", 0.5f);
    advance(6);
    EXPECT_FALSE(traced(std::string("native.utility.showToast(\"") + Menus_Script_Handler::kCannotSaveToast + "\")"));
}

TEST_F(MenuTest, HintsStayOffWhenTheMenuSaysSo) {
    openMenu({.enableHints = false});
    frames(3);
    EXPECT_FALSE(Hint_Populate_Data::enableHints);
    EXPECT_EQ(rig.hintText->text, rig.laidOutHint);
}

// With no unlockLevel stored the script falls back to 1, so panel 0 is shown, lock 0 is open and
// locks 1 to 7 stay closed.
TEST_F(MenuTest, FirstRunShowsOnlyLevelOneUnlocked) {
    Menus_Script_Handler& m = openMenu();
    int before = clicks();
    m.playButton();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(rig.mainScreen->activeSelf());
    EXPECT_TRUE(rig.levelSelection->activeSelf());
    EXPECT_TRUE(m.inLevelSelection);
    EXPECT_EQ(m.playerPrefUnlockValue, 1);
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{0});
    EXPECT_FALSE(rig.lock(0)->activeSelf());
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(rig.lock(i)->activeSelf()) << i;
    EXPECT_EQ(m.Levelcounter, 0);
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(rig.play->interactable);
    EXPECT_FALSE(rig.watchVideo->activeSelf());
}

// Entering the selector lines the carousel up with the panel on screen, so the arrows step
// from it and a level picked on an earlier visit is not what Play starts.
TEST_F(MenuTest, EnteringSelectionFocusesTheHighestUnlockedLevel) {
    store->setInt("unlockLevel", 3);
    // A leftover from an earlier visit that must lose to the unlocked level: 3 is expected below,
    // not 7.
    store->setInt("Selected_level", 7);
    Menus_Script_Handler& m = openMenu();
    // Both buttons start in the wrong state, so the checks below pass only if playButton sets them
    // itself.
    rig.play->interactable = false;
    rig.watchVideo->setActive(true);
    m.playButton();
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{2});
    // With three levels unlocked, indices 0 to 2 are open and 3 to 7 are locked.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.lock(i)->activeSelf(), i >= 3) << i;
    EXPECT_EQ(m.Levelcounter, 2);
    EXPECT_EQ(selected(), 3);
    EXPECT_TRUE(rig.play->interactable);
    EXPECT_FALSE(rig.watchVideo->activeSelf());

    m.rightArrow();
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{3});
}

TEST_F(MenuTest, EveryLevelCompletedShowsTheLastPanel) {
    // One more than the eight panels, as after finishing the last level. The focus has to be held
    // at index 7, or it would point past the end of the list.
    store->setInt("unlockLevel", 9);
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{7});
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(rig.lock(i)->activeSelf()) << i;
    EXPECT_EQ(selected(), 8);
    EXPECT_TRUE(rig.play->interactable);
}

TEST_F(MenuTest, RightArrowWalksTheWholeCarouselAndWraps) {
    store->setInt("unlockLevel", 3);
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    int before = clicks();
    // From level 3: 4..8 are locked, then the wrap lands on 1, then 2 and 3 are unlocked.
    struct Step {
        int level;
        bool playable;
    };
    // Nine presses from level 3 make a full lap of eight and one more. The last entry shows that
    // level 4 is locked again after passing the playable levels 1 to 3.
    const Step steps[] = {{4, false}, {5, false}, {6, false}, {7, false}, {8, false},
                          {1, true},  {2, true},  {3, true},  {4, false}};
    for (const Step& step : steps) {
        m.rightArrow();
        EXPECT_EQ(selected(), step.level);
        EXPECT_EQ(m.Levelcounter, step.level - 1);
        EXPECT_EQ(rig.shownPanels(), std::vector<int>{step.level - 1});
        EXPECT_EQ(rig.play->interactable, step.playable) << "level " << step.level;
        EXPECT_EQ(rig.watchVideo->activeSelf(), !step.playable) << "level " << step.level;
    }
    // One click sound per press, the wrap included.
    EXPECT_EQ(clicks(), before + 9);
}

TEST_F(MenuTest, LeftArrowWrapsAndNeverTouchesTheWatchVideoButton) {
    store->setInt("unlockLevel", 2);
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    m.leftArrow();  // level 2 -> 1
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(rig.play->interactable);
    m.leftArrow();  // 1 wraps to 8, locked
    EXPECT_EQ(selected(), 8);
    EXPECT_EQ(m.Levelcounter, 7);
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{7});
    EXPECT_FALSE(rig.play->interactable);
    // Level 8 is locked, yet the button stays hidden: the right arrow would have shown it here,
    // the left arrow leaves it alone.
    EXPECT_FALSE(rig.watchVideo->activeSelf());

    // Now the opposite state: with the button shown by hand, the walk from 7 down to 1 must not
    // hide it, not even on the unlocked levels 2 and 1.
    rig.watchVideo->setActive(true);
    for (int level = 7; level >= 1; --level) {
        m.leftArrow();
        EXPECT_EQ(selected(), level);
        EXPECT_EQ(rig.play->interactable, level <= 2) << level;
        EXPECT_TRUE(rig.watchVideo->activeSelf()) << level;
    }
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{0});
}

TEST_F(MenuTest, RewardedVideoUnlocksExactlyOneMoreLevel) {
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    m.rightArrow();
    m.rightArrow();  // on level 3, two above what is unlocked
    // The reward counts from the unlocked level and not from the one on screen: 1 becomes 2
    // although level 3 is showing, and the carousel moves back to level 2, now playable.
    m.RewardedVideoComplete();
    EXPECT_EQ(store->getInt("unlockLevel", 0), 2);
    EXPECT_EQ(m.playerPrefUnlockValue, 2);
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{1});
    EXPECT_FALSE(rig.lock(1)->activeSelf());
    EXPECT_TRUE(rig.lock(2)->activeSelf());
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(rig.play->interactable);
    EXPECT_FALSE(rig.watchVideo->activeSelf());
}

TEST_F(MenuTest, PlayLevelShowsLoadingAndLoadsTheGameplayScene) {
    Menus_Script_Handler& m = openMenu();
    // Waits out the cover shown at start. Otherwise the loading screen would still be up and the
    // check after PlayLevel would prove nothing.
    advance(5.5);
    ASSERT_FALSE(rig.loading->activeSelf());
    m.PlayLevel();
    EXPECT_TRUE(rig.loading->activeSelf());
    // The request is traced at once, but the active scene is checked only after another frame has
    // run.
    EXPECT_TRUE(traced("scene.load(\"Level1\")"));
    frames(1);
    EXPECT_EQ(engine.activeScene()->name(), "Level1");
}

TEST_F(MenuTest, ComingFromGameplayOpensLevelSelectionAndSetsTheMarker) {
    // Must be stored before the menu opens: the start step reads it, removes it so that the next
    // visit opens normally, and sets the marker that showMainMenuAds looks for.
    store->setString("Coming_From_GP", "Yes");
    Menus_Script_Handler& m = openMenu();
    EXPECT_TRUE(m.inLevelSelection);
    EXPECT_TRUE(rig.levelSelection->activeSelf());
    EXPECT_FALSE(rig.mainScreen->activeSelf());
    EXPECT_FALSE(store->hasKey("Coming_From_GP"));
    EXPECT_EQ(store->getInt("ChartBoastPart", 0), 1);
}

TEST_F(MenuTest, ComingFromGameplayOnlyOnAnExactYes) {
    // Lower case on purpose. The comparison is case-sensitive, and a value that does not match is
    // left in the store.
    store->setString("Coming_From_GP", "yes");
    Menus_Script_Handler& m = openMenu();
    EXPECT_FALSE(m.inLevelSelection);
    EXPECT_TRUE(store->hasKey("Coming_From_GP"));
    EXPECT_FALSE(store->hasKey("ChartBoastPart"));
}

TEST_F(MenuTest, MainMenuAdsAlternateOnlyWhileTheMarkerIsSet) {
    Menus_Script_Handler& m = openMenu();
    m.showMainMenuAds();
    EXPECT_FALSE(store->hasKey("MM_Ad_Call"));

    const char* first = "Calling 1st TessalPlimtarUtills.showAd = 1";
    const char* second = "Calling 2nd TessalPlimtarUtills.showAd = 1";
    // The marker is used up by each call, so it is set again every time. MM_Ad_Call then runs 1,
    // 0, 1, 0, which is call % 2, and four calls split into two of each message.
    for (int call = 1; call <= 4; ++call) {
        store->setInt("ChartBoastPart", 1);
        m.showMainMenuAds();
        EXPECT_EQ(store->getInt("MM_Ad_Call", -1), call % 2) << call;
        EXPECT_EQ(store->getInt("ChartBoastPart", -1), 0) << call;
    }
    EXPECT_EQ(loggedCount(first), 2);
    EXPECT_EQ(loggedCount(second), 2);
    // The marker is 0 after the loop, so this call must neither flip the alternation nor log
    // another message.
    m.showMainMenuAds();
    EXPECT_EQ(store->getInt("MM_Ad_Call", -1), 0);
    EXPECT_EQ(loggedCount(first), 2);
}

TEST_F(MenuTest, QualityPresetsApplyInOrderAndShowOneCheck) {
    Menus_Script_Handler& m = openMenu();
    struct Case {
        int choice;
        std::vector<std::string> trace;
        bool low, medium, high;
    };
    auto preset = [](const char* level, const char* aa) {
        return std::vector<std::string>{level, "quality.vsync(0)", aa};
    };
    // Order matters: the two out-of-range cases come after preset 2 and expect its check mark to
    // be still showing.
    const Case cases[] = {
        {3, preset("quality.level(5,false)", "quality.antiAliasing(1)"), false, false, true},
        {1, preset("quality.level(1,false)", "quality.antiAliasing(0)"), true, false, false},
        {2, preset("quality.level(3,false)", "quality.antiAliasing(0)"), false, true, false},
        // Out of range: nothing, not even the check marks.
        {0, {}, false, true, false},
        {4, {}, false, true, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the whole trace can be compared, which also fixes the
        // order of the calls and rules out extra ones.
        engine.trace().clear();
        m.changeQuality_Settings(c.choice);
        EXPECT_EQ(engine.trace().lines(), c.trace) << c.choice;
        EXPECT_EQ(rig.low->activeSelf(), c.low) << c.choice;
        EXPECT_EQ(rig.medium->activeSelf(), c.medium) << c.choice;
        EXPECT_EQ(rig.high->activeSelf(), c.high) << c.choice;
    }
}

TEST_F(MenuTest, SettingsDialogOpensAndClosesWithoutAClick) {
    Menus_Script_Handler& m = openMenu();
    int before = clicks();
    // Opened by method name with a bool argument, then closed by a direct call, so both ways in
    // are covered.
    EXPECT_TRUE(engine.invoke(m, "settingsDialoug", true));
    EXPECT_TRUE(rig.settings->activeSelf());
    m.settingsDialoug(false);
    EXPECT_FALSE(rig.settings->activeSelf());
    EXPECT_EQ(clicks(), before);
}

TEST_F(MenuTest, BackKeyLeavesSelectionThenStartsTheExitFlow) {
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    int before = clicks();
    pressBack();
    EXPECT_FALSE(m.inLevelSelection);
    EXPECT_TRUE(rig.mainScreen->activeSelf());
    EXPECT_FALSE(rig.levelSelection->activeSelf());
    EXPECT_EQ(clicks(), before + 1);
    // The first press is spent on leaving level selection; only the second, on the main screen,
    // may start the exit flow.
    EXPECT_FALSE(logged("Interstitial Call Sent Now Show Ad = AppExit Interstitial"));

    pressBack();
    EXPECT_EQ(loggedCount("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1);
    EXPECT_TRUE(traced("native.utility.showExitDialog()"));
}

TEST_F(MenuTest, BackKeyWithSettingsOpenStartsTheExitFlowAndLeavesTheDialog) {
    Menus_Script_Handler& m = openMenu();
    m.settingsDialoug(true);
    // The dialog does not take the back key: the exit flow starts as on the bare main screen, and
    // the dialog stays open behind it.
    pressBack();
    EXPECT_EQ(loggedCount("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1);
    EXPECT_TRUE(rig.settings->activeSelf());
    EXPECT_FALSE(m.inLevelSelection);
}

TEST_F(MenuTest, LinksOpenTheirAddresses) {
    Menus_Script_Handler& m = openMenu();
    int before = clicks();
    m.rateUSButton();
    m.moreAppsButton();
    m.privacyPolicy();
    // The total of three rules out an extra or repeated address, which the single checks below
    // would not notice.
    EXPECT_EQ(engine.trace().countPrefix("url.open("), 3);
    EXPECT_TRUE(traced(rh::formatTraceCall("url.open", {Menus_Script_Handler::kRateUsUrl})));
    EXPECT_TRUE(traced(rh::formatTraceCall("url.open", {Menus_Script_Handler::kMoreAppsUrl})));
    EXPECT_TRUE(traced(rh::formatTraceCall("url.open", {Menus_Script_Handler::kPrivacyPolicyUrl})));
    EXPECT_EQ(clicks(), before);
}

TEST_F(MenuTest, WorksWithoutASoundManager) {
    Menus_Script_Handler& m = openMenu({.withSound = false});
    // Confirms that no manager is left, so the calls below really run without one. The click
    // counter cannot be used here.
    ASSERT_FALSE(SoundManager_Script::_instance);
    m.playButton();
    m.rightArrow();
    m.leftArrow();
    m.backButton();
    // Right from level 1 to 2, then left back to 1: the selection is stored even when there is no
    // sound to play.
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(rig.mainScreen->activeSelf());
    EXPECT_FLOAT_EQ(rig.volume->value(), 1.0f);
}

TEST_F(MenuTest, StartAndSelectionResetTheTimeScale) {
    // Almost frozen time. The start step has to put it back to 1, since the loading cover counts
    // scaled seconds and would practically never close.
    engine.setTimeScale(0.0000001f);
    Menus_Script_Handler& m = openMenu();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    engine.setTimeScale(0.5f);
    m.playButton();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(MenuTest, ShortPanelListStillWrapsOverWhatIsThere) {
    store->setInt("unlockLevel", 2);
    // Three panels where the other tests have eight: from level 2 the arrows go 3, then 1, and
    // left from 1 gives 3, so the wrap follows the length of the list.
    Menus_Script_Handler& m = openMenu({.panelCount = 3});
    m.playButton();
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{1});
    m.rightArrow();
    m.rightArrow();  // wraps after the third panel
    EXPECT_EQ(selected(), 1);
    m.leftArrow();
    EXPECT_EQ(selected(), 3);
}

}  // namespace

namespace {

TEST_F(MenuTest, WatchVideoWithoutAVideoUnlocksNothing) {
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    // Moves to level 2, which is locked on a first run, so the play button is off before the video
    // is asked for.
    m.rightArrow();
    int before = clicks();
    m.watch_Video_toUnlockNextLevel();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(traced("native.utility.showToast(\"No Video is Availble, Please Try Later.\")"));
    EXPECT_FALSE(store->hasKey("unlockLevel"));
    EXPECT_FALSE(rig.play->interactable);
}

// What the ad utility does once a watched video reports back to the listener it remembered.
TEST_F(MenuTest, CompletedVideoReachesTheMenuThroughTheAdUtility) {
    Menus_Script_Handler& m = openMenu();
    m.playButton();
    m.rightArrow();
    ASSERT_NE(AdsUtility::state(), nullptr);
    // The listener is registered by hand, so no ad has to be played. Completion then takes the
    // same path to the menu and unlocks level 2, as a direct RewardedVideoComplete would.
    AdsUtility::state()->RewardedcallbackObj = rh::Handle<rh::Component>(&m);
    AdsUtility::internalRewardedComplete();
    EXPECT_EQ(store->getInt("unlockLevel", 0), 2);
    EXPECT_EQ(rig.shownPanels(), std::vector<int>{1});
    EXPECT_TRUE(rig.play->interactable);
}

}  // namespace
