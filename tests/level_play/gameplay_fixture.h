#pragma once
// The game's own gameplay scene for the level-play tests: built by scenes::buildGameplayScene
// from levels the test describes (LevelSetup, handed over in place of levels.json's), with the
// screen's parts found where the builder wired them. The fish swim far from the diver, so none
// reaches it unless a test says so.
#include <functional>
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
#include "platform/sdk/sdk_services.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"
#include "scenes/art/game_sprite_looks.h"
#include "scenes/level_overrides.h"
#include "scenes/scene_builders.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

namespace lp {

using Fish = KitCharacterDamage::killFishType;

struct LevelSetup {
    KillFishType target = KillFishType::mix;
    int fish = 3;        // kills needed
    int time = 60;       // countdown
    bool strict = false;
    LevelType type = LevelType::Shark;
    bool cutScene = false;
    bool inCage = false;
    std::string objective = "Kill the fish";
    // Species of the fish in the level's group, one fish each, in this order.
    std::vector<Fish> school{Fish::shark, Fish::tunafish, Fish::eel, Fish::baracuda, Fish::shark};
};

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
        scenes::art::registerGameSpriteLooks(engine);
    }

    // Builds and loads the gameplay scene "Level1" with these levels (level 1 is levels[0]).
    // `adjust` runs right after the builder, before any component wakes: the place to change
    // what the builder made.
    void build(std::vector<LevelSetup> levels, std::function<void(rh::Scene&)> adjust = {}) {
        scenes::LevelSet set;
        for (const LevelSetup& l : levels) set.levels.emplace_back(levelData(l));
        scenes::LevelOverrides::of(engine).replaceLevels(std::move(set));
        loadScene(
            [this, adjust = std::move(adjust)](rh::Scene& s) {
                scenes::buildGameplayScene(s);
                findParts(s);
                if (adjust) adjust(s);
            },
            "Level1");
    }

    // ---- driving ----

    // Selected level and unlock as the level selector leaves them.
    void select(int level, int unlocked) {
        store->setInt("Selected_level", level);
        store->setInt("unlockLevel", unlocked);
    }

    // Starts the level: first frame (objective dialog), then the confirm button.
    void confirm() {
        frames(1);
        screen->Ok_dailoug_pressed();
    }

    void kill(LevelRefs& level, size_t index) { level.fish[index]->ApplyDamage(1000); }

    // Real frames at 20 per second; the game's waits count these scaled by the time scale.
    void seconds(double s) { advance(s, 0.05); }

    bool controlsShown() const {
        return gp[0]->activeSelf() && movement->activeSelf() && weapons->activeSelf() &&
               MyGameConstants::buttons_Visible;
    }
    bool frozen() const { return engine.timeScale() == Gameplay_Script_Handler::kFrozenTimeScale; }
    int levelEndAds() const { return loggedCount(kLevelEndAdLine); }
    int tracedCount(std::string_view line) const {
        int n = 0;
        for (const std::string& l : engine.trace().lines()) n += l == line;
        return n;
    }
    int loggedStarting(std::string_view prefix) const {
        int n = 0;
        for (const std::string& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    // Runs frames until `done` holds; false when it never did within `limit` seconds.
    template <class F>
    bool runUntil(F done, double limit = 120) {
        for (double t = 0; t < limit; t += 0.05) {
            if (done()) return true;
            frames(1, 0.05);
        }
        return done();
    }
    void pressBack() {
        engine.rawInput().setKey(rh::Key::Escape, true);
        frames(1, 0.05);
        engine.rawInput().setKey(rh::Key::Escape, false);
        frames(1, 0.05);
    }

    static constexpr const char* kLevelEndAdLine =
        "Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial";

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
    rh::GameObject* player = nullptr;
    KitWalker* walker = nullptr;
    KitPlayer* kitPlayer = nullptr;
    InputControl* input = nullptr;
    rh::GameObject* camera = nullptr;
    rh::GameObject* cage = nullptr;

private:
    static scenes::LevelData levelData(const LevelSetup& l) {
        scenes::LevelData d;
        d.type = l.type;
        d.species = l.target;
        d.strict = l.strict;
        d.totalTime = l.time;
        d.totalFish = l.fish;
        d.inCage = l.inCage;
        d.cutScene = l.cutScene;
        d.objective = l.objective;
        d.player.position = {1, 2, 3};
        d.camera.position = {1, 3, 3};
        d.cage.position = {5, 0, 5};
        d.volumeCenter = {0, 0, 400};
        d.volumeSize = {10, 10, 10};
        for (Fish f : l.school) d.fish.push_back({static_cast<KitFishType>(f), 1, 100});
        return d;
    }

    static rh::Text* textOf(rh::GameObject* o) { return o ? o->getComponent<rh::Text>() : nullptr; }

    // Everything the tests look at, found through the screen's own wiring.
    void findParts(rh::Scene& s) {
        screen = s.findComponent<Gameplay_Script_Handler>(true);
        timer = screen->gameObject().getComponent<TimeScript>();
        timerText = timer->TimerText.get();
        dialog = s.findComponent<ObjectiveDialougVideo>(true);
        objective = screen->objective_dailoug.get();
        rh::GameObject* panel = objective->child(0);
        objectiveText = textOf(panel ? panel->child(0) : nullptr);
        gp[0] = screen->gp_1.get();
        gp[1] = screen->gp_2.get();
        gp[2] = screen->gp_3.get();
        movement = screen->vorl_movementControls.get();
        weapons = screen->vorl_weaponControls.get();
        loading = screen->loadingScreenObject.get();
        counterText = textOf(screen->fish_Killed->child(1));
        upper = screen->upper_Middle_Text.get();
        upperText = textOf(upper);
        pause = screen->pause_dailoug.get();
        fail = screen->level_fail.get();
        complete = screen->level_complete.get();
        rate = screen->rate_us_dialoug.get();
        gpSound = screen->GP_sound.get();
        kitPlayer = s.findComponent<KitPlayer>(true);
        player = &kitPlayer->gameObject();
        walker = player->getComponent<KitWalker>();
        input = s.findComponent<InputControl>(true);
        lv.clear();
        for (size_t i = 1; i < screen->totalLevels.size(); ++i) {
            LevelRefs refs;
            refs.object = screen->totalLevels[i].get();
            refs.model = refs.object->getComponent<LevelModels>();
            refs.enemies = refs.model->enemies.get();
            for (int c = 0; c < refs.enemies->childCount(); ++c)
                if (auto* d = refs.enemies->child(c)->getComponent<KitCharacterDamage>()) refs.fish.push_back(d);
            lv.push_back(refs);
        }
        camera = lv.empty() ? nullptr : lv[0].model->vorl_Camera.get();
        cage = lv.empty() ? nullptr : lv[0].model->vorl_Cage.get();
    }
};

}  // namespace lp
