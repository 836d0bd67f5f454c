/*
 * Runs the menu by switching screen objects on and off, and hands the chosen level to gameplay
 * through the key-value store. Opening the level selection reads the unlock count, shows one
 * panel, then brings the carousel position, the stored selection and the play button into line
 * with it. The arrows move on from that position and rewrite the stored selection. A completed
 * rewarded video raises the stored unlock count and runs the same set-up again. Each frame, update
 * handles the pending storage notice and then the back key.
 */
#include "front_end/menus_script_handler.h"

#include <algorithm>
#include <string>

#include "front_end/catch_log.h"
#include "front_end/hint_populate_data.h"
#include "front_end/sound_manager_script.h"
#include "platform/device/quality_service.h"
#include "platform/device/url_service.h"
#include "platform/ui/button.h"
#include "services/ads_utility.h"

namespace {

// Holds a count, not an index: 3 means panels 0 to 2 are open. Renaming the key would lose
// players' stored unlocks.
constexpr const char* kUnlockLevel = "unlockLevel";
constexpr const char* kSelectedLevel = "Selected_level";
constexpr const char* kComingFromGp = "Coming_From_GP";
constexpr const char* kChartBoastPart = "ChartBoastPart";
constexpr const char* kMmAdCall = "MM_Ad_Call";

// Whether the player has been told this run that progress is not kept.
struct CannotSaveNotice {
    bool told = false;
};

struct QualityPreset {
    // A pointer to member, so one static table can name the check mark of whichever handler
    // instance applies the preset.
    rh::Handle<rh::GameObject> Menus_Script_Handler::*check;
    int level;
    int antiAliasing;
};

}  // namespace

void Menus_Script_Handler::remapReferences(const rh::Remap& remap) {
    // A new handle member of the class has to be added to this list or to the calls below it.
    for (auto* h : {&main_menu_screen, &level_selection, &loadingScreenObject, &settings_Dialoug,
                    &playButtonLSS, &watchVideoButton, &lowCheck, &mediumCheck, &highCheck}) {
        remap.apply(*h);
    }
    for (auto& p : level) remap.apply(p);
    remap.apply(volumeSilder_ref);
    remap.apply(musicSilder_ref);
    remap.apply(catchLog);
}

// ---- helpers ----

void Menus_Script_Handler::clickSound() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) {
        sound->buttonClickSound();
    }
}

// Gives nullptr both for an index out of range and for an empty handle, so callers need one test
// for either case.
rh::GameObject* Menus_Script_Handler::panel(int index) const {
    if (index < 0 || index >= panelCount()) return nullptr;
    return level[static_cast<size_t>(index)].get();
}

void Menus_Script_Handler::setPanelActive(int index, bool active) {
    if (rh::GameObject* p = panel(index)) {
        p->setActive(active);
    } else {
        engine().log().write("Menus_Script_Handler: no level panel " + std::to_string(index));
    }
}

void Menus_Script_Handler::setActive(const rh::Handle<rh::GameObject>& object, bool active) {
    // An empty handle is skipped without a log line, unlike a missing panel in setPanelActive.
    if (rh::GameObject* o = object.get()) o->setActive(active);
}

void Menus_Script_Handler::setPlayInteractable(bool interactable) {
    rh::GameObject* holder = playButtonLSS.get();
    rh::Button* button = holder ? holder->getComponent<rh::Button>() : nullptr;
    if (!button) {
        engine().log().write("Menus_Script_Handler: no Button on playButtonLSS");
        return;
    }
    button->interactable = interactable;
}

void Menus_Script_Handler::openUrl(const char* url) {
    if (rh::UrlService* urls = engine().service<rh::UrlService>()) {
        urls->openUrl(url);
    } else {
        engine().log().write(std::string("Menus_Script_Handler: no URL opener for ") + url);
    }
}

// ---- start-up ----

void Menus_Script_Handler::awake() {
    engine().setTimeScale(1);
    // Every hint rotator of this scene reads the switch in its start, which comes after this.
    Hint_Populate_Data::enableHints = enableHints_loadingScreen;
}

void Menus_Script_Handler::start() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) {
        sound->playMusic_Sound(sound->mmSound);
        // The sliders are handed over before the volumes are set, because setting a volume also
        // moves the manager's slider. With nothing stored, both volumes start at 1.
        sound->adoptSliders(volumeSilder_ref, musicSilder_ref);
        rh::KeyValueStore& store = engine().store();
        sound->set_AudioListinerVolume(store.getFloat("savedVolume", 1.0f));
        sound->set_AudioListinerMusic(store.getFloat("savedMusicVolume", 1.0f));
    }
    // Runs as a routine, so start carries on at once and the level selection may open underneath
    // the cover.
    startRoutine(loadScreenDisplay());
    // Gameplay's return mark opens the level selection directly. Deleting the key makes it work
    // once, and the flag set last lets showMainMenuAds act.
    if (engine().store().getString(kComingFromGp, "") == "Yes") {
        playButton();
        engine().store().deleteKey(kComingFromGp);
        engine().store().setInt(kChartBoastPart, 1);
    }
}

