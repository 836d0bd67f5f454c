#pragma once
// Scene pieces the front-end tests share: a sound manager with its four child sources, and the
// game's main menu with its parts at hand.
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
#include "scenes/scene_builders.h"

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
    std::string laidOutHint;  // the hint line as the scene lays it out, before any rotation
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

// The game's own main menu (scenes::buildMainMenuScene), its parts found through the menu's
// fields, and `opt` applied before anything wakes: without the scene's sound manager (switched
// off, so it never starts), with the loading hints on or off, with the carousel cut to its first
// `panelCount` panels. The engine needs the game's looks registered first.
inline void buildMenu(rh::Scene& s, MenuRig& rig, MenuOptions opt = {}) {
    rig = MenuRig{};
    scenes::buildMainMenuScene(s);
    Menus_Script_Handler& m = *s.findComponent<Menus_Script_Handler>(true);
    rig.menu = &m;
    rig.sceneSound = s.findComponent<SoundManager_Script>(true);
    if (!opt.withSound) {
        rig.sceneSound->gameObject().setActive(false);
        rig.sceneSound = nullptr;
    }
    m.enableHints_loadingScreen = opt.enableHints;
    if (static_cast<int>(m.level.size()) > opt.panelCount) m.level.resize(static_cast<size_t>(opt.panelCount));
    rig.mainScreen = m.main_menu_screen.get();
    rig.levelSelection = m.level_selection.get();
    rig.loading = m.loadingScreenObject.get();
    rig.settings = m.settings_Dialoug.get();
    rig.watchVideo = m.watchVideoButton.get();
    rig.low = m.lowCheck.get();
    rig.medium = m.mediumCheck.get();
    rig.high = m.highCheck.get();
    rig.play = m.playButtonLSS->getComponent<rh::Button>();
    rig.volume = m.volumeSilder_ref.get();
    rig.music = m.musicSilder_ref.get();
    rig.hintText = rig.loading->findChild("hintText")->getComponent<rh::Text>();
    rig.laidOutHint = rig.hintText->text;
    for (const auto& panel : m.level) rig.panels.push_back(panel.get());
}

}  // namespace front_end_test
