/*
 * Runs a level's screen from loading to its end: awake() reads the chosen level from the store,
 * switches its object on and puts up the loading overlay, then OK on the objective dialog releases
 * the fish, starts the countdown and brings the controls back. Pause, resume and the two level
 * ends work on the same shared state: buttons_Visible, the engine's time scale, the timer's Stop
 * flag and the dialog objects. level_complete_or_fail_event lets only the first level end through.
 * Delays run as routines, and missing scene objects are logged or skipped instead of stopping
 * play.
 */
#include "level_play/gameplay_script_handler.h"

#include <string>

#include "front_end/sound_manager_script.h"
#include "level_play/level_models.h"
#include "level_play/level_play_kit_hooks.h"
#include "level_play/objective_dialoug_video.h"
#include "level_play/time_script.h"
#include "platform/device/screen_service.h"
#include "platform/device/vibration_service.h"
#include "platform/ui/text.h"
#include "services/ads_utility.h"
#include "services/custom_analytics.h"
#include "shared/game_enums.h"
#include "shared/my_game_constants.h"


namespace {

// An empty handle is skipped without a log line; callers that need to know check the object
// themselves.
void setActive(const rh::Handle<rh::GameObject>& h, bool on) {
    if (rh::GameObject* o = h.get()) o->setActive(on);
}

SoundManager_Script* soundManager() { return SoundManager_Script::_instance.get(); }

// Null passes through, so callers can hand over the result of a child lookup unchecked.
rh::Text* textOn(rh::GameObject* o) { return o ? o->getComponent<rh::Text>() : nullptr; }

}  // namespace

// ---- start-up and HUD ----

void Gameplay_Script_Handler::awake() {
    // CoachPrompts and CursorCapture find this screen through gsh and take an empty one to mean
    // that no level is being played.
    gsh = this;
    installLevelPlayKitHooks(engine());

    // A sound manager that already exists is kept, and the template is copied only when there is
    // none. The instance is asked for again below, so music starts in either case.
    if (!soundManager()) {
        if (rh::GameObject* proto = SoundMangaer.get()) {
            rh::GameObject& made = engine().instantiate(*proto, nullptr);
            made.setActive(true);
            engine().log().write("Instantiate SoundManager Bro");
        } else {
            engine().log().write("Gameplay_Script_Handler: no sound manager and no SoundMangaer template");
        }
    }
    if (SoundManager_Script* sm = soundManager()) sm->playMusic_Sound(sm->gpSound);

    rh::KeyValueStore& store = engine().store();
    selectedLevel_Prefs = store.getInt("Selected_level", 1);
    unlockedLevel_Prefs = store.getInt("unlockLevel", 1);
    engine().setTimeScale(1.0f);
    store.setInt("ChartBoastPart", 1);
    engine().log().write("Hide Banner and Log Screen Event Call Sent");
    CustomAnalytics::logLevelStarted(std::to_string(selectedLevel_Prefs));
    AdsUtility::hideBanner();

    // The stored number is used directly as an index: with 12 entries 0 to 11 are accepted, and
    // the default of 1 is the second entry. A number outside the list is logged and the screen
    // carries on with no level switched on.
    if (selectedLevel_Prefs >= 0 && selectedLevel_Prefs < static_cast<int32_t>(totalLevels.size())) {
        loadNextLevel(selectedLevel_Prefs);
    } else {
        engine().log().write("Gameplay_Script_Handler: no level " + std::to_string(selectedLevel_Prefs) +
                             " among " + std::to_string(totalLevels.size()) + " levels");
    }
    startRoutine(loadScreenDisplay());
}

void Gameplay_Script_Handler::loadNextLevel(int levelNumber) {
    engine().log().write("levelNumber is :" + std::to_string(levelNumber));
    if (levelNumber < 0 || levelNumber >= static_cast<int>(totalLevels.size())) {
        engine().log().write("Gameplay_Script_Handler: no level " + std::to_string(levelNumber) + " to load");
        return;
    }
    if (rh::GameObject* level = totalLevels[static_cast<size_t>(levelNumber)].get())
        level->setActive(true);
    else
        engine().log().write("Gameplay_Script_Handler: level " + std::to_string(levelNumber) + " is missing");
}

