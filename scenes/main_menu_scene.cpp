// Build index 1: the main menu. One canvas holds the main screen, the level selection, the
// settings dialog and the loading screen; the consent screen has a canvas of its own drawn over
// all of them. Objects that a component points at carry the name of the field, so scenarios and
// bug reports reach them as //NAME.
#include <cctype>
#include <string>

#include "front_end/adaptive_resolution_setting.h"
#include "front_end/catch_log.h"
#include "front_end/hint_populate_data.h"
#include "front_end/level_card_record.h"
#include "level_play/level_models.h"
#include "front_end/menus_script_handler.h"
#include "front_end/sound_manager_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "player_control/look_settings.h"
#include "scenes/art/game_sprite_looks.h"
#include "scenes/catch_log_ui.h"
#include "scenes/level_data.h"
#include "scenes/look_settings_ui.h"
#include "scenes/menu_ui.h"
#include "scenes/scene_builders.h"
#include "services/consent.h"
#include "shared/enum_info.h"
#include "shared/level_records.h"

namespace scenes {

namespace {

using menu_ui::Layout;

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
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

// Returns the catch log's button, for the log built over the other screens to answer.
rh::Button& buildMainScreen(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu) {
    rh::GameObject& screen = menu_ui::box(scene, "main_menu_screen", canvas, Layout::fill(),
                                          colour::kDeepSea, "menu_background")
                                 .gameObject();
    menu.main_menu_screen = &screen;
    // Laid out for the shortest canvas a phone gives (about 1410 x 650): the title hangs from
    // the top edge, the link row stands on the bottom edge, the settings gear sits in a corner.
    rh::Text& title = menu_ui::label(scene, "GameTitle", screen,
                                     Layout::pinned(0.5f, 1, 0, -120, 1000, 150), "REEF HUNT", 110);
    title.color = colour::kTitle;
    title.outlineWidth = 6;
    menu_ui::label(scene, "GameSubtitle", screen, Layout::pinned(0.5f, 1, 0, -215, 900, 50),
                   "SPEAR FISHING ADVENTURE", 30)
        .bold = false;

    menu_ui::button(scene, "playButton", screen, Layout::at(0, 0, 360, 130), "PLAY", "button", 60)
        .addBinding(menu, "playButton");
    // Under the play button, as wide as a thumb is sure of.
    rh::Button& catchLog = menu_ui::button(scene, "catchLogButton", screen, Layout::at(0, -128, 300, 96),
                                           "CATCH LOG", "button", 32, colour::kSecondary);
    menu_ui::button(scene, "settingsButton", screen, Layout::pinned(0, 0, 82, 82, 104, 104), "",
                    "icon_settings", 36, colour::kSecondary)
        .addBinding(menu, "settingsDialoug", true);
    menu_ui::button(scene, "rateUSButton", screen, Layout::pinned(0.5f, 0, -270, 82, 250, 96),
                    "RATE US", "button", 32, colour::kSecondary)
        .addBinding(menu, "rateUSButton");
    menu_ui::button(scene, "moreAppsButton", screen, Layout::pinned(0.5f, 0, 0, 82, 250, 96),
                    "MORE GAMES", "button", 32, colour::kSecondary)
        .addBinding(menu, "moreAppsButton");
    menu_ui::button(scene, "privacyPolicyLink", screen, Layout::pinned(0.5f, 0, 270, 82, 250, 96),
                    "PRIVACY", "button", 32, colour::kSecondary)
        .addBinding(menu, "privacyPolicy");
    return catchLog;
}

// What the level asks (its species as a badge and in words, and how many) along the card's top,
// and the player's record on it (best stars and best time) above the level's number.
void addCardGoalAndRecord(rh::Scene& scene, rh::GameObject& card, int level, const LevelSet& levels) {
    const std::string n = std::to_string(level);
    const size_t at = static_cast<size_t>(level - 1);
    if (at < levels.levels.size() && levels.levels[at]) {
        const LevelData& data = *levels.levels[at];
        rh::GameObject& goal = menu_ui::box(scene, "levelGoal_" + n, card, Layout::at(0, 104, 440, 64),
                                            {0.01f, 0.06f, 0.12f, 0.96f}, "pill")
                                   .gameObject();
        // The species' round indicator: its badge look is a wide pill with the name inside,
        // which would run under the words beside it.
        if (auto fish = LevelModels::dialogFishFor(data.species))
            menu_ui::box(scene, "levelGoalBadge_" + n, goal, Layout::at(-170, 0, 64, 56), {1, 1, 1, 1},
                         "indicator_" + std::string(enumName(*fish)));
        rh::Text& words = menu_ui::label(scene, "levelGoalText_" + n, goal, Layout::at(36, 0, 340, 56),
                                         "SPEAR " + std::to_string(data.totalFish) + " " + upper(speciesWords(data.species)),
                                         28);
        words.alignH = rh::TextAlign::Start;
    }
    auto& record = card.addComponent<LevelCardRecord>();
    record.levelNumber = level;
    for (int k = 1; k <= 3; ++k) {
        rh::GameObject& slot = menu_ui::box(scene, "levelStar_" + n + "_" + std::to_string(k), card,
                                            Layout::at(-150 + (k - 1) * 56.0f, -42, 52, 52), {0.02f, 0.08f, 0.14f, 0.85f},
                                            "star")
                                   .gameObject();
        rh::GameObject& lit = menu_ui::box(scene, "levelStarEarned_" + n + "_" + std::to_string(k), slot,
                                           Layout::fill(), {1, 0.82f, 0.25f, 1}, "star")
                                  .gameObject();
        lit.setActive(false);
        record.starsEarned.emplace_back(&lit);
    }
    rh::Text& best = menu_ui::label(scene, "levelBest_" + n, card, Layout::at(110, -42, 220, 52), "", 28);
    best.alignH = rh::TextAlign::End;
    record.bestText = &best;
}

void buildLevelSelection(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu,
                         const LevelSet& levels) {
    rh::GameObject& screen = menu_ui::box(scene, "level_selection", canvas, Layout::fill(),
                                          colour::kDeepSea, "menu_background")
                                 .gameObject();
    screen.setActive(false);
    menu.level_selection = &screen;
    menu_ui::label(scene, "LevelSelectionTitle", screen, Layout::pinned(0.5f, 1, 0, -70, 800, 90),
                   "SELECT LEVEL", 60)
        .color = colour::kTitle;

    // One panel on screen at a time; the menu shows the one it picks. Child 1 is the lock overlay.
    menu.level.clear();
    for (int i = 1; i <= Menus_Script_Handler::kPanelCount; ++i) {
        const std::string n = std::to_string(i);
        rh::GameObject& panel =
            menu_ui::box(scene, "level_" + n, screen, Layout::at(0, 60, 480, 290), colour::kPanel,
                         "level_frame")
                .gameObject();
        menu_ui::box(scene, "levelArt_" + n, panel, Layout::fill(), {1, 1, 1, 1}, "level_" + n);
        menu_ui::box(scene, "levelLock_" + n, panel, Layout::fill(), colour::kShade, "lock");
        menu_ui::label(scene, "levelNumber_" + n, panel, Layout::at(0, -100, 400, 60), "LEVEL " + n,
                       44);
        addCardGoalAndRecord(scene, panel, i, levels);
        panel.setActive(i == 1);
        menu.level.emplace_back(&panel);
    }

    menu_ui::button(scene, "leftArrow", screen, Layout::at(-370, 60, 116, 116), "", "arrow_left",
                    36, colour::kSecondary)
        .addBinding(menu, "leftArrow");
    menu_ui::button(scene, "rightArrow", screen, Layout::at(370, 60, 116, 116), "", "arrow_right",
                    36, colour::kSecondary)
        .addBinding(menu, "rightArrow");
    // Play and the unlock offer stand on the bottom edge, below the card at any aspect.
    rh::Button& play = menu_ui::button(scene, "playButtonLSS", screen,
                                       Layout::pinned(0.5f, 0, 0, 180, 300, 100), "PLAY", "button", 48);
    play.addBinding(menu, "PlayLevel");
    menu.playButtonLSS = &play.gameObject();
    rh::Button& video = menu_ui::button(scene, "watchVideoButton", screen,
                                        Layout::pinned(0.5f, 0, 0, 68, 480, 92),
                                        "WATCH VIDEO TO UNLOCK", "button", 30, colour::kCheck);
    video.addBinding(menu, "watch_Video_toUnlockNextLevel");
    video.gameObject().setActive(false);
    menu.watchVideoButton = &video.gameObject();
    menu_ui::button(scene, "backButton", screen, Layout::pinned(0, 1, 82, -82, 104, 104), "",
                    "arrow_back", 36, colour::kSecondary)
        .addBinding(menu, "backButton");
}

void buildSettings(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu,
                   SoundManager_Script& sound) {
    rh::GameObject& dialog =
        menu_ui::box(scene, "settings_Dialoug", canvas, Layout::fill(), colour::kShade)
            .gameObject();
    dialog.setActive(false);
    menu.settings_Dialoug = &dialog;
    // As tall as the screen and wider than the menu's row of links, so no button of the menu
    // peeks out below it, yet clear of the settings gear in the corner of a 4:3 screen.
    rh::GameObject& frame = menu_ui::box(scene, "SettingsFrame", dialog, Layout::column(820, 20),
                                         colour::kPanel, "dialog_frame")
                                .gameObject();
    menu_ui::label(scene, "SettingsTitle", frame, Layout::at(0, 252, 600, 80), "SETTINGS", 52)
        .color = colour::kTitle;

    rh::Text& volumeCaption =
        menu_ui::label(scene, "VolumeCaption", frame, Layout::at(-215, 165, 240, 60), "SOUND", 32);
    volumeCaption.alignH = rh::TextAlign::Start;
    // Sliders are as tall as a thumb; the groove and the handle are drawn inside.
    rh::Slider& volume =
        menu_ui::slider(scene, "volumeSilder_ref", frame, Layout::at(110, 165, 440, 88));
    rh::Text& musicCaption =
        menu_ui::label(scene, "MusicCaption", frame, Layout::at(-215, 71, 240, 60), "MUSIC", 32);
    musicCaption.alignH = rh::TextAlign::Start;
    rh::Slider& music =
        menu_ui::slider(scene, "musicSilder_ref", frame, Layout::at(110, 71, 440, 88));
    menu.volumeSilder_ref = &volume;
    menu.musicSilder_ref = &music;
    // Wired to the manager of this scene, as laid out; when an earlier manager survives, the menu
    // hands the sliders over to that one at start.
    sound.volumeSilder = &volume;
    sound.musicSilder = &music;
    volume.addBinding(sound, "changeVolume");
    music.addBinding(sound, "changeMusic_Vol");

    rh::Text& qualityCaption =
        menu_ui::label(scene, "QualityCaption", frame, Layout::at(-215, -23, 240, 56), "GRAPHICS", 32);
    qualityCaption.alignH = rh::TextAlign::Start;
    // Beside the presets it works within: the render scale they set may step down to keep the
    // frames coming, and back up.
    auto& adaptive = scene.createObject("AdaptiveResolution").addComponent<AdaptiveResolutionSetting>();
    rh::Button& adaptiveButton = menu_ui::button(scene, "adaptiveResolutionButton", frame, Layout::at(100, -20, 380, 88),
                                                 "ADAPTIVE RESOLUTION", "button", 22, colour::kSecondary);
    adaptiveButton.addBinding(adaptive, "toggle");
    rh::GameObject& adaptiveCheck = menu_ui::box(scene, "adaptiveResolutionCheck", adaptiveButton.gameObject(),
                                                 Layout::at(170, 26, 44, 44), colour::kCheck, "check")
                                        .gameObject();
    adaptive.check = &adaptiveCheck;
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
            menu_ui::button(scene, q.button, frame, Layout::at(q.x, -115, 210, 92), q.caption,
                            "button", 32, colour::kSecondary);
        b.addBinding(menu, "changeQuality_Settings", i + 1);
        rh::GameObject& check = menu_ui::box(scene, q.check, b.gameObject(),
                                             Layout::at(92, 38, 52, 52), colour::kCheck, "check")
                                    .gameObject();
        // A run starts at the device's highest preset, so that mark is the one laid out.
        check.setActive(i == 2);
        menu.*q.field = &check;
    }
    menu_ui::button(scene, "closeSettingsButton", frame, Layout::at(326, 256, 96, 96), "",
                    "icon_close", 36, {0.86f, 0.26f, 0.22f, 1})
        .addBinding(menu, "settingsDialoug", false);

