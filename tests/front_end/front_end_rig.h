/*
 * Builds scenes in code so that front-end tests can run the menu and its sound without loading a
 * scene file. buildMenu creates the objects, hands them to the menu handler's fields and leaves
 * pointers to them in a MenuRig, through which a test acts and checks. The sound manager is
 * optional; when present it is created first, and the sliders are bound to it last. Child order is
 * part of the layout, because sources and locks are looked up by index.
 */
#pragma once
// Scene pieces the front-end tests share: a sound manager with its four child sources, and the
// main menu laid out the way the menu scene lays it out.
#include <string>
#include <vector>

#include "front_end/hint_populate_data.h"
#include "front_end/menus_script_handler.h"
#include "front_end/sound_manager_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace front_end_test {

inline SoundManager_Script& addSoundManager(rh::Scene& s,
                                           const std::string& name = "SoundManager") {
    rh::GameObject& o = s.createObject(name);
    // The order fixes the indices that source() takes: 0 Music, 1 Unused, 2 Click, 3 Jingle. The
    // children are created before the script is added, so they are in place when it arrives.
    for (const char* child : {"Music", "Unused", "Click", "Jingle"}) {
        s.createObject(child, &o).addComponent<rh::AudioSource>();
    }
    auto& sm = o.addComponent<SoundManager_Script>();
    sm.mmSound = rh::makeClip("mm", 60);
    sm.gpSound = rh::makeClip("gp", 60);
    sm.buttonClick = rh::makeClip("click", 0.2f);
    sm.levelFail = rh::makeClip("fail", 3);
    sm.levelComplete = rh::makeClip("complete", 3);
    return sm;
}

// Checks nothing: the index must be 0 to 3 for a manager made by addSoundManager, since both the
// child and its AudioSource are dereferenced directly.
inline rh::AudioSource& source(const SoundManager_Script& sm, int index) {
    return *sm.gameObject().child(index)->getComponent<rh::AudioSource>();
}

// Raw pointers into the scene most recently built; valid until the next scene load.
struct MenuRig {
    Menus_Script_Handler* menu = nullptr;
    SoundManager_Script* sceneSound = nullptr;
    rh::GameObject* mainScreen = nullptr;
    rh::GameObject* levelSelection = nullptr;
    rh::GameObject* loading = nullptr;
    rh::GameObject* settings = nullptr;
    rh::GameObject* watchVideo = nullptr;
    rh::GameObject* low = nullptr;
    rh::GameObject* medium = nullptr;
    rh::GameObject* high = nullptr;
    rh::Button* play = nullptr;
    rh::Slider* volume = nullptr;
    rh::Slider* music = nullptr;
    rh::Text* hintText = nullptr;
    std::vector<rh::GameObject*> panels;

    // Child 1 is the lock because buildMenu creates Art before Lock in each panel. The panel index
    // counts from 0 and is not range checked.
    rh::GameObject* lock(int panel) const { return panels[static_cast<size_t>(panel)]->child(1); }
    // Indices of the active panels, to catch a carousel that leaves two showing.
    std::vector<int> shownPanels() const {
        std::vector<int> out;
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

// What a test may vary; the defaults give a menu with sound, eight panels and no hints on the
// loading screen.
struct MenuOptions {
    bool withSound = true;
    bool enableHints = false;
    int panelCount = 8;
};

inline void buildMenu(rh::Scene& s, MenuRig& rig, MenuOptions opt = {}) {
    // Clears pointers left from an earlier scene and empties panels, which would otherwise keep
    // the old entries ahead of the new ones when a rig is reused.
    rig = MenuRig{};
    if (opt.withSound) rig.sceneSound = &addSoundManager(s);

    rh::GameObject& canvas = s.createObject("Canvas");
    rig.mainScreen = &s.createObject("MainMenu", &canvas);
    rig.settings = &s.createObject("SettingsDialog", &canvas);
    rig.settings->setActive(false);
    rig.low = &s.createObject("LowCheck", rig.settings);
    rig.medium = &s.createObject("MediumCheck", rig.settings);
    rig.high = &s.createObject("HighCheck", rig.settings);
    // HighCheck is left active, so exactly one of the three quality marks is on at the start.
    rig.low->setActive(false);
    rig.medium->setActive(false);
    rig.volume = &s.createObject("VolumeSlider", rig.settings).addComponent<rh::Slider>();
    rig.music = &s.createObject("MusicSlider", rig.settings).addComponent<rh::Slider>();
    // The sliders begin at full without a change notice, so building the scene does not count as
    // the player moving them.
    rig.volume->setValueWithoutNotify(1);
    rig.music->setValueWithoutNotify(1);

    rig.levelSelection = &s.createObject("LevelSelection", &canvas);
    rig.levelSelection->setActive(false);
    // Names count from 1 and indices from 0, so Panel1 is panels[0]. The loop leaves each panel
    // active; showing just one is up to the menu code.
    for (int i = 0; i < opt.panelCount; ++i) {
        rh::GameObject& panel = s.createObject("Panel" + std::to_string(i + 1), rig.levelSelection);
        s.createObject("Art", &panel);
        s.createObject("Lock", &panel);
        rig.panels.push_back(&panel);
    }
    rh::GameObject& playHolder = s.createObject("PlayLSS", rig.levelSelection);
    rig.play = &playHolder.addComponent<rh::Button>();
    rig.watchVideo = &s.createObject("WatchVideo", rig.levelSelection);
    rig.watchVideo->setActive(false);

    rig.loading = &s.createObject("LoadingScreen", &canvas);
    rig.loading->setActive(false);
    rh::GameObject& hint = s.createObject("Hint", rig.loading);
    rig.hintText = &hint.addComponent<rh::Text>();
    rig.hintText->setText("Loading...");
    hint.addComponent<Hint_Populate_Data>().hint_data = {"A", "B", "C", "D"};

    auto& m = s.createObject("MenuHandler").addComponent<Menus_Script_Handler>();
    m.main_menu_screen = rig.mainScreen;
    m.level_selection = rig.levelSelection;
    m.loadingScreenObject = rig.loading;
    m.settings_Dialoug = rig.settings;
    // Keeps the order of rig.panels, so an index in the handler's level list and one from
    // shownPanels() mean the same panel.
    for (rh::GameObject* p : rig.panels) m.level.emplace_back(p);
    m.playButtonLSS = &playHolder;
    m.watchVideoButton = rig.watchVideo;
    m.lowCheck = rig.low;
    m.mediumCheck = rig.medium;
    m.highCheck = rig.high;
    m.volumeSilder_ref = rig.volume;
    m.musicSilder_ref = rig.music;
    m.enableHints_loadingScreen = opt.enableHints;
    rig.menu = &m;

    // Wired the way the editor wires them: to the manager that lives in this scene.
    if (rig.sceneSound) {
        // Bindings name their method as a string, so renaming changeVolume or changeMusic_Vol
        // means changing it here too. With withSound off the sliders stay unbound.
        rig.volume->addBinding(*rig.sceneSound, "changeVolume");
        rig.music->addBinding(*rig.sceneSound, "changeMusic_Vol");
    }
}

}  // namespace front_end_test
