// The gameplay scene "Level1": the gameplay screen with its countdown, HUD, controls and dialogs,
// the objective dialog, the player rig and every level of data/levels.json.
#include <optional>
#include <string>

#include "front_end/sound_manager_script.h"
#include "level_play/catch_calendar.h"
#include "level_play/cursor_capture.h"
#include "level_play/play_input_mode.h"
#include "platform/ui/canvas_group.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/time_script.h"
#include "player_control/input_control.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/data_files.h"
#include "scenes/art/game_sprite_looks.h"
#include "scenes/art/scene_art.h"
#include "scenes/gameplay_parts.h"
#include "scenes/level_data.h"
#include "scenes/level_overrides.h"
#include "scenes/scene_builders.h"

namespace scenes {

namespace gameplay {

rh::GameObject& buildSoundManagerTemplate(rh::Scene& s) {
    rh::GameObject& proto = s.createObject("SoundMangaer");
    proto.setActive(false);
    SoundManager_Script& sm = proto.addComponent<SoundManager_Script>();
    sm.mmSound = rh::makeClip("menu_music", 95);
    sm.gpSound = rh::makeClip("gameplay_music", 120);
    sm.buttonClick = rh::makeClip("button_click", 0.2f);
    sm.levelFail = rh::makeClip("level_fail", 3.5f);
    sm.levelComplete = rh::makeClip("level_complete", 4);
    // Child order is what the manager relies on: music, effects, click, jingle.
    for (const char* part : {"Music", "Effects", "Click", "Jingle"}) {
        rh::AudioSource& src = s.createObject(std::string("SoundMangaer_") + part, &proto)
                                   .addComponent<rh::AudioSource>();
        src.loop = std::string(part) == "Music";
        src.duckable = src.loop;
    }
    return proto;
}

}  // namespace gameplay

namespace {

// The levels as read, with a scenario's field overrides on them: everything below is built from
// this one copy, so an override reaches the level, the objective dialog and its preview alike.
LevelSet readLevelData(rh::Engine& engine) {
    rh::Log& log = engine.log();
    const auto* overrides = engine.service<LevelOverrides>();
    LevelSet set;
    if (overrides && overrides->replacedLevels()) {
        set = *overrides->replacedLevels();
    } else if (const std::string path = findDataFile("levels.json"); path.empty()) {
        log.write("Level data: " + rh::missingDataFiles({"levels.json"}) + "; the gameplay scene has no levels");
    } else {
        set = loadLevels(path);
        for (const std::string& e : set.errors) log.write(e);
    }
    if (overrides) overrides->applyTo(set, log);
    return set;
}

// The species the objective dialog previews: the selected level's, read from the same store the
// screen reads it from a moment later.
std::optional<KillFishType> previewSpecies(rh::Engine& engine, const LevelSet& data) {
    const int selected = engine.store().getInt("Selected_level", 1);
    if (selected < 1 || selected > static_cast<int>(data.levels.size())) return std::nullopt;
    const auto& level = data.levels[static_cast<size_t>(selected - 1)];
    if (!level) return std::nullopt;
    return level->species;
}

}  // namespace

void buildGameplayScene(rh::Scene& s) {
    using namespace gameplay;
    rh::Engine& engine = s.engine();
    art::requireGameSpriteLooks(engine);
    const LevelSet data = readLevelData(engine);

    // Registers itself before the screen activates a level, which writes into it.
    rh::GameObject& dialogRoot = s.createObject("ObjectiveDialougVideo");

    rh::GameObject& screenObj = s.createObject("GP");
    TimeScript& timer = screenObj.addComponent<TimeScript>();
    Gameplay_Script_Handler& screen = screenObj.addComponent<Gameplay_Script_Handler>();

    rh::GameObject& gpSound = s.createObject("GP_sound");
    rh::AudioSource& ambience = gpSound.addComponent<rh::AudioSource>();
    ambience.clip = rh::makeClip("underwater_ambience", 30);
    ambience.loop = true;
    ambience.playOnAwake = true;
    ambience.volume = 0.6f;
    screen.GP_sound = &gpSound;
    screen.SoundMangaer = &buildSoundManagerTemplate(s);

    art::buildSunlight(s);
    const Rig rig = buildPlayerRig(s);
    // Keys and mouse or fingers, whichever the player last used; keyboard-and-mouse play holds
    // the cursor on targets that have one.
    PlayInputMode& mode = screenObj.addComponent<PlayInputMode>();
    mode.controls = rig.input;
    screenObj.addComponent<CursorCapture>().controls = rig.input;
    screenObj.addComponent<CatchCalendar>();
    rh::GameObject& hud = buildScreenUi(s, screen, timer, rig);
    for (const auto* group : {&screen.vorl_movementControls, &screen.vorl_weaponControls})
        if (rh::GameObject* o = group->get()) mode.touchControls.emplace_back(&o->addComponent<rh::CanvasGroup>());
    buildCoachPrompt(s, hud, rig, mode);
    buildObjectiveDialog(s, dialogRoot, hud, *screen.objective_dailoug,
                         previewSpecies(engine, data));
    styleScreenUi(s);
    buildLevels(s, screen, rig, data);
    if (const auto* overrides = engine.service<LevelOverrides>()) overrides->restock(s);
}

}  // namespace scenes