    // Look sensitivity and invert look have a panel of their own, opened from here and from the
    // pause dialog alike; it closes with the settings.
    auto& look = scene.createObject("LookSettings").addComponent<LookSettings>();
    menu_ui::button(scene, "lookSettingsButton", frame, Layout::at(0, -230, 300, 92), "CONTROLS", "button", 32,
                    colour::kSecondary)
        .addBinding(look, "showPanel", true);
    buildLookSettingsPanel(scene, dialog, look);
}

void buildLoadingScreen(rh::Scene& scene, rh::GameObject& canvas, Menus_Script_Handler& menu) {
    rh::Image& cover = menu_ui::box(scene, "loadingScreenObject", canvas, Layout::fill(),
                                    colour::kDeepSea, "loading_background");
    // The cover takes every touch under it: the buttons it hides, the outside links among
    // them, answer only once it is gone.
    cover.raycastTarget = true;
    rh::GameObject& screen = cover.gameObject();
    screen.setActive(false);
    menu.loadingScreenObject = &screen;
    menu_ui::label(scene, "LoadingCaption", screen, Layout::at(0, 60, 600, 90), "LOADING...", 60)
        .color = colour::kTitle;

    rh::Text& text =
        menu_ui::label(scene, "hintText", screen, Layout::at(0, -150, 1000, 130), "", 32);
    text.bold = false;
    auto& hints = text.gameObject().addComponent<Hint_Populate_Data>();
    for (const char* h : kHints) hints.hint_data.emplace_back(h);
    text.setText(Hint_Populate_Data::kPrefix + hints.hint_data.back());
}

void buildConsent(rh::Scene& scene) {
    rh::GameObject& screen = menu_ui::canvas(scene, "Consent", 100);
    // The frame and a margin: an upright tablet shows the whole question, every button on screen.
    screen.getComponent<rh::Canvas>()->minWidth = 1060;
    auto& consent = screen.addComponent<Consent>();
    menu_ui::box(scene, "ConsentShade", screen, Layout::fill(), colour::kShade);
    // The first question a player meets covers the whole menu behind it; its buttons are wider
    // than the menu's middle column, so it spans the screen.
    rh::GameObject& frame = menu_ui::box(scene, "ConsentFrame", screen, Layout::inset(20),
                                         colour::kPanel, "dialog_frame")
                                .gameObject();
    rh::Text& heading = menu_ui::label(scene, "Heading", frame, Layout::at(0, 236, 800, 80), "", 48);
    heading.color = colour::kTitle;
    consent.Heading = &heading;
    rh::Text& body = menu_ui::label(scene, "mText", frame, Layout::at(0, 36, 920, 300), "", 26);
    body.bold = false;
    body.alignH = rh::TextAlign::Start;
    body.alignV = rh::TextAlign::Start;
    consent.mText = &body;

    // Hidden until a privacy text is in place.
    struct Choice {
        const char* name;
        const char* caption;
        const char* operation;
        rh::Handle<rh::GameObject> Consent::*field;
        float x;
    };
    const Choice choices[] = {
        {"AcceptButton", "ACCEPT", "ConsentAccepted", &Consent::AcceptButton, 310},
        {"DeclineButton", "DECLINE", "ConsentDeclined", &Consent::DeclineButton, -310},
        {"PrivacyPolicyButton", "PRIVACY POLICY", "PrivacyPolicy", &Consent::PrivacyPolicyButton,
         0},
    };
    for (const Choice& c : choices) {
        rh::Button& b =
            menu_ui::button(scene, c.name, frame, Layout::at(c.x, -222, 280, 96), c.caption,
                            "button", 32, c.x > 0 ? colour::kCheck : colour::kSecondary);
        b.addBinding(consent, c.operation);
        b.gameObject().setActive(false);
        consent.*c.field = &b.gameObject();
    }
}

}  // namespace

void buildMainMenuScene(rh::Scene& scene) {
    art::requireGameSpriteLooks(scene.engine());
    SoundManager_Script& sound = buildSoundManager(scene);

    rh::GameObject& canvas = menu_ui::canvas(scene, "MenuCanvas", 0);
    auto& menu = scene.createObject("Menus_Script_Handler").addComponent<Menus_Script_Handler>();
    menu.enableHints_loadingScreen = true;
    rh::Button& catchLogButton = buildMainScreen(scene, canvas, menu);
    // The cards say what each level asks, from the same data the levels are built from.
    const std::string levelFile = findDataFile("levels.json");
    buildLevelSelection(scene, canvas, menu, levelFile.empty() ? LevelSet{} : loadLevels(levelFile));
    buildSettings(scene, canvas, menu, sound);
    // Over the menu's screens, under the loading cover.
    menu.catchLog = &buildCatchLog(scene, canvas);
    catchLogButton.addBinding(*menu.catchLog, "showLog");
    buildLoadingScreen(scene, canvas, menu);

    buildConsent(scene);
}

}  // namespace scenes