rh::Routine Menus_Script_Handler::loadScreenDisplay() {
    engine().log().write("Banner Call Sent Now Show Ad = Banner");
    setActive(loadingScreenObject, true);
    co_await rh::waitSeconds(kLoadingScreenSeconds);
    setActive(loadingScreenObject, false);
}

// ---- level selection ----

void Menus_Script_Handler::playButton() {
    clickSound();
    setActive(main_menu_screen, false);
    setActive(level_selection, true);
    // update reads this to choose between going back to the main screen and showing the exit ad.
    inLevelSelection = true;
    level_selection_initaliztion();
}

void Menus_Script_Handler::level_selection_initaliztion() {
    engine().setTimeScale(1);
    // Has to run first: it loads playerPrefUnlockValue, from which focusShownPanel works out its
    // position.
    levelCheck();
    focusShownPanel();
}

void Menus_Script_Handler::levelCheck() {
    int u = engine().store().getInt(kUnlockLevel, 1);
    playerPrefUnlockValue = u;
    // The second bound covers a count above the number of panels. Locks are only taken off here,
    // never put back.
    for (int i = 0; i < u && i < panelCount(); ++i) {
        rh::GameObject* p = panel(i);
        rh::GameObject* lock = p ? p->child(kLockOverlayChild) : nullptr;
        if (lock) {
            lock->setActive(false);
        } else {
            engine().log().write("Menus_Script_Handler: level panel " + std::to_string(i) +
                                 " has no lock overlay");
        }
    }
    // With every level completed there is no panel for "unlockLevel"; the last one stands in.
    int shown = std::clamp(u, 1, kPanelCount);
    // Also hides whatever panel the arrows left up. With 8 panels, an unlock count of 3 shows
    // panel 2, and 12 is clamped to 8 and shows panel 7.
    for (int j = 0; j < kPanelCount && j < panelCount(); ++j) {
        if (rh::GameObject* p = panel(j)) p->setActive(j + 1 == shown);
    }
}

// The carousel steps from Levelcounter and the gameplay screen plays "Selected_level", so both
// follow the panel levelCheck put on screen; otherwise the first arrow press would leave two
// panels showing and Play could start a level chosen in an earlier visit.
void Menus_Script_Handler::focusShownPanel() {
    int n = std::min(panelCount(), kPanelCount);
    // Besides having nothing to focus, an empty list would give the clamp below an upper bound
    // under its lower one.
    if (n == 0) return;
    Levelcounter = std::clamp(playerPrefUnlockValue, 1, n) - 1;
    engine().store().setInt(kSelectedLevel, Levelcounter + 1);
    setPlayInteractable(Levelcounter + 1 <= playerPrefUnlockValue);
    // The offer stays hidden until rightArrow lands on a locked level.
    setActive(watchVideoButton, false);
}

void Menus_Script_Handler::rightArrow() {
    clickSound();
    int n = panelCount();
    if (n == 0) {
        engine().log().write("Menus_Script_Handler: no level panels");
        return;
    }
    if (Levelcounter != n - 1) {
        setPanelActive(Levelcounter, false);
        ++Levelcounter;
        setPanelActive(Levelcounter, true);
    } else {
        // Wraps round: with 8 panels, a press on panel 7 leads to panel 0.
        setPanelActive(n - 1, false);
        Levelcounter = 0;
        setPanelActive(0, true);
    }
    int s = Levelcounter + 1;
    engine().store().setInt(kSelectedLevel, s);
    // s counts from 1 like the unlock count. With 3 unlocked, reaching panel 3 gives s = 4, which
    // disables play and offers the video.
    bool locked = s > playerPrefUnlockValue;
    setPlayInteractable(!locked);
    setActive(watchVideoButton, locked);
}

void Menus_Script_Handler::leftArrow() {
    clickSound();
    int n = panelCount();
    if (n == 0) {
        engine().log().write("Menus_Script_Handler: no level panels");
        return;
    }
    if (Levelcounter >= 1) {
        setPanelActive(Levelcounter, false);
        --Levelcounter;
        setPanelActive(Levelcounter, true);
        engine().store().setInt(kSelectedLevel, Levelcounter + 1);
    } else if (Levelcounter == 0) {
        // Wraps the other way: with 8 panels, panel 0 leads to panel 7 and stores level 8.
        setPanelActive(0, false);
        Levelcounter = n - 1;
        setPanelActive(Levelcounter, true);
        engine().store().setInt(kSelectedLevel, n);
    }
    // Unlike the right arrow this leaves the watch-video button alone.
    int s = engine().store().getInt(kSelectedLevel, 1);
    setPlayInteractable(s <= playerPrefUnlockValue);
}

