#pragma once
// The main menu scene: main screen, level-selection carousel with its stored progress, rewarded
// unlock, settings dialog with the quality presets, the outside links and the back key.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "shared/rewarded_video_listenrer.h"

class CatchLog;

class Menus_Script_Handler : public rh::Behaviour<Menus_Script_Handler>,
                             public RewardedVideoListenrer {
public:
    // The selector is laid out for this many level panels.
    static constexpr int kPanelCount = 8;
    // Child index of a level panel's lock overlay.
    static constexpr int kLockOverlayChild = 1;
    static constexpr float kLoadingScreenSeconds = 5.0f;
    static constexpr const char* kGameplayScene = "Level1";
    // Only the browser's store ever refuses to keep progress (storage blocked or full).
    static constexpr const char* kCannotSaveToast = "Progress cannot be saved in this browser";

    // Fixed addresses of this build.
    static constexpr const char* kRateUsUrl =
        "https://play.google.com/store/apps/details?id=com.reefhunt.game";
    static constexpr const char* kMoreAppsUrl =
        "https://play.google.com/store/apps/developer?id=Reef+Hunt+Games";
    static constexpr const char* kPrivacyPolicyUrl = "https://reefhunt.game/privacy-policy.html";

    // Screens and overlays.
    rh::Handle<rh::GameObject> main_menu_screen;
    rh::Handle<rh::GameObject> level_selection;
    rh::Handle<rh::GameObject> loadingScreenObject;
    rh::Handle<rh::GameObject> settings_Dialoug;
    // The catch log; the back key closes it before it does anything else.
    rh::Handle<CatchLog> catchLog;
    // Level panels in order; panel k presents level k + 1.
    std::vector<rh::Handle<rh::GameObject>> level;
    // The object has to carry a Button component; without one the lock state can't be applied and
    // a log line is written instead.
    rh::Handle<rh::GameObject> playButtonLSS;
    // The right arrow shows it on a locked level and hides it on an unlocked one; opening the
    // selector hides it.
    rh::Handle<rh::GameObject> watchVideoButton;
    // The three check marks act as a group: changeQuality_Settings leaves one of them active.
    rh::Handle<rh::GameObject> lowCheck;
    rh::Handle<rh::GameObject> mediumCheck;
    rh::Handle<rh::GameObject> highCheck;
    rh::Handle<rh::Slider> volumeSilder_ref;
    rh::Handle<rh::Slider> musicSilder_ref;

    // Index of the panel on screen, from 0 to the panel count minus 1. Selected_level is kept one
    // higher, so index 2 goes with stored level 3.
    int Levelcounter = 0;
    // Copy of unlockLevel as of the last levelCheck. It is 0 until then, which makes every level
    // test as locked.
    int playerPrefUnlockValue = 0;
    // Set by playButton and cleared by backButton; update reads it to decide what the back key
    // does.
    bool inLevelSelection = false;
    // Copied to the shared hint switch in awake, so a later change to this field has no effect on
    // the hints.
    bool enableHints_loadingScreen = false;

    void awake() override;
    void start() override;
    void update() override;

    // Main screen and level selection.
    void playButton();
    void rightArrow();
    void leftArrow();
    void PlayLevel();
    void watch_Video_toUnlockNextLevel();
    void RewardedVideoComplete() override;
    void showMainMenuAds();
    // Brings the selector in line with the store: locks, visible panel, selected level and play
    // button.
    void level_selection_initaliztion();
    void levelCheck();
    void showRewardedVideo();

    // Settings, links and exit.
    void settingsDialoug(bool temp);
    // Takes 1 for low, 2 for medium and 3 for high; other values are ignored.
    void changeQuality_Settings(int temp);
    void backButton();
    void rateUSButton();
    void moreAppsButton();
    void privacyPolicy();

    // The quoted names are separate from the C++ names, so renaming a method doesn't change the
    // name it is bound under.
    static void bind(rh::Binder<Menus_Script_Handler>& b) {
        b.op("playButton", &Menus_Script_Handler::playButton)
            .op("rightArrow", &Menus_Script_Handler::rightArrow)
            .op("leftArrow", &Menus_Script_Handler::leftArrow)
            .op("PlayLevel", &Menus_Script_Handler::PlayLevel)
            .op("watch_Video_toUnlockNextLevel",
                &Menus_Script_Handler::watch_Video_toUnlockNextLevel)
            .op("RewardedVideoComplete", &Menus_Script_Handler::RewardedVideoComplete)
            .op("showMainMenuAds", &Menus_Script_Handler::showMainMenuAds)
            .op("level_selection_initaliztion",
                &Menus_Script_Handler::level_selection_initaliztion)
            .op("levelCheck", &Menus_Script_Handler::levelCheck)
            .op("showRewardedVideo", &Menus_Script_Handler::showRewardedVideo)
            .op("settingsDialoug", &Menus_Script_Handler::settingsDialoug)
            .op("changeQuality_Settings", &Menus_Script_Handler::changeQuality_Settings)
            .op("backButton", &Menus_Script_Handler::backButton)
            .op("rateUSButton", &Menus_Script_Handler::rateUSButton)
            .op("moreAppsButton", &Menus_Script_Handler::moreAppsButton)
            .op("privacyPolicy", &Menus_Script_Handler::privacyPolicy)
            .field("Levelcounter", &Menus_Script_Handler::Levelcounter)
            .field("playerPrefUnlockValue", &Menus_Script_Handler::playerPrefUnlockValue)
            .field("inLevelSelection", &Menus_Script_Handler::inLevelSelection)
            .field("enableHints_loadingScreen", &Menus_Script_Handler::enableHints_loadingScreen);
    }

    void remapReferences(const rh::Remap& remap) override;

private:
    rh::Routine loadScreenDisplay();
    void clickSound();
    int panelCount() const { return static_cast<int>(level.size()); }
    rh::GameObject* panel(int index) const;
    void setPanelActive(int index, bool active);
    void setActive(const rh::Handle<rh::GameObject>& object, bool active);
    // The play button is enabled exactly for unlocked levels.
    void setPlayInteractable(bool interactable);
    void focusShownPanel();
    void openUrl(const char* url);
    void tellWhenProgressIsNotKept();
};
