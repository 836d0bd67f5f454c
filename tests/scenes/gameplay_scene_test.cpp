// The gameplay scene as the game builds it from data/levels.json, played through its own
// buttons: the objective, the kills, the counter, the level end and the stored progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "front_end/sound_manager_script.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/objective_dialoug_video.h"
#include "level_play/remove_fish_body.h"
#include "level_play/time_script.h"
#include "platform/anim/animator.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_npc_ai.h"
#include "platform/kit/kit_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_set.h"
#include "platform/kit/on_screen_joystick.h"
#include "platform/physics/collider.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "player_control/input_control.h"
#include "scenes/game_scenes.h"
#include "scenes/level_data.h"
#include "scenes/level_overrides.h"
#include "shared/my_game_constants.h"
#include "support/headless_fixture.h"

namespace {

// Each test drives a headless engine the way a player would. It stores a chosen level, loads the
// gameplay scene, presses buttons or kills fish, steps time forward, then reads back what is
// shown, logged, traced and stored. The fixture points the data directory at the shipped levels
// before anything loads and keeps its own parsed copy, so the built scene can be compared with the
// data behind it. Screen, dialog and sound singletons outlive a test, so they are cleared before
// each one. Pointers to scene objects belong to the loaded scene and must be fetched again after
// another load.
constexpr int kGameplay = 2;

// Points REEFHUNT_DATA somewhere for one test and puts the old value back.
class DataDirOverride {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the environment.
    explicit DataDirOverride(const std::string& dir) {
        if (const char* old = std::getenv("REEFHUNT_DATA")) old_ = old, had_ = true;
        setenv("REEFHUNT_DATA", dir.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~DataDirOverride() {
        if (had_)
            setenv("REEFHUNT_DATA", old_.c_str(), 1);
        else
            unsetenv("REEFHUNT_DATA");
    }

private:
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set at all; old_ is
    // empty in both cases.
    bool had_ = false;
};

// Gives an empty string when RH_SOURCE_DIR is not set, and the fixture then puts that empty value
// into REEFHUNT_DATA.
std::string shippedDataDir() {
    if (const char* src = std::getenv("RH_SOURCE_DIR")) return std::string(src) + "/data";
    return {};
}

class GameplaySceneTest : public rh::test::HeadlessFixture {
protected:
    // data_ is initialised ahead of the body, so REEFHUNT_DATA already points at the shipped data
    // when the scenes are registered and findDataFile looks for levels.json. The resets come first
    // because these statics would otherwise still refer to objects of the previous test's engine.
    GameplaySceneTest() : data_(shippedDataDir()) {
        Gameplay_Script_Handler::gsh.reset();
        ObjectiveDialougVideo::_instance.reset();
        SoundManager_Script::_instance.reset();
        MyGameConstants::resetForTests();
        rh::SdkServices::install(engine, "");
        scenes::registerGameScenes(engine);
        shipped = scenes::loadLevels(scenes::findDataFile("levels.json"));
    }

    // Both values go into the store before the load, since the scene picks its level from them
    // while it starts. The one frame afterwards lets the start-up work finish before a test looks
    // at the screen.
    void play(int level, int unlocked) {
        store->setInt("Selected_level", level);
        store->setInt("unlockLevel", unlocked);
        engine.loadSceneNow(kGameplay);
        frames(1);
    }

    // Looks an object up by name anywhere in the scene. Tests ask about hidden objects too, so the
    // lookup has to reach inactive ones. A missing name throws, which fails the test with that
    // name instead of dereferencing null.
    rh::GameObject& object(const std::string& name) {
        rh::GameObject* o = engine.findPath("//" + name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // Returns a reference to the live text, so it follows later changes; the named object must
    // carry a Text component.
    const std::string& text(const std::string& name) {
        return object(name).getComponent<rh::Text>()->text;
    }
    // Calls the button's click directly, without a screen position or hit test, so a control
    // covered by another would still respond here. Whether a finger can reach it is checked by the
    // test that uses hitTest. The frame lets the click's effects show.
    bool tap(const std::string& name) {
        bool clicked = object(name).getComponent<rh::Button>()->click();
        frames(1);
        return clicked;
    }
    // A finger held on a button through the event system, routed at the next frame.
    int32_t hold(const std::string& name) {
        // A missing screen point is reported with EXPECT, because gtest's ASSERT macros cannot be
        // used in a function that returns a value; the press then lands at the default point. The
        // caller must pass the returned finger to lift() to end the press.
        rh::EventSystem& events = rh::EventSystem::of(engine);
        auto at = events.screenPoint(object(name), {0.5f, 0.5f});
        EXPECT_TRUE(at.has_value()) << name;
        int32_t finger = events.scriptedDown(at.value_or(rh::Vec2{}));
        frames(1);
        return finger;
    }
    void lift(int32_t finger) {
        rh::EventSystem::of(engine).scriptedUp(finger);
        frames(1);
    }
    void seconds(double s) { advance(s, 0.05); }

    Gameplay_Script_Handler& screen() { return *Gameplay_Script_Handler::gsh; }
    // Level numbers index totalLevels directly because slot 0 holds no level. The component is
    // dereferenced unchecked, so this suits only levels that were built; a left-out level has to
    // be examined through its slot.
    LevelModels& level(int n) {
        return *screen().totalLevels[static_cast<size_t>(n)]->getComponent<LevelModels>();
    }
    // The level's living fish, as the kill report finds them: two parents below the level.
    std::vector<KitCharacterDamage*> fishOf(
        int n, std::optional<KitCharacterDamage::killFishType> species = {}) {
        std::vector<KitCharacterDamage*> out;
        rh::GameObject& group = *level(n).enemies;
        // Fish come out in child order, which keeps indexes into the result repeatable. Destroyed
        // fish and those without hit points are skipped, and with no species given any species
        // counts.
        for (int i = 0; i < group.childCount(); ++i) {
            auto* d = group.child(i)->getComponent<KitCharacterDamage>();
            if (d && !d->isDestroyed() && d->hitPoints > 0 &&
                (!species || d->currentFish == *species))
                out.push_back(d);
        }
        return out;
    }
    // One point more than the fish has left kills it in a single blow, whatever its species' hit
    // points. The frame after it lets the kill reach the counter and captions.
    void kill(KitCharacterDamage& fish) {
        fish.ApplyDamage(fish.hitPoints + 1);
        frames(1, 0.05);
    }

    // Declared before shipped and set in the initialiser list, so the environment is in place for
    // everything the constructor body loads.
    DataDirOverride data_;
    scenes::LevelSet shipped;
};

TEST_F(GameplaySceneTest, FirstLevelPlaysToCompletionThroughItsButtons) {
    // Eight valid levels are required before the next line dereferences the first one.
    ASSERT_EQ(shipped.validCount(), 8);
    const scenes::LevelData& data = *shipped.levels[0];
    play(1, 1);

    EXPECT_TRUE(logged("Instantiate SoundManager Bro"));
    EXPECT_TRUE(logged("levelNumber is :1"));
    EXPECT_FALSE(logged("Level data: level 1 is left out"));
    EXPECT_TRUE(shown("objective_dailoug"));
    EXPECT_EQ(text("ObjectiveText"), data.objective);
    EXPECT_EQ(text("KillCounterText"), "0/3");
    // Until play begins the readout is the level's plain number of seconds; once the countdown
    // runs it changes to minutes and seconds.
    EXPECT_EQ(text("TimerText"), "120");
    EXPECT_TRUE(shown("allFishes_UI"));  // a mix level previews every species
    EXPECT_FALSE(shown("Shark_UI"));
    EXPECT_FALSE(shown("L1_enemies"));

    EXPECT_TRUE(tap("ObjectiveOkButton"));
    EXPECT_FALSE(shown("objective_dailoug"));
    EXPECT_TRUE(shown("L1_enemies"));
    EXPECT_FALSE(shown("joystickValue"));
    // The controls do not appear with the tap but after a delay, which 2.1 seconds is enough to
    // cover. The other tests wait the same time before using them.
    seconds(2.1);
    EXPECT_TRUE(shown("joystickValue"));
    EXPECT_TRUE(shown("FireButton"));
    EXPECT_TRUE(MyGameConstants::buttons_Visible);
    // Two of the 120 seconds have gone, leaving 118, which is 60 + 58.
    EXPECT_EQ(text("TimerText"), "01:58");

    // The list is taken once, before any kill, so indexes 0, 2 and 5 keep naming the same fish.
    // Fetching it again would shift them as dead fish drop out.
    std::vector<KitCharacterDamage*> fish = fishOf(1);
    ASSERT_EQ(fish.size(), 6u);
    kill(*fish[0]);
    EXPECT_EQ(text("KillCounterText"), "1/3");
    kill(*fish[2]);
    kill(*fish[5]);
    EXPECT_EQ(text("KillCounterText"), "3/3");
    EXPECT_EQ(fishOf(1).size(), 3u);
    // The last needed kill withdraws the controls at once, well before the completion dialog
    // opens.
    EXPECT_FALSE(MyGameConstants::buttons_Visible);

    // The two waits bracket the delay: the dialog is still closed after 4.8 seconds and open after
    // 5.1.
    seconds(4.8);
    EXPECT_FALSE(shown("level_complete"));
    seconds(0.3);
    EXPECT_TRUE(shown("level_complete"));
    // Finishing level 1 raises the stored value from 1 to 2. The fallback of 1 cannot pass for
    // success if nothing was stored.
    EXPECT_EQ(store->getInt("unlockLevel", 1), 2);
    EXPECT_TRUE(traced("analytics.logEvent(\"level_completed_1\")"));
    EXPECT_EQ(engine.timeScale(), Gameplay_Script_Handler::kFrozenTimeScale);

    // Next goes back through the start-up scene to the level selection.
    EXPECT_TRUE(tap("NextButton"));
    EXPECT_TRUE(traced("scene.load(0)"));
    // The completion dialog froze time, so leaving has to restore the scale or the next scene
    // would start frozen.
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

// A strict level accepts its own species alone. One wrong kill leaves the counter at 0/5, shows
// the captions for the mistake and, after the same delay as a win, opens the fail dialog.
TEST_F(GameplaySceneTest, StrictLevelFailsOnAWrongKill) {
    play(4, 4);
    ASSERT_TRUE(level(4).killOnly_currentLevelKillFishType_Bool);
    EXPECT_TRUE(shown("Mantaray_UI"));
    EXPECT_FALSE(shown("allFishes_UI"));
    tap("ObjectiveOkButton");
    seconds(2.1);

    auto sunfish = fishOf(4, KitCharacterDamage::killFishType::sunfish);
    ASSERT_FALSE(sunfish.empty());
    kill(*sunfish[0]);
    EXPECT_TRUE(shown("wrong_Text"));
    EXPECT_TRUE(shown("Sunfish_UI2"));
    EXPECT_EQ(text("KillCounterText"), "0/5");
    seconds(5.1);
    EXPECT_TRUE(shown("level_fail"));
    EXPECT_FALSE(shown("level_complete"));
    // Still the value play() stored; completing the level would have raised it.
    EXPECT_EQ(store->getInt("unlockLevel", 1), 4);
}

TEST_F(GameplaySceneTest, LevelThreeAsksForARatingBeforeItsCompletionDialog) {
    play(3, 3);
    tap("ObjectiveOkButton");
    seconds(2.1);
    auto barracudas = fishOf(3, KitCharacterDamage::killFishType::baracuda);
    // Guards the loop below, which indexes the first four barracudas.
    ASSERT_GE(barracudas.size(), 4u);
    for (size_t i = 0; i < 4; ++i) kill(*barracudas[i]);
    EXPECT_EQ(text("KillCounterText"), "4/4");
    seconds(5.1);
    EXPECT_TRUE(shown("rate_us_dialoug"));
    EXPECT_FALSE(shown("level_complete"));
    // The stored flag goes from its fallback of 0 to 1 when the rating dialog is shown, before the
    // player has answered.
    EXPECT_EQ(store->getInt("rateDialoug_show", 0), 1);
    // Pressing the rate button leaves the dialog open; it is the refusal that closes it and lets
    // the held-back completion dialog appear.
    EXPECT_TRUE(tap("RateUsButton"));
    EXPECT_TRUE(shown("rate_us_dialoug"));
    EXPECT_TRUE(tap("NotNowButton"));
    EXPECT_FALSE(shown("rate_us_dialoug"));
    EXPECT_TRUE(shown("level_complete"));

    // Restart brings the same level back from scratch.
    EXPECT_TRUE(tap("CompleteRestartButton"));
    frames(2);
    EXPECT_TRUE(traced("scene.reload(2)"));
    EXPECT_TRUE(shown("objective_dailoug"));
    EXPECT_EQ(text("KillCounterText"), "0/4");
    // Seven fish again, where three were left after the four kills, so the level was rebuilt and
    // not merely shown again.
    EXPECT_EQ(fishOf(3).size(), 7u);
}

// Every level of the shipped data becomes a level object with its fish two parents below it,
// each fish a single body that dies into its species' dead body.
TEST_F(GameplaySceneTest, EveryShippedLevelIsBuiltFromItsData) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // The parsed set counts from 0 and the scene's level slots from 1, so level n is entry n -
        // 1 here but slot n in totalLevels.
        const scenes::LevelData& d = *shipped.levels[static_cast<size_t>(n - 1)];
        play(n, n);
        // Eight levels plus the empty slot 0.
        ASSERT_EQ(screen().totalLevels.size(), 9u);
        EXPECT_FALSE(screen().totalLevels[0]->getComponent<LevelModels>());
        for (int other = 1; other <= 8; ++other)
            EXPECT_EQ(screen().totalLevels[static_cast<size_t>(other)]->activeSelf(), other == n);

        LevelModels& m = level(n);
        EXPECT_EQ(m.currentLevelKillFishType, d.species);
        EXPECT_EQ(m.killOnly_currentLevelKillFishType_Bool, d.strict);
        EXPECT_EQ(m.currentLevelType, d.type);
        EXPECT_EQ(text("KillCounterText"), "0/" + std::to_string(d.totalFish));
        EXPECT_EQ(object("vorl_Player").transform().position(), d.player.position);
        EXPECT_EQ(object("vorl_Cage").activeSelf(), d.inCage);

        int expected = 0;
        // The fish placed and the fish to kill are separate numbers: level 1 places six and asks
        // for three. This sum is checked against the living fish, while totalFish is checked
        // against the counter.
        for (const auto& f : d.fish) expected += f.count;
        std::vector<KitCharacterDamage*> fish = fishOf(n);
        EXPECT_EQ(static_cast<int>(fish.size()), expected);
        for (KitCharacterDamage* f : fish) {
            EXPECT_EQ(f->gameObject().grandparent(), &m.gameObject());
            std::vector<rh::Rigidbody*> bodies;
            f->gameObject().getComponentsInChildren(bodies, true);
            EXPECT_EQ(bodies.size(), 1u);
            EXPECT_TRUE(f->getComponent<rh::Collider>());
            ASSERT_TRUE(f->deadReplacement);
            EXPECT_TRUE(f->deadReplacement->getComponent<RemoveFishBody>());
            // Each fish's AI must target the scene's own player object, compared by identity.
            EXPECT_EQ(f->getComponent<KitNpcAi>()->playerObj.get(), &object("vorl_Player"));
        }
        // The cut-scene level opens its objective only once the cage has gone down.
        EXPECT_EQ(shown("objective_dailoug"), !d.cutScene);
        // For a cut-scene level the objective was just seen closed; five seconds later the cage
        // animation has been triggered and the objective is open, without the cut scene's
        // completion object showing.
        if (d.cutScene) {
            seconds(5);
            EXPECT_TRUE(object("vorl_Cage").getComponent<rh::Animator>()->getBool("CageDown"));
            EXPECT_TRUE(shown("objective_dailoug"));
            EXPECT_FALSE(shown("L7_cutScene_Complete"));
        }
    }
}

TEST_F(GameplaySceneTest, ControlsReachTheInputHubAndTheKit) {
    play(2, 2);
    tap("ObjectiveOkButton");
    seconds(2.1);
    InputControl& in = *object("vorl_Player").getComponent<InputControl>();
    EXPECT_EQ(in.joystickValue.get(), object("joystickValue").getComponent<OnScreenJoystick>());

    // Fire and rise are held: on while the finger stays down, off when it lifts, no click.
    int32_t finger = hold("FireButton");
    EXPECT_TRUE(in.fireLatch());
    // Two more frames with the finger still down show that the latch is a held state and not a
    // pulse lasting one frame.
    frames(2);
    EXPECT_TRUE(in.fireLatch() && in.fireHold);
    lift(finger);
    EXPECT_FALSE(in.fireLatch());
    // The stick pushed nearly all the way forward swims forward at a sprint.
    object("joystickValue").getComponent<OnScreenJoystick>()->onDrag({0, 90});
    // The hub picks the stick's position up during a frame, so the holds are read after stepping,
    // not straight after the drag.
    frames(2);
    EXPECT_TRUE(in.forwardHold && in.sprintHold);
    object("joystickValue").getComponent<OnScreenJoystick>()->onPointerUp();
    frames(2);
    EXPECT_FALSE(in.forwardHold);
    finger = hold("RiseButton");
    EXPECT_TRUE(in.jumpHold && in.jumpPress);
    lift(finger);
    EXPECT_FALSE(in.jumpHold || in.jumpPress);
    EXPECT_TRUE(tap("SinkButton"));
    EXPECT_TRUE(in.crouchHold);

    // The swap button alternates the two spear guns in slots 1 and 4.
    KitWeaponSet& set = *object("weaponObj").getComponent<KitWeaponSet>();
    EXPECT_EQ(set.currentWeapon, 1);
    EXPECT_TRUE(tap("ChangeWeaponButton"));
    // The first press selects slot 1, which is already in hand, so it takes a second press to ask
    // for slot 4.
    EXPECT_TRUE(in.selectWeap1Press);
    EXPECT_TRUE(tap("ChangeWeaponButton"));
    EXPECT_TRUE(in.selectWeap4Press);
    // The press is only a request; the weapon set needs a few frames to finish the switch before
    // currentWeapon reads 4.
    frames(3);
    EXPECT_EQ(set.currentWeapon, 4);
    EXPECT_TRUE(set.slotHoldsWeapon(1));
    EXPECT_EQ(set.weapons[4].get(), &object("sniper"));

    EXPECT_TRUE(tap("PauseButton"));
    EXPECT_TRUE(shown("pause_dailoug"));
    EXPECT_FALSE(shown("FireButton"));
    EXPECT_EQ(engine.timeScale(), Gameplay_Script_Handler::kFrozenTimeScale);
    EXPECT_TRUE(tap("ResumeButton"));
    EXPECT_FALSE(shown("pause_dailoug"));
    EXPECT_TRUE(shown("FireButton"));
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

// Every control on screen in play can be reached by a finger at its centre, on a desktop, a small
// window and a phone on its side: inside the screen and not covered by anything drawn over it.
TEST_F(GameplaySceneTest, EveryShownControlIsInsideTheScreenAndTakesAFinger) {
    play(2, 2);
    tap("ObjectiveOkButton");
    seconds(2.1);
    rh::EventSystem& events = rh::EventSystem::of(engine);
    // Collected after the objective has closed and the controls have appeared, then reused for
    // each window size, since resizing does not change which buttons are active.
    std::vector<rh::Button*> buttons = engine.findObjectsOfType<rh::Button>();
    ASSERT_GE(buttons.size(), 6u);
    for (rh::Vec2 size : {rh::Vec2{1920, 1080}, rh::Vec2{1280, 720}, rh::Vec2{800, 600}, rh::Vec2{844, 390}}) {
        // The size is captured by value because the event system keeps the function and calls it
        // later; a reference to the loop variable would dangle after this iteration.
        events.setScreenSource([size] { return size; });
        for (rh::Button* b : buttons) {
            SCOPED_TRACE(b->gameObject().name() + " at " + std::to_string(int(size.x)) + "x" +
                         std::to_string(int(size.y)));
            auto at = events.screenPoint(b->gameObject(), {0.5f, 0.5f});
            ASSERT_TRUE(at.has_value());
            EXPECT_TRUE(at->x >= 0 && at->y >= 0 && at->x <= size.x && at->y <= size.y);
            // The hit test must give back this very button at its centre. If something drawn above
            // takes the finger instead, the failure message names it.
            rh::EventSystem::Hit hit = events.hitTest(*at);
            EXPECT_EQ(hit.target, b) << "covered by " << (hit.element ? hit.element->name() : "nothing");
        }
    }
    // A finger on the pause button really pauses (the touch pad lies under it).
    events.setScreenSource([] { return rh::Vec2{800, 600}; });
    // Unlike tap(), this goes through screen coordinates and hit testing, so it fails if the touch
    // pad swallows the press.
    events.scriptedTap(*events.screenPoint(object("PauseButton"), {0.5f, 0.5f}));
    frames(1);
    EXPECT_TRUE(shown("pause_dailoug"));
}

TEST_F(GameplaySceneTest, FieldObjectsCarryTheirFieldNamesAndNamesAreUnique) {
    play(1, 1);
    std::set<std::string> seen;
    std::vector<std::string> repeated;
    // An insert that fails marks a repeated name, so a name used three times is listed twice.
    // Returning true keeps the visit going. Unique names matter because object() finds things by
    // name alone.
    engine.activeScene()->visit([&](rh::GameObject& o) {
        if (!seen.insert(o.name()).second) repeated.push_back(o.name());
        return true;
    });
    // Comparing with an empty list, not testing a count, makes a failure print the names that
    // repeat.
    EXPECT_EQ(repeated, std::vector<std::string>{});

    Gameplay_Script_Handler& g = screen();
    const std::pair<const char*, rh::GameObject*> fields[] = {
        {"objective_dailoug", g.objective_dailoug.get()},
        {"gp_1", g.gp_1.get()},
        {"gp_2", g.gp_2.get()},
        {"gp_3", g.gp_3.get()},
        {"vorl_movementControls", g.vorl_movementControls.get()},
        {"vorl_weaponControls", g.vorl_weaponControls.get()},
        {"loadingScreenObject", g.loadingScreenObject.get()},
        {"fish_Killed", g.fish_Killed.get()},
        {"upper_Middle_Text", g.upper_Middle_Text.get()},
        {"pause_dailoug", g.pause_dailoug.get()},
        {"level_fail", g.level_fail.get()},
        {"level_complete", g.level_complete.get()},
        {"GP_sound", g.GP_sound.get()},
        {"rate_us_dialoug", g.rate_us_dialoug.get()},
        {"Shark_UI2", ObjectiveDialougVideo::_instance->Shark_UI2.get()},
        {"wrong_Text", ObjectiveDialougVideo::_instance->wrong_Text.get()},
        {"objectiveCamera", ObjectiveDialougVideo::_instance->objectiveCamera.get()},
        {"TimerText", &g.getComponent<TimeScript>()->TimerText->gameObject()},
        {"vorl_Player", level(1).vorl_Player.get()},
        {"vorl_Cage", level(1).vorl_Cage.get()},
        {"L1_enemies", level(1).enemies.get()},
    };
    for (const auto& [name, target] : fields) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(target);
        // Compares addresses, so a field wired to some other object fails even if that object
        // looks the same.
        EXPECT_EQ(&object(name), target);
    }
    // The countdown shares the screen's object: that is where each finds the other.
    EXPECT_TRUE(g.getComponent<TimeScript>());
}

TEST_F(GameplaySceneTest, RejectedLevelDataIsLoggedAndTheOtherLevelsStillPlay) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("rh_levels_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Must happen before the override below, while findDataFile still leads to the shipped file.
    std::ifstream in(scenes::findDataFile("levels.json"));
    std::string textData((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Level 2 asks for a species the reef does not have.
    const std::string from = "\"species\": \"tunafish\", \"strict\": false";
    // If the data file's wording or spacing changes, this stops the test here, before replace is
    // called with npos as its position.
    ASSERT_NE(textData.find(from), std::string::npos);
    textData.replace(textData.find(from), from.size(), "\"species\": \"whale\", \"strict\": false");
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the scene reads it.
    std::ofstream(dir / "levels.json") << textData;
    // Overrides nest: this local one ends first and puts back the fixture's directory, and the
    // fixture later restores the original value.
    DataDirOverride bad(dir.string());

    play(2, 2);
    const std::string file = (dir / "levels.json").string();
    EXPECT_TRUE(logged(file + ": level 2: species: unknown species \"whale\""));
    EXPECT_TRUE(logged("Level data: level 2 is left out"));
    // The hole keeps the later levels' numbers; selecting it leaves the screen without a level.
    EXPECT_EQ(screen().totalLevels.size(), 9u);
    // The slot for level 2 exists but carries no LevelModels, so level 3 stays at index 3.
    EXPECT_FALSE(screen().totalLevels[2]->getComponent<LevelModels>());
    EXPECT_FALSE(shown("objective_dailoug"));

    play(3, 3);
    EXPECT_TRUE(shown("objective_dailoug"));
    EXPECT_EQ(text("KillCounterText"), "0/4");

    // Cut off mid-level: the parser gives up just past the last character.
    std::ofstream(dir / "levels.json") << "{ \"levels\": [ {";
    play(1, 1);
    // The text written has 15 characters and no newline, so the parser stops at column 16. The
    // scene load reads the file anew, which is why rewriting it between plays takes effect.
    EXPECT_TRUE(logged(file + ": not valid JSON at line 1, column 16"));
    // With nothing parsed, just the empty slot 0 remains.
    EXPECT_EQ(screen().totalLevels.size(), 1u);
    EXPECT_FALSE(shown("objective_dailoug"));
    fs::remove_all(dir);
}

// Levels of one's own stand in for the file's as given, a level of no fish too, and a field
// override still lands on them.
TEST_F(GameplaySceneTest, ReplacedLevelsStandInForTheFileAndTakeFieldOverrides) {
    ASSERT_FALSE(shipped.levels.empty());
    ASSERT_TRUE(shipped.levels[0].has_value());
    scenes::LevelData none = *shipped.levels[0];
    // Both have to be emptied: totalFish is the number of kills asked for, and fish is the list of
    // what gets placed.
    none.totalFish = 0;
    none.fish.clear();
    none.objective = "Nothing to hunt";
    scenes::LevelSet own;
    // Position decides the number: the shipped level becomes level 1 and the empty one level 2.
    own.levels = {shipped.levels[0], none};
    scenes::LevelOverrides& overrides = scenes::LevelOverrides::of(engine);
    overrides.replaceLevels(own);
    std::string error;
    // Here levels are counted from 1, and the value is passed as text. Both overrides are set
    // before play(), because they take effect when the scene is built.
    ASSERT_TRUE(overrides.setField(1, "total_Time", "9", error)) << error;

    play(2, 2);
    EXPECT_EQ(screen().totalLevels.size(), 3u);
    // Level 2 is the one being played, yet level 1 carries the override too, since levels are
    // built whether or not they are selected.
    EXPECT_EQ(level(1).total_Time, 9);
    EXPECT_EQ(level(1).objective_Text, shipped.levels[0]->objective);
    EXPECT_EQ(level(2).objective_Text, "Nothing to hunt");
    EXPECT_TRUE(fishOf(2).empty());
    EXPECT_EQ(text("KillCounterText"), "0/0");
}

}  // namespace