// Only the overlay goes away after kLoadingSeconds. The controls hidden here stay hidden until
// show_all_game_play_buttons runs, which normally follows the OK on the objective dialog.
rh::Routine Gameplay_Script_Handler::loadScreenDisplay() {
    hide_all_game_play_buttons();
    setActive(loadingScreenObject, true);
    co_await rh::waitSeconds(kLoadingSeconds);
    setActive(loadingScreenObject, false);
}

// The words belong to the counter's second child, so the order of children in the scene matters.
void Gameplay_Script_Handler::show_fish_killed(const std::string& str) {
    rh::GameObject* counter = fish_Killed.get();
    if (rh::Text* t = textOn(counter ? counter->child(1) : nullptr))
        t->setText(str);
    else
        engine().log().write("Gameplay_Script_Handler: no kill counter text for " + str);
}

// The words are set before the routine switches the object on, so a hidden message does not
// reappear with its old text.
void Gameplay_Script_Handler::show_Text_On_Screen(const std::string& str) {
    if (rh::Text* t = textOn(upper_Middle_Text.get())) t->setText(str);
    startRoutine(show_Text());
}

rh::Routine Gameplay_Script_Handler::show_Text() {
    setActive(upper_Middle_Text, true);
    co_await rh::waitSeconds(kMessageSeconds);
    setActive(upper_Middle_Text, false);
}

// buttons_Visible is also the first thing CursorCapture::inPlay tests, so hiding the controls
// releases a captured cursor and takes down any coaching prompt.
void Gameplay_Script_Handler::hide_all_game_play_buttons() {
    MyGameConstants::buttons_Visible = false;
    for (const auto* h : {&gp_1, &gp_2, &gp_3, &vorl_movementControls, &vorl_weaponControls})
        setActive(*h, false);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
    MyGameConstants::buttons_Visible = true;
    for (const auto* h : {&gp_1, &gp_2, &gp_3}) setActive(*h, true);
    // The three gp objects are already up for every control mode. Movement and weapon controls
    // follow only for the modes named here, as any other returns before reaching them.
    switch (MyGameConstants::currentControls) {
        case MyGameConstants::sharkControls:
            engine().log().write("SharkControls");
            break;
        case MyGameConstants::IslandControls:
        case MyGameConstants::MixhuntingControls:
            engine().log().write("All controls");
            break;
        default:
            return;
    }
    setActive(vorl_movementControls, true);
    setActive(vorl_weaponControls, true);
}

// Stops the countdown while the objective is read; Ok_dailoug_pressed starts it again. A missing
// video preview is logged and the box still opens, but without a box there is nothing more to do.
// The text is looked up as the first child of the box's first child.
void Gameplay_Script_Handler::display_objective_dailoug(const std::string& txtObj) {
    stop_Timer();
    if (auto* dialog = ObjectiveDialougVideo::_instance.get())
        dialog->onEnable_ObjectiveDialoug();
    else
        engine().log().write("Gameplay_Script_Handler: no ObjectiveDialougVideo for the preview");
    rh::GameObject* box = objective_dailoug.get();
    if (!box) {
        engine().log().write("Gameplay_Script_Handler: no objective dialog to show");
        return;
    }
    box->setActive(true);
    rh::GameObject* panel = box->child(0);
    if (rh::Text* t = textOn(panel ? panel->child(0) : nullptr))
        t->setText(txtObj);
    else
        engine().log().write("Gameplay_Script_Handler: objective dialog has no text");
}

// Opens the dialog with whatever text it already holds, and unlike display_objective_dailoug
// leaves the countdown as it is.
void Gameplay_Script_Handler::show_ObjectiveDialoug() {
    setActive(objective_dailoug, true);
    if (auto* dialog = ObjectiveDialougVideo::_instance.get()) dialog->onEnable_ObjectiveDialoug();
}