void Menus_Script_Handler::PlayLevel() {
    // The level travels in the stored selection, which focusShownPanel and the arrows have already
    // written, so nothing is passed to the scene here.
    clickSound();
    setActive(loadingScreenObject, true);
    // No lock check here: the play button's interactable flag is the gate.
    engine().loadScene(kGameplayScene);
}

void Menus_Script_Handler::watch_Video_toUnlockNextLevel() {
    clickSound();
    // Nothing is unlocked here; that waits for RewardedVideoComplete.
    AdsUtility::showRewardedVideo(this);
}

void Menus_Script_Handler::RewardedVideoComplete() { showRewardedVideo(); }

void Menus_Script_Handler::showRewardedVideo() {
    // Despite its name, this grants the reward and plays nothing. A stored 3 becomes 4, so the
    // set-up below unlocks panel 3 and brings it into view with play enabled. A missing key counts
    // as 1 and becomes 2.
    rh::KeyValueStore& store = engine().store();
    store.setInt(kUnlockLevel, store.getInt(kUnlockLevel, 1) + 1);
    level_selection_initaliztion();
}

void Menus_Script_Handler::showMainMenuAds() {
    rh::KeyValueStore& store = engine().store();
    // Acts once for each time start sets the flag, since the last line clears it. The other key
    // flips between 0 and 1, so successive runs alternate between the two branches.
    if (store.getInt(kChartBoastPart, 0) != 1) return;
    if (store.getInt(kMmAdCall, 0) != 0) {
        engine().log().write("Calling 2nd TessalPlimtarUtills.showAd = 1");
        store.setInt(kMmAdCall, 0);
    } else {
        engine().log().write("Calling 1st TessalPlimtarUtills.showAd = 1");
        store.setInt(kMmAdCall, 1);
    }
    store.setInt(kChartBoastPart, 0);
}

// ---- settings, links and exit ----

void Menus_Script_Handler::settingsDialoug(bool temp) { setActive(settings_Dialoug, temp); }

void Menus_Script_Handler::changeQuality_Settings(int temp) {
    static constexpr QualityPreset kPresets[] = {
        {&Menus_Script_Handler::lowCheck, 1, 0},
        {&Menus_Script_Handler::mediumCheck, 3, 0},
        {&Menus_Script_Handler::highCheck, 5, 1},
    };
    // Presets are numbered from 1, and other values change nothing. For example, 2 picks the
    // middle row: quality level 3 without anti-aliasing.
    if (temp < 1 || temp > 3) return;
    const QualityPreset& preset = kPresets[temp - 1];
    if (rh::QualityService* quality = engine().service<rh::QualityService>()) {
        quality->setQualityLevel(preset.level, false);
        quality->setVSyncCount(0);
        quality->setAntiAliasing(preset.antiAliasing);
    } else {
        engine().log().write("Menus_Script_Handler: no quality settings on this device");
    }
    // preset refers into the table, so comparing addresses finds the chosen row and leaves just
    // its mark on. The marks change even where the device has no quality service.
    for (const QualityPreset& p : kPresets) setActive(this->*p.check, &p == &preset);
}

void Menus_Script_Handler::backButton() {
    clickSound();
    setActive(main_menu_screen, true);
    setActive(level_selection, false);
    inLevelSelection = false;
}

// Once a run, on the menu itself and not under its loading cover: a player whose browser blocks
// or has filled its storage would otherwise find their progress gone at the next visit.
void Menus_Script_Handler::tellWhenProgressIsNotKept() {
    if (engine().store().canSave()) return;
    const rh::GameObject* cover = loadingScreenObject.get();
    // Returns before the flag is set, so the notice is put off to a later frame rather than lost
    // under the cover.
    if (cover && cover->activeInHierarchy()) return;
    // Kept in the engine's run state, not in this component, so that the notice is not tied to one
    // visit to the menu.
    bool& told = engine().runState().get<CannotSaveNotice>().told;
    if (told) return;
    told = true;
    engine().log().write("Menus_Script_Handler: the store cannot save; the player is told");
    AdsUtility::showToast(kCannotSaveToast);
}

void Menus_Script_Handler::update() {
    tellWhenProgressIsNotKept();
    if (!engine().input().backPressed()) return;
    // One press closes one layer: the catch log first, then the level selection, and only from the
    // main screen does it reach the exit ad.
    if (CatchLog* log = catchLog.get(); log && log->isOpen()) {
        log->hideLog();
    } else if (inLevelSelection) {
        backButton();
    } else {
        engine().log().write("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
        AdsUtility::showExitAd();
    }
}

// The link buttons share openUrl, which logs the address when the device has no URL service.
void Menus_Script_Handler::rateUSButton() { openUrl(kRateUsUrl); }

void Menus_Script_Handler::moreAppsButton() { openUrl(kMoreAppsUrl); }

void Menus_Script_Handler::privacyPolicy() { openUrl(kPrivacyPolicyUrl); }
