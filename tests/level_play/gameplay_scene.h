/*
 * Builds a playable level in a headless engine and gives tests the means to drive and inspect it.
 * build() stores the settings and loads a scene through populate(), which creates the screen,
 * dialog, player and dead-body template before the levels, because buildLevel() links to them
 * through the fixture's pointers. A test then calls confirm() to start play, seconds() or
 * runUntil() to pass time and kill() to hurt a fish. The raw pointers refer to the scene populated
 * last, so anything saved from an earlier one is stale after a rebuild.
 */
#pragma once
// A small gameplay scene for the level-play tests: the gameplay screen with its timer, dialogs
// and HUD objects, the objective dialog with its captions and indicators, a player, and levels
// built from LevelSetup, each with a group of fish that die into a dead-body template.
#include <string>
#include <vector>

#include "front_end/sound_manager_script.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/objective_dialoug_video.h"
#include "level_play/time_script.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

namespace lp {

using Fish = KitCharacterDamage::killFishType;

// Tests name just the fields they care about with designated initialisers, which must follow the
// declaration order. The kills needed and the fish present are independent: by default three kills
// are asked for and five fish exist, two of them sharks.
struct LevelSetup {
    KillFishType target = KillFishType::mix;
    int fish = 3;        // kills needed
    int time = 60;       // countdown
    bool strict = false;
    LevelType type = LevelType::Shark;
    bool cutScene = false;
    bool inCage = false;
    std::string objective = "Kill the fish";
    // Species of the fish in the level's group, one object each.
    std::vector<Fish> school{Fish::shark, Fish::tunafish, Fish::eel, Fish::baracuda, Fish::shark};
};

// Non-owning pointers into the loaded scene. fish keeps the order of LevelSetup::school, so
// fish[i] has the species school[i].
struct LevelRefs {
    rh::GameObject* object = nullptr;
    LevelModels* model = nullptr;
    rh::GameObject* enemies = nullptr;
    std::vector<KitCharacterDamage*> fish;
};

class GameplayFixture : public rh::test::HeadlessFixture {
protected:
    GameplayFixture() {
        // Singletons are process-wide; a previous test's handles must not reach into this engine.
        Gameplay_Script_Handler::gsh.reset();
        ObjectiveDialougVideo::_instance.reset();
        SoundManager_Script::_instance.reset();
        MyGameConstants::resetForTests();
        rh::SdkServices::install(engine, "");
    }

    // Level 1 is levels[0]; totalLevels[0] is a placeholder, as in the game's scene.
    void build(std::vector<LevelSetup> levels, bool mmss = false, bool withSoundManager = false) {
        // The loader captures just this, so the settings have to be members for populate() to
        // read. A test that calls populate() from its own loader must fill setups first.
        setups = std::move(levels);
        mmss_ = mmss;
        withSound_ = withSoundManager;
        loadScene([this](rh::Scene& s) { populate(s); }, "Level1");
    }

