// Build index 1: the main menu. One canvas holds the main screen, the level selection, the
// settings dialog and the loading screen; the consent screen has a canvas of its own drawn over
// all of them. Objects that a component points at carry the name of the field, so scenarios and
// bug reports reach them as //NAME.
#include <string>

#include "front_end/hint_populate_data.h"
#include "front_end/menus_script_handler.h"
#include "front_end/sound_manager_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "scenes/menu_ui.h"
#include "scenes/scene_builders.h"
#include "services/consent.h"

namespace scenes {

namespace {

using menu_ui::Layout;
namespace colour = menu_ui::colour;

// The rotator never draws the last entry, so that one is the line laid out on the text: it is
// what a loading screen shows while hints are switched off.
const char* const kHints[] = {
    "Sharks turn on divers who come too close. Keep your distance and shoot first.",
    "Some levels count only one species. A wrong kill there ends the hunt.",
    "Reload before the school comes back: an empty spear gun is no help.",
    "Zoom in to aim at small fish; the spear flies where the sight points.",
    "The clock keeps running while you swim. Plan the shortest way to the fish.",
    "Watch a video in the level selection to unlock the next level at once.",
    "Hunt the fish the level asks for before the countdown runs out.",
};

// Child indices fixed by SoundManager_Script: music, unused, click, jingle.
SoundManager_Script& buildSoundManager(rh::Scene& scene) {
    rh::GameObject& root = scene.createObject("SoundManager");
    auto& music = scene.createObject("MusicSource", &root).addComponent<rh::AudioSource>();
    auto& ambience = scene.createObject("AmbienceSource", &root).addComponent<rh::AudioSource>();
    auto& click = scene.createObject("ClickSource", &root).addComponent<rh::AudioSource>();
    auto& jingle = scene.createObject("JingleSource", &root).addComponent<rh::AudioSource>();

    auto& sound = root.addComponent<SoundManager_Script>();
    sound.mmSound = rh::makeClip("MainMenuMusic", 96);
    sound.gpSound = rh::makeClip("GameplayMusic", 128);
    sound.buttonClick = rh::makeClip("ButtonClick", 0.15f);
    sound.levelFail = rh::makeClip("LevelFail", 3.5f);
    sound.levelComplete = rh::makeClip("LevelComplete", 4);

    music.clip = sound.mmSound;
    music.loop = true;
    ambience.clip = rh::makeClip("ReefAmbience", 40);
    ambience.loop = true;
    click.clip = sound.buttonClick;
    jingle.clip = sound.levelComplete;
    return sound;
}

void buildMainScreen(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu) {
    rh::GameObject& screen = menu_ui::box(scene, "main_menu_screen", canvas, Layout::fill(),
                                          colour::kDeepSea, "menu_background")
                                 .gameObject();
    menu.main_menu_screen = &screen;
    menu_ui::label(scene, "GameTitle", screen, Layout::at(0, 220, 900, 140), "REEF HUNT", 96);

    menu_ui::button(scene, "playButton", screen, Layout::at(0, 20, 320, 110), "PLAY")
        .addBinding(menu, "playButton");
    menu_ui::button(scene, "settingsButton", screen, Layout::at(-540, -290, 110, 110), "",
                    "icon_settings")
        .addBinding(menu, "settingsDialoug", true);
    menu_ui::button(scene, "rateUSButton", screen, Layout::at(-240, -290, 220, 90), "RATE US")
        .addBinding(menu, "rateUSButton");
    menu_ui::button(scene, "moreAppsButton", screen, Layout::at(0, -290, 220, 90), "MORE GAMES")
        .addBinding(menu, "moreAppsButton");
    menu_ui::button(scene, "privacyPolicyLink", screen, Layout::at(240, -290, 220, 90), "PRIVACY")
        .addBinding(menu, "privacyPolicy");
}

void buildLevelSelection(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu) {
    rh::GameObject& screen = menu_ui::box(scene, "level_selection", canvas, Layout::fill(),
                                          colour::kDeepSea, "menu_background")
                                 .gameObject();
    screen.setActive(false);
    menu.level_selection = &screen;
    menu_ui::label(scene, "LevelSelectionTitle", screen, Layout::at(0, 290, 800, 90),
                   "SELECT LEVEL", 56);

    // One panel on screen at a time; the menu shows the one it picks. Child 1 is the lock overlay.
    menu.level.clear();
    for (int i = 1; i <= Menus_Script_Handler::kPanelCount; ++i) {
        const std::string n = std::to_string(i);
        rh::GameObject& panel =
            menu_ui::box(scene, "level_" + n, screen, Layout::at(0, 40, 520, 340), colour::kPanel,
                         "level_frame")
                .gameObject();
        menu_ui::box(scene, "levelArt_" + n, panel, Layout::fill(), {1, 1, 1, 1}, "level_" + n);
        menu_ui::box(scene, "levelLock_" + n, panel, Layout::fill(), colour::kShade, "lock");
        menu_ui::label(scene, "levelNumber_" + n, panel, Layout::at(0, -140, 400, 60), "LEVEL " + n,
                       40);
        panel.setActive(i == 1);
        menu.level.emplace_back(&panel);
    }

    menu_ui::button(scene, "leftArrow", screen, Layout::at(-380, 40, 110, 110), "", "arrow_left")
        .addBinding(menu, "leftArrow");
    menu_ui::button(scene, "rightArrow", screen, Layout::at(380, 40, 110, 110), "", "arrow_right")
        .addBinding(menu, "rightArrow");
    rh::Button& play =
        menu_ui::button(scene, "playButtonLSS", screen, Layout::at(0, -220, 300, 100), "PLAY");
    play.addBinding(menu, "PlayLevel");
    menu.playButtonLSS = &play.gameObject();
    rh::Button& video = menu_ui::button(scene, "watchVideoButton", screen,
                                        Layout::at(0, -320, 420, 80), "WATCH VIDEO TO UNLOCK");
    video.addBinding(menu, "watch_Video_toUnlockNextLevel");
    video.gameObject().setActive(false);
    menu.watchVideoButton = &video.gameObject();
    menu_ui::button(scene, "backButton", screen, Layout::at(-540, 290, 110, 110), "", "arrow_back")
        .addBinding(menu, "backButton");
}

void buildSettings(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu,
                   SoundManager_Script& sound) {
    rh::GameObject& dialog =
        menu_ui::box(scene, "settings_Dialoug", canvas, Layout::fill(), colour::kShade)
            .gameObject();
    dialog.setActive(false);
    menu.settings_Dialoug = &dialog;
    rh::GameObject& frame = menu_ui::box(scene, "SettingsFrame", dialog, Layout::at(0, 0, 760, 560),
                                         colour::kPanel, "dialog_frame")
                                .gameObject();
    menu_ui::label(scene, "SettingsTitle", frame, Layout::at(0, 230, 600, 70), "SETTINGS", 48);

    menu_ui::label(scene, "VolumeCaption", frame, Layout::at(-230, 130, 240, 60), "SOUND");
    rh::Slider& volume =
        menu_ui::slider(scene, "volumeSilder_ref", frame, Layout::at(110, 130, 400, 40));
    menu_ui::label(scene, "MusicCaption", frame, Layout::at(-230, 40, 240, 60), "MUSIC");
    rh::Slider& music =
        menu_ui::slider(scene, "musicSilder_ref", frame, Layout::at(110, 40, 400, 40));
    menu.volumeSilder_ref = &volume;
    menu.musicSilder_ref = &music;
    // Wired to the manager of this scene, as laid out; when an earlier manager survives, the menu
    // hands the sliders over to that one at start.
    sound.volumeSilder = &volume;
    sound.musicSilder = &music;
    volume.addBinding(sound, "changeVolume");
    music.addBinding(sound, "changeMusic_Vol");

    menu_ui::label(scene, "QualityCaption", frame, Layout::at(0, -50, 600, 60), "GRAPHICS");
    struct Quality {
        const char* button;
        const char* caption;
        const char* check;
        rh::Handle<rh::GameObject> Menus_Script_Handler::*field;
        float x;
    };
    const Quality qualities[] = {
        {"lowButton", "LOW", "lowCheck", &Menus_Script_Handler::lowCheck, -230},
        {"mediumButton", "MEDIUM", "mediumCheck", &Menus_Script_Handler::mediumCheck, 0},
        {"highButton", "HIGH", "highCheck", &Menus_Script_Handler::highCheck, 230},
    };
    for (int i = 0; i < 3; ++i) {
        const Quality& q = qualities[i];
        rh::Button& b =
            menu_ui::button(scene, q.button, frame, Layout::at(q.x, -130, 200, 80), q.caption);
        b.addBinding(menu, "changeQuality_Settings", i + 1);
        rh::GameObject& check = menu_ui::box(scene, q.check, b.gameObject(),
                                             Layout::at(80, 30, 48, 48), colour::kCheck, "check")
                                    .gameObject();
        // A run starts at the device's highest preset, so that mark is the one laid out.
        check.setActive(i == 2);
        menu.*q.field = &check;
    }
    menu_ui::button(scene, "closeSettingsButton", frame, Layout::at(340, 240, 80, 80), "X",
                    "icon_close")
        .addBinding(menu, "settingsDialoug", false);
}

void buildLoadingScreen(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu) {
    rh::Image& cover = menu_ui::box(scene, "loadingScreenObject", canvas, Layout::fill(),
                                    colour::kDeepSea, "loading_background");
    // The menu's opening cover hides it but never locks it: a player who taps through it (and
    // every script that does) reaches the menu underneath.
    cover.raycastTarget = false;
    rh::GameObject& screen = cover.gameObject();
    screen.setActive(false);
    menu.loadingScreenObject = &screen;
    menu_ui::label(scene, "LoadingCaption", screen, Layout::at(0, 60, 600, 90), "LOADING...", 56);

    rh::Text& text =
        menu_ui::label(scene, "hintText", screen, Layout::at(0, -160, 1100, 120), "", 30);
    auto& hints = text.gameObject().addComponent<Hint_Populate_Data>();
    for (const char* h : kHints) hints.hint_data.emplace_back(h);
    text.setText(Hint_Populate_Data::kPrefix + hints.hint_data.back());
}

void buildConsent(rh::Scene& scene) {
    rh::GameObject& screen = menu_ui::canvas(scene, "Consent", 100);
    auto& consent = screen.addComponent<Consent>();
    menu_ui::box(scene, "ConsentShade", screen, Layout::fill(), colour::kShade);
    rh::GameObject& frame = menu_ui::box(scene, "ConsentFrame", screen, Layout::at(0, 0, 1000, 600),
                                         colour::kPanel, "dialog_frame")
                                .gameObject();
    consent.Heading = &menu_ui::label(scene, "Heading", frame, Layout::at(0, 240, 800, 80), "", 48);
    consent.mText = &menu_ui::label(scene, "mText", frame, Layout::at(0, 40, 900, 300), "", 26);

    // Hidden until a privacy text is in place.
    struct Choice {
        const char* name;
        const char* caption;
        const char* operation;
        rh::Handle<rh::GameObject> Consent::*field;
        float x;
    };
    const Choice choices[] = {
        {"AcceptButton", "ACCEPT", "ConsentAccepted", &Consent::AcceptButton, 300},
        {"DeclineButton", "DECLINE", "ConsentDeclined", &Consent::DeclineButton, -300},
        {"PrivacyPolicyButton", "PRIVACY POLICY", "PrivacyPolicy", &Consent::PrivacyPolicyButton,
         0},
    };
    for (const Choice& c : choices) {
        rh::Button& b =
            menu_ui::button(scene, c.name, frame, Layout::at(c.x, -220, 260, 90), c.caption);
        b.addBinding(consent, c.operation);
        b.gameObject().setActive(false);
        consent.*c.field = &b.gameObject();
    }
}

}  // namespace

void buildMainMenuScene(rh::Scene& scene) {
    SoundManager_Script& sound = buildSoundManager(scene);

    rh::GameObject& canvas = menu_ui::canvas(scene, "MenuCanvas", 0);
    auto& menu = scene.createObject("Menus_Script_Handler").addComponent<Menus_Script_Handler>();
    menu.enableHints_loadingScreen = true;
    buildMainScreen(scene, canvas, menu);
    buildLevelSelection(scene, canvas, menu);
    buildSettings(scene, canvas, menu, sound);
    buildLoadingScreen(scene, canvas, menu);

    buildConsent(scene);
}

}  // namespace scenes
