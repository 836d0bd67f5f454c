/*
 * Declares the screen that a running level talks to. LevelModels pushes its counter text, starting
 * time, objective text and end-of-level calls into it, while the kit's player-death hook reaches
 * it through the static gsh handle. LevelResult works the other way round: it polls the level
 * index, the level list and the two end dialogs from here instead of being called.
 */
#pragma once
// The gameplay screen: scene start-up, the heads-up display and control groups, the objective
// dialog, the level-end dialogs, pause and the navigation buttons. The countdown (TimeScript)
// lives on the same object.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"

class TimeScript;

class Gameplay_Script_Handler : public rh::Behaviour<Gameplay_Script_Handler> {
public:
    // Tiny but above zero, so dividing by a time scale set to this value is still defined.
    static constexpr float kFrozenTimeScale = 0.0000001f;
    static constexpr double kLoadingSeconds = 2.0;
    static constexpr double kMessageSeconds = 2.0;
    static constexpr float kControlsDelay = 2.0f;
    static constexpr double kTimeOverDelay = 3.0;
    static constexpr int kLevelEndAd = 2;
    static constexpr int kPauseAd = 3;
    static constexpr int kRatingLevel = 3;

    // The running gameplay scene's screen. A handle, so it reads as empty once that scene is gone.
    static inline rh::EngineStatic<rh::Handle<Gameplay_Script_Handler>> gsh;

    rh::Handle<rh::GameObject> objective_dailoug;
    rh::Handle<rh::GameObject> gp_1;
    rh::Handle<rh::GameObject> gp_2;
    rh::Handle<rh::GameObject> gp_3;
    rh::Handle<rh::GameObject> vorl_movementControls;
    rh::Handle<rh::GameObject> vorl_weaponControls;
    rh::Handle<rh::GameObject> loadingScreenObject;
    rh::Handle<rh::GameObject> fish_Killed;
    rh::Handle<rh::GameObject> upper_Middle_Text;
    rh::Handle<rh::GameObject> pause_dailoug;
    // LevelResult fills in the failure reason once it sees this object active in the hierarchy.
    rh::Handle<rh::GameObject> level_fail;
    // Seeing this object active makes LevelResult record the result, if it has not yet done so,
    // and fill in the completion texts and stars.
    rh::Handle<rh::GameObject> level_complete;
    // Indexed from zero by selectedLevel_Prefs. LevelResult expects the LevelModels component on
    // the listed object itself, not on a child.
    std::vector<rh::Handle<rh::GameObject>> totalLevels;
    rh::Handle<rh::GameObject> GP_sound;
    rh::Handle<rh::GameObject> SoundMangaer;
    bool level_complete_or_fail_event = false;
    bool displayAdsOnce = false;
    bool level_complete_test = false;
    bool level_fail_test = false;
    rh::Handle<rh::GameObject> rate_us_dialoug;
    // Also the number LevelResult builds its best-stars and best-time keys from, so shifting its
    // base would detach the records already saved.
    int32_t selectedLevel_Prefs = 0;
    int32_t unlockedLevel_Prefs = 0;

    void awake() override;
    void update() override;
    void onDisable() override;
    void remapReferences(const rh::Remap& remap) override;

    // Start-up and HUD.
    void loadNextLevel(int levelNumber);
    rh::Routine loadScreenDisplay();
    // Takes finished text, such as the "2/3" that LevelModels builds from its own count.
    void show_fish_killed(const std::string& str);
    void show_Text_On_Screen(const std::string& str);
    rh::Routine show_Text();
    void hide_all_game_play_buttons();
    void show_all_game_play_buttons();
    void display_objective_dailoug(const std::string& txtObj);
    void show_ObjectiveDialoug();
    void Ok_dailoug_pressed();
    rh::Routine disable_game_play_buttons_on_start(float disable_time);
    void stop_Timer();
    void start_Timer();
    void set_TimerVal(float val);

    // Level end, pause and navigation.
    void level_complete_dailoug();
    // Reached from a level's time_Over, from its delayed failure routine and from the player-death
    // hook, so it can be called more than once in a level.
    void level_fail_dailoug();
    void time_Over();
    rh::Routine time_Over_GameOver();
    void showAds(int id);
    void pause_game_play();
    void resume_game_play();
    void restart_game_play();
    void home();
    void next_button_pressed();
    void rateUSButton();
    void not_now_rate();

    static void bind(rh::Binder<Gameplay_Script_Handler>& b);

private:
    TimeScript* timer();
    void vibrate();
    bool coveredWhilePlaying();
};