    void populate(rh::Scene& s) {
        // populate() can run several times in one test and buildLevel() appends. Without this,
        // lv[0] would still point at a level of the previous scene.
        lv.clear();
        rh::GameObject& screenObj = s.createObject("GameplayScreen");
        timer = &screenObj.addComponent<TimeScript>();
        screen = &screenObj.addComponent<Gameplay_Script_Handler>();
        Gameplay_Script_Handler& g = *screen;

        // Dialogs start hidden, while the controls, the fish counter and GP_sound start shown.
        // That way a test can tell that the screen switched something on or off, not that it was
        // so from the beginning.
        auto hud = [&](const char* name, bool active = false) {
            rh::GameObject& o = s.createObject(name);
            o.setActive(active);
            return &o;
        };
        objective = hud("ObjectiveDialog");
        rh::GameObject& panel = s.createObject("Panel", objective);
        objectiveText = &s.createObject("Text", &panel).addComponent<rh::Text>();
        g.objective_dailoug = objective;
        g.gp_1 = gp[0] = hud("gp_1", true);
        g.gp_2 = gp[1] = hud("gp_2", true);
        g.gp_3 = gp[2] = hud("gp_3", true);
        g.vorl_movementControls = movement = hud("Movement", true);
        g.vorl_weaponControls = weapons = hud("Weapons", true);
        g.loadingScreenObject = loading = hud("Loading");
        rh::GameObject* counter = hud("FishKilled", true);
        // The icon is created first, which makes the count the counter's second child. Keep this
        // order when adding to the counter.
        s.createObject("Icon", counter);
        counterText = &s.createObject("Count", counter).addComponent<rh::Text>();
        g.fish_Killed = counter;
        g.upper_Middle_Text = upper = hud("UpperText");
        upperText = &upper->addComponent<rh::Text>();
        g.pause_dailoug = pause = hud("Pause");
        g.level_fail = fail = hud("LevelFail");
        g.level_complete = complete = hud("LevelComplete");
        g.rate_us_dialoug = rate = hud("RateUs");
        g.GP_sound = gpSound = hud("GP_sound", true);
        timerText = &s.createObject("TimerText").addComponent<rh::Text>();
        timer->TimerText = timerText;
        timer->mm_ss = mmss_;

        buildDialog(s);
        buildPlayer(s);
        if (withSound_) buildSoundTemplate(s, g);

        // One hidden template serves every fish of every level. It has to exist before the levels
        // are built, since buildLevel() copies the pointer into each fish.
        deadBody = hud("DeadFishTemplate");
        deadBody->addComponent<rh::Rigidbody>();

        rh::GameObject& levelsRoot = s.createObject("Levels");
        rh::GameObject& placeholder = s.createObject("Level0", &levelsRoot);
        placeholder.setActive(false);
        // The placeholder takes index 0 before the loop adds the real levels, so level n ends up
        // at totalLevels[n]. Pushed later, it would shift every level down by one.
        g.totalLevels.emplace_back(&placeholder);
        // i + 1 is the level number used in the object's name: setups[0] becomes "Level1".
        for (size_t i = 0; i < setups.size(); ++i) buildLevel(s, levelsRoot, setups[i], i + 1);
    }

    void buildDialog(rh::Scene& s) {
        rh::GameObject& o = s.createObject("ObjectiveDialougVideo");
        dialog = &o.addComponent<ObjectiveDialougVideo>();
        // These children begin hidden, so finding one active later means the dialog showed it.
        auto off = [&](const std::string& name) {
            rh::GameObject& c = s.createObject(name, &o);
            c.setActive(false);
            return &c;
        };
        ObjectiveDialougVideo& d = *dialog;
        d.objectiveCamera = off("objectiveCamera");
        d.allFishes = off("allFishes");
        d.kill_Text = off("kill_Text");
        d.wrong_Text = off("wrong_Text");
        d.perfect_Text = off("perfect_Text");
        d.niceshot_Text = off("niceshot_Text");
        // Pointers to members let one loop create and link the preview model and the UI2 object of
        // each species. A new species needs one more row here.
        struct Row {
            const char* name;
            rh::Handle<rh::GameObject> ObjectiveDialougVideo::*model;
            rh::Handle<rh::GameObject> ObjectiveDialougVideo::*ui2;
        };
        const Row rows[] = {
            {"Baracuda", &ObjectiveDialougVideo::Baracuda, &ObjectiveDialougVideo::Baracuda_UI2},
            {"Bluetang", &ObjectiveDialougVideo::Bluetang, &ObjectiveDialougVideo::Bluetang_UI2},
            {"Eel", &ObjectiveDialougVideo::Eel, &ObjectiveDialougVideo::Eel_UI2},
            {"Mantaray", &ObjectiveDialougVideo::Mantaray, &ObjectiveDialougVideo::Mantaray_UI2},
            {"Napolean", &ObjectiveDialougVideo::Napolean, &ObjectiveDialougVideo::Napolean_UI2},
            {"Stonefish", &ObjectiveDialougVideo::Stonefish, &ObjectiveDialougVideo::Stonefish_UI2},
            {"Sunfish", &ObjectiveDialougVideo::Sunfish, &ObjectiveDialougVideo::Sunfish_UI2},
            {"Shark", &ObjectiveDialougVideo::Shark, &ObjectiveDialougVideo::Shark_UI2},
            {"Tuna", &ObjectiveDialougVideo::Tuna, &ObjectiveDialougVideo::Tuna_UI2},
        };
        for (const Row& r : rows) {
            // Preview models start shown, so closing the dialog has something to switch off.
            rh::GameObject& model = s.createObject(r.name, &o);
            // Member access binds tighter than the pointer-to-member operator, so this reads as
            // d.*(r.model) and needs no parentheses.
            d.*r.model = &model;
            d.*r.ui2 = off(std::string(r.name) + "_UI2");
        }
    }