// Closes what display_objective_dailoug opened, then releases the fish by switching on the
// selected level's enemies. If the level is missing only the fish are lost: the countdown has
// already started and the controls still come back after kControlsDelay.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
    if (auto* dialog = ObjectiveDialougVideo::_instance.get()) dialog->OnDisable_ObjectiveDialoug();
    start_Timer();
    setActive(objective_dailoug, false);

    rh::GameObject* levelObject = nullptr;
    // Checked again because awake() keeps an out-of-range stored number in selectedLevel_Prefs
    // after logging it.
    if (selectedLevel_Prefs >= 0 && selectedLevel_Prefs < static_cast<int32_t>(totalLevels.size()))
        levelObject = totalLevels[static_cast<size_t>(selectedLevel_Prefs)].get();
    LevelModels* level = levelObject ? levelObject->getComponent<LevelModels>() : nullptr;
    if (level)
        setActive(level->enemies, true);
    else
        engine().log().write("Gameplay_Script_Handler: no level " + std::to_string(selectedLevel_Prefs) +
                             " to release fish in");

    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    startRoutine(disable_game_play_buttons_on_start(kControlsDelay));
}

// Despite the name, this shows the controls: they are hidden already, and the wait only puts off
// their return.
rh::Routine Gameplay_Script_Handler::disable_game_play_buttons_on_start(float disable_time) {
    co_await rh::waitSeconds(disable_time);
    show_all_game_play_buttons();
}

// Looks the component up on each call and logs when there is none, so callers only have to skip a
// null.
TimeScript* Gameplay_Script_Handler::timer() {
    TimeScript* t = getComponent<TimeScript>();
    if (!t) engine().log().write("Gameplay_Script_Handler: no TimeScript beside the gameplay screen");
    return t;
}

// Only the flag changes; TimerVal keeps its value, so set_TimerVal is the one place here that
// alters it.
void Gameplay_Script_Handler::stop_Timer() {
    if (TimeScript* t = timer()) t->Stop = true;
}

void Gameplay_Script_Handler::start_Timer() {
    if (TimeScript* t = timer()) t->Stop = false;
}

void Gameplay_Script_Handler::set_TimerVal(float val) {
    if (TimeScript* t = timer()) t->TimerVal = val;
}

// A card of the device's over the game (the phone turned upright in the browser) hides the
// countdown from the player: play pauses as the back key would pause it. Only running play: the
// objective, a pause already up and a level's end are left as they are.
bool Gameplay_Script_Handler::coveredWhilePlaying() {
    // The cover is tested first, so timer() and its log line for a missing TimeScript are not
    // reached in every ordinary frame.
    const auto* screen = engine().service<rh::ScreenService>();
    if (!screen || !screen->covered() || level_complete_or_fail_event) return false;
    const TimeScript* t = timer();
    const rh::GameObject* paused = pause_dailoug.get();
    // pause_game_play makes this false again by stopping the timer, opening the dialog and
    // freezing the scale, so a screen that stays covered pauses once and not in every frame.
    return t && !t->Stop && !(paused && paused->activeSelf()) && engine().timeScale() > kFrozenTimeScale;
}

void Gameplay_Script_Handler::update() {
    if (engine().input().backPressed() || coveredWhilePlaying()) pause_game_play();
    // Both test flags are bound fields that can be raised from outside, and are cleared before the
    // call so that one raise gives one level end. With both raised in the same frame completion
    // runs first and the failure returns early.
    if (level_complete_test) {
        level_complete_test = false;
        level_complete_dailoug();
    }
    if (level_fail_test) {
        level_fail_test = false;
        level_fail_dailoug();
    }
}

// ---- level end ----

void Gameplay_Script_Handler::vibrate() {
    if (auto* v = engine().service<rh::VibrationService>())
        v->vibrate();
    else
        engine().log().write("Gameplay_Script_Handler: no vibration on this device");
}

// The event flag is set before anything else happens, so a repeated call, or a time-over routine
// waking after a win, cannot unlock, vibrate or show ads a second time.
void Gameplay_Script_Handler::level_complete_dailoug() {
    if (level_complete_or_fail_event) return;
    level_complete_or_fail_event = true;
    CustomAnalytics::logLevelCompleted(std::to_string(selectedLevel_Prefs));

    rh::KeyValueStore& store = engine().store();
    // Only the frontier level unlocks the next: replaying an earlier one must not skip ahead.
    if (store.getInt("Selected_level", 1) == store.getInt("unlockLevel", 1)) {
        // With level 3 selected and 3 unlocked this stores 4. Replaying 3 afterwards compares 3
        // with 4 and changes nothing. With neither value stored both read as 1, so the first win
        // stores 2.
        store.setInt("unlockLevel", store.getInt("unlockLevel", 1) + 1);
        unlockedLevel_Prefs = store.getInt("unlockLevel", 1);
    }
    vibrate();
    if (SoundManager_Script* sm = soundManager()) {
        sm->gp_Sound_Stop();
        sm->levelFail_Or_CompleteSound(sm->levelComplete);
    }
    hide_all_game_play_buttons();

    // On kRatingLevel the rating dialog takes the place of the completion panel, which
    // not_now_rate opens afterwards. The stored 1 means later wins on that level go straight to
    // the panel.
    if (store.getInt("Selected_level", 1) == kRatingLevel && store.getInt("rateDialoug_show", 0) != 1) {
        store.setInt("rateDialoug_show", 1);
        setActive(rate_us_dialoug, true);
    } else {
        setActive(rate_us_dialoug, false);
        setActive(level_complete, true);
    }
    showAds(kLevelEndAd);
    engine().setTimeScale(kFrozenTimeScale);
}

// Shares the event flag with completion but unlocks nothing, and also switches off the GP_sound
// object.
void Gameplay_Script_Handler::level_fail_dailoug() {
    if (level_complete_or_fail_event) return;
    CustomAnalytics::logLevelFailed(std::to_string(selectedLevel_Prefs));
    level_complete_or_fail_event = true;
    setActive(GP_sound, false);
    if (SoundManager_Script* sm = soundManager()) {
        sm->gp_Sound_Stop();
        sm->levelFail_Or_CompleteSound(sm->levelFail);
    }
    hide_all_game_play_buttons();
    vibrate();
    setActive(level_fail, true);
    showAds(kLevelEndAd);
    engine().setTimeScale(kFrozenTimeScale);
}

// Nothing in these methods clears displayAdsOnce, so one screen shows the level-end ad and big
// banner once. pause_game_play calls AdsUtility itself and neither sets nor obeys this flag.
void Gameplay_Script_Handler::showAds(int id) {
    if (displayAdsOnce) return;
    displayAdsOnce = true;
    engine().store().setInt("ChartBoastPart", 1);
    engine().log().write("Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial");
    AdsUtility::showAd(id);
    AdsUtility::showBigBanner(BigBannerPosition::Right);
}

void Gameplay_Script_Handler::time_Over() {
    engine().log().write("time is over");
    startRoutine(time_Over_GameOver());
}

// The controls go at once and the fail dialog follows kTimeOverDelay later. A level completed
// during that wait stays completed, because level_fail_dailoug then returns at its first check.
rh::Routine Gameplay_Script_Handler::time_Over_GameOver() {
    hide_all_game_play_buttons();
    co_await rh::waitSeconds(kTimeOverDelay);
    level_fail_dailoug();
}

// ---- pause and navigation ----

void Gameplay_Script_Handler::pause_game_play() {
    if (SoundManager_Script* sm = soundManager()) {
        sm->buttonClickSound();
        sm->gp_Sound_Stop();
    }
    AdsUtility::showAd(kPauseAd);
    hide_all_game_play_buttons();
    engine().setTimeScale(kFrozenTimeScale);
    setActive(pause_dailoug, true);
    stop_Timer();
}

// The controls come back through show_all_game_play_buttons, so the current control mode decides
// again which of them appear.
void Gameplay_Script_Handler::resume_game_play() {
    if (SoundManager_Script* sm = soundManager()) {
        sm->buttonClickSound();
        sm->gp_Sound_Resume();
    }
    show_all_game_play_buttons();
    engine().setTimeScale(1.0f);
    start_Timer();
    setActive(pause_dailoug, false);
}

// Pause and both level ends leave the time scale frozen, and a level end may still have its jingle
// playing, so both are cleared before the scene is loaded again.
void Gameplay_Script_Handler::restart_game_play() {
    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    engine().setTimeScale(1.0f);
    if (SoundManager_Script* sm = soundManager(); sm && sm->isJinglePlaying())
        sm->Stop_levelFail_Or_CompleteSound();
    engine().reloadScene();
}

void Gameplay_Script_Handler::home() {
    engine().setTimeScale(1.0f);
    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    engine().loadScene(0);
}