    void buildPlayer(rh::Scene& s) {
        player = &s.createObject("Player");
        walker = &player->addComponent<KitWalker>();
        kitPlayer = &player->addComponent<KitPlayer>();
        input = &player->addComponent<InputControl>();
        kitPlayer->walker = walker;
        camera = &s.createObject("Main Camera");
        // Left active, so that a level without inCage has a cage to hide.
        cage = &s.createObject("Cage");
    }

    void buildSoundTemplate(rh::Scene& s, Gameplay_Script_Handler& g) {
        rh::GameObject& proto = s.createObject("SoundManager");
        // The prototype is only a template for the screen to make a sound manager from, so it is
        // switched off before the component is added.
        proto.setActive(false);
        SoundManager_Script& sm = proto.addComponent<SoundManager_Script>();
        sm.gpSound = rh::makeClip("gameplay", 120);
        sm.levelComplete = rh::makeClip("complete", 4);
        sm.levelFail = rh::makeClip("fail", 4);
        sm.buttonClick = rh::makeClip("click", 0.2f);
        for (const char* name : {"Music", "Effects", "Click", "Jingle"})
            s.createObject(name, &proto).addComponent<rh::AudioSource>();
        g.SoundMangaer = &proto;
    }

    void buildLevel(rh::Scene& s, rh::GameObject& root, const LevelSetup& setup, size_t number) {
        LevelRefs refs;
        refs.object = &s.createObject("Level" + std::to_string(number), &root);
        // Hidden until the screen activates the selected level. Tests rely on this to see which
        // level was chosen.
        refs.object->setActive(false);
        // Appended in the same call order as lv, but behind the placeholder: the level at
        // totalLevels[n] is lv[n - 1].
        screen->totalLevels.emplace_back(refs.object);
        LevelModels& m = refs.object->addComponent<LevelModels>();
        refs.model = &m;
        m.currentLevelKillFishType = setup.target;
        m.total_Fish = setup.fish;
        m.total_Time = setup.time;
        m.killOnly_currentLevelKillFishType_Bool = setup.strict;
        m.currentLevelType = setup.type;
        m.cutSceneBool = setup.cutScene;
        m.inCage = setup.inCage;
        m.objective_Text = setup.objective;
        // The links below copy pointers that populate(), buildDialog() and buildPlayer() have set,
        // which is why levels are built last.
        m.GP = screen;
        m.vorl_Player = player;
        m.vorl_Camera = camera;
        m.vorl_Cage = cage;
        rh::GameObject& pp = s.createObject("PlayerPos", refs.object);
        // Player, camera and cage get three different positions, so a mix-up between them would
        // fail a test.
        pp.transform().setPosition({1, 2, 3});
        rh::GameObject& cp = s.createObject("CameraPos", refs.object);
        cp.transform().setPosition({1, 3, 3});
        rh::GameObject& kp = s.createObject("CagePos", refs.object);
        kp.transform().setPosition({5, 0, 5});
        m.vorl_PlayerPos = &pp;
        m.vorl_CameraPos = &cp;
        m.vorl_CagePos = &kp;
        refs.enemies = &s.createObject("enemies", refs.object);
        // The group is hidden until the objective is confirmed. Its active state is what tests
        // read to know whether the fish have been released.
        refs.enemies->setActive(false);
        m.enemies = refs.enemies;
        for (size_t i = 0; i < setup.school.size(); ++i) {
            rh::GameObject& f = s.createObject("Fish" + std::to_string(i), refs.enemies);
            f.addComponent<rh::Rigidbody>();
            auto& dmg = f.addComponent<KitCharacterDamage>();
            dmg.currentFish = setup.school[i];
            dmg.deadReplacement = deadBody;
            refs.fish.push_back(&dmg);
        }
        lv.push_back(refs);
    }

    // ---- driving ----

    // Selected level and unlock as the level selector leaves them.
    void select(int level, int unlocked) {
        // Call this before build(), because the screen reads both values while it starts. The
        // store outlives a rebuild, so the values stay in force for later builds in the same test.
        store->setInt("Selected_level", level);
        store->setInt("unlockLevel", unlocked);
    }

    // Starts the level: first frame (objective dialog), then the confirm button.
    void confirm() {
        frames(1);
        screen->Ok_dailoug_pressed();
    }

    // A single hit has to be enough, as no second one follows. The index is not checked and must
    // be below the size of the level's school.
    void kill(LevelRefs& level, size_t index) { level.fish[index]->ApplyDamage(1000); }

    // Real frames at 20 per second; the game's waits count these scaled by the time scale.
    void seconds(double s) { advance(s, 0.05); }

    // True needs the HUD, both control groups and the shared flag together. A false result
    // therefore says that at least one is off, not that all of them are hidden.
    bool controlsShown() const {
        return gp[0]->activeSelf() && movement->activeSelf() && weapons->activeSelf() &&
               MyGameConstants::buttons_Visible;
    }
    // The exact float comparison holds because the screen sets this same constant. A nearly frozen
    // scale of another value would not count.
    bool frozen() const { return engine.timeScale() == Gameplay_Script_Handler::kFrozenTimeScale; }
    int levelEndAds() const { return loggedCount(kLevelEndAdLine); }
    // Counts lines equal to the whole text; each match adds a bool as 1. Use loggedStarting() when
    // the end of a line varies.
    int tracedCount(std::string_view line) const {
        int n = 0;
        for (const std::string& l : engine.trace().lines()) n += l == line;
        return n;
    }
    int loggedStarting(std::string_view prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so text that merely
        // contains the prefix is not counted.
        for (const std::string& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    // Runs frames until `done` holds; false when it never did within `limit` seconds.
    template <class F>
    bool runUntil(F done, double limit = 120) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // limit counts real frame time: a limit of 10 is about 200 frames of 0.05 s, and the loop
        // ends even when game time is frozen.
        for (double t = 0; t < limit; t += 0.05) {
            if (done()) return true;
            frames(1, 0.05);
        }
        // Gives the last frame its check, which the loop leaves without.
        return done();
    }
    void pressBack() {
        // Press and release each get a frame of their own, so the key is seen down once and a
        // later call is a new press. The call costs two frames, 0.1 s in all.
        engine.rawInput().setKey(rh::Key::Escape, true);
        frames(1, 0.05);
        engine.rawInput().setKey(rh::Key::Escape, false);
        frames(1, 0.05);
    }

    // Logged for a failure and for a completion alike, so levelEndAds() counts level ends of both
    // kinds.
    static constexpr const char* kLevelEndAdLine =
        "Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial";

    std::vector<LevelSetup> setups;
    // Counted from zero: level 1 is lv[0], level 2 is lv[1].
    std::vector<LevelRefs> lv;
    Gameplay_Script_Handler* screen = nullptr;
    TimeScript* timer = nullptr;
    rh::Text* timerText = nullptr;
    ObjectiveDialougVideo* dialog = nullptr;
    rh::GameObject* objective = nullptr;
    rh::Text* objectiveText = nullptr;
    rh::GameObject* gp[3] = {};
    rh::GameObject* movement = nullptr;
    rh::GameObject* weapons = nullptr;
    rh::GameObject* loading = nullptr;
    rh::Text* counterText = nullptr;
    rh::GameObject* upper = nullptr;
    rh::Text* upperText = nullptr;
    rh::GameObject* pause = nullptr;
    rh::GameObject* fail = nullptr;
    rh::GameObject* complete = nullptr;
    rh::GameObject* rate = nullptr;
    rh::GameObject* gpSound = nullptr;
    rh::GameObject* deadBody = nullptr;
    rh::GameObject* player = nullptr;
    KitWalker* walker = nullptr;
    KitPlayer* kitPlayer = nullptr;
    InputControl* input = nullptr;
    rh::GameObject* camera = nullptr;
    rh::GameObject* cage = nullptr;

private:
    // Passed in through build() and kept for populate(), which takes only the scene. Calling
    // populate() directly uses the values left by the last build(), or false.
    bool mmss_ = false;
    bool withSound_ = false;
};

}  // namespace lp