// Goes to scene 0 just as home does and leaves Selected_level alone; the newly unlocked level was
// already stored by level_complete_dailoug.
void Gameplay_Script_Handler::next_button_pressed() {
    engine().setTimeScale(1.0f);
    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    engine().loadScene(0);
}

// The rating dialog stays up after this; not_now_rate is what closes it and brings up the
// completion panel.
void Gameplay_Script_Handler::rateUSButton() {
    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    CustomAnalytics::logDesignEvent("UserRatedfrom_Gameplay");
    AdsUtility::openRateApp();
}

void Gameplay_Script_Handler::not_now_rate() {
    if (SoundManager_Script* sm = soundManager()) sm->buttonClickSound();
    setActive(rate_us_dialoug, false);
    setActive(level_complete, true);
}

// Takes down the big banner that showAds put up at the level's end, whichever way the screen is
// left.
void Gameplay_Script_Handler::onDisable() { AdsUtility::hideBigBanner(); }

// A newly added object handle has to be listed here too, or it is left out of the remapping.
void Gameplay_Script_Handler::remapReferences(const rh::Remap& remap) {
    for (auto* h : {&objective_dailoug, &gp_1, &gp_2, &gp_3, &vorl_movementControls,
                    &vorl_weaponControls, &loadingScreenObject, &fish_Killed, &upper_Middle_Text,
                    &pause_dailoug, &level_fail, &level_complete, &GP_sound, &SoundMangaer,
                    &rate_us_dialoug})
        remap.apply(*h);
    for (auto& h : totalLevels) remap.apply(h);
}

// Operations and fields are bound under plain strings, so renaming a C++ member does not change
// the name it is reached by.
void Gameplay_Script_Handler::bind(rh::Binder<Gameplay_Script_Handler>& b) {
    b.op("loadNextLevel", &Gameplay_Script_Handler::loadNextLevel)
        .op("show_fish_killed", &Gameplay_Script_Handler::show_fish_killed)
        .op("show_Text_On_Screen", &Gameplay_Script_Handler::show_Text_On_Screen)
        .op("hide_all_game_play_buttons", &Gameplay_Script_Handler::hide_all_game_play_buttons)
        .op("show_all_game_play_buttons", &Gameplay_Script_Handler::show_all_game_play_buttons)
        .op("display_objective_dailoug", &Gameplay_Script_Handler::display_objective_dailoug)
        .op("show_ObjectiveDialoug", &Gameplay_Script_Handler::show_ObjectiveDialoug)
        .op("Ok_dailoug_pressed", &Gameplay_Script_Handler::Ok_dailoug_pressed)
        .op("stop_Timer", &Gameplay_Script_Handler::stop_Timer)
        .op("start_Timer", &Gameplay_Script_Handler::start_Timer)
        .op("set_TimerVal", &Gameplay_Script_Handler::set_TimerVal)
        .op("level_complete_dailoug", &Gameplay_Script_Handler::level_complete_dailoug)
        .op("level_fail_dailoug", &Gameplay_Script_Handler::level_fail_dailoug)
        .op("time_Over", &Gameplay_Script_Handler::time_Over)
        .op("showAds", &Gameplay_Script_Handler::showAds)
        .op("pause_game_play", &Gameplay_Script_Handler::pause_game_play)
        .op("resume_game_play", &Gameplay_Script_Handler::resume_game_play)
        .op("restart_game_play", &Gameplay_Script_Handler::restart_game_play)
        .op("home", &Gameplay_Script_Handler::home)
        .op("next_button_pressed", &Gameplay_Script_Handler::next_button_pressed)
        .op("rateUSButton", &Gameplay_Script_Handler::rateUSButton)
        .op("not_now_rate", &Gameplay_Script_Handler::not_now_rate)
        .field("level_complete_or_fail_event", &Gameplay_Script_Handler::level_complete_or_fail_event)
        .field("displayAdsOnce", &Gameplay_Script_Handler::displayAdsOnce)
        .field("level_complete_test", &Gameplay_Script_Handler::level_complete_test)
        .field("level_fail_test", &Gameplay_Script_Handler::level_fail_test)
        .field("selectedLevel_Prefs", &Gameplay_Script_Handler::selectedLevel_Prefs)
        .field("unlockedLevel_Prefs", &Gameplay_Script_Handler::unlockedLevel_Prefs);
}
