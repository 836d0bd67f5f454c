// The rules the bot hunts by and the browser tests aim with, on the strict manta-ray level: a
// fish the level forbids on the line of fire blocks the shot until it moves off it, and only a
// biting predator that may be shot is put first.
#include "drivers/hunt_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "drivers/test_probe.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "platform/core/engine.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_fish_swim.h"
#include "platform/ui/event_system.h"
#include "shared/game_enums.h"

namespace {

class HuntRules : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameSetupOptions options;
        options.echoLog = false;
        game = app::createGame(options);
        rh::Engine& e = *game.engine;
        e.store().setInt("ConsentValue", 2);
        e.store().setInt("Selected_level", 4);
        e.store().setInt("unlockLevel", 8);
        e.loadSceneNow(0);
        for (int i = 0; i < 900 && !(e.activeScene() && e.activeScene()->name() == "MainMenu"); ++i) e.frame(1.0 / 60.0);
        e.loadScene("Level1");
        for (int i = 0; i < 150; ++i) e.frame(1.0 / 60.0);
        // The objective answered, as a player does, and the fish let loose.
        const nlohmann::json ok = nlohmann::json::parse(drivers::probe(e, "element ObjectiveOkButton"));
        ASSERT_TRUE(ok["usable"]) << ok;
        rh::EventSystem::of(e).scriptedTap({float(ok["x"].get<double>() + ok["w"].get<double>() / 2),
                                            float(ok["screenHeight"].get<double>() - (ok["y"].get<double>() + ok["h"].get<double>() / 2))});
        for (int i = 0; i < 150; ++i) e.frame(1.0 / 60.0);
        for (auto& h : Gameplay_Script_Handler::gsh->totalLevels)
            if (h && h->activeInHierarchy()) level = h->getComponent<LevelModels>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->killOnly_currentLevelKillFishType_Bool) << "level 4 counts manta rays only";
        level->enemies->getComponentsInChildren<KitCharacterDamage>(fish);
        for (KitCharacterDamage* f : fish) {
            if (drivers::counts(*level, f)) prey = prey ? prey : f;
            else other = other ? other : f;
        }
        ASSERT_TRUE(prey && other) << fish.size() << " fish in level 4";
    }

    app::GameInstance game;
    LevelModels* level = nullptr;
    std::vector<KitCharacterDamage*> fish;
    KitCharacterDamage* prey = nullptr;   // a manta ray
    KitCharacterDamage* other = nullptr;  // a fish the level forbids
};

TEST_F(HuntRules, AForbiddenFishOnTheLineOfFireBlocksTheShot) {
    const rh::Vec3 eye{0, -5, 0}, forward{0, 0, 1}, right{1, 0, 0};
    for (KitCharacterDamage* f : fish) f->transform().setPosition(eye - forward * 100.0f);
    prey->transform().setPosition(eye + forward * 10.0f);
    EXPECT_TRUE(drivers::lineOfFireClear(*level, prey, eye, forward, 10, 30, 0.05f));
    other->transform().setPosition(eye + forward * 5.0f);
    EXPECT_FALSE(drivers::lineOfFireClear(*level, prey, eye, forward, 10, 30, 0.05f)) << "straight through a forbidden fish";
    other->transform().setPosition(eye + forward * 10.8f);
    EXPECT_FALSE(drivers::lineOfFireClear(*level, prey, eye, forward, 10, 30, 0.05f)) << "close behind the prey, where a near miss goes";
    other->transform().setPosition(eye + forward * 5.0f + right * 4.0f);
    EXPECT_TRUE(drivers::lineOfFireClear(*level, prey, eye, forward, 10, 30, 0.05f)) << "well off the line";
    other->transform().setPosition(eye - forward * 5.0f);
    EXPECT_TRUE(drivers::lineOfFireClear(*level, prey, eye, forward, 10, 30, 0.05f)) << "behind the diver";
}

TEST_F(HuntRules, OnlyABiterThatMayBeShotComesFirst) {
    for (KitCharacterDamage* f : fish)
        if (auto* swim = f->gameObject().getComponent<KitFishSwim>()) swim->attacking = false;
    EXPECT_EQ(drivers::attackingPredator(*level, {}), nullptr);
    other->gameObject().getComponent<KitFishSwim>()->attacking = true;
    EXPECT_EQ(drivers::attackingPredator(*level, {}), nullptr) << "shooting it would fail the level";
    prey->gameObject().getComponent<KitFishSwim>()->attacking = true;
    float distance = 0;
    EXPECT_EQ(drivers::attackingPredator(*level, {}, &distance), prey);
    EXPECT_NEAR(distance, rh::length(prey->transform().position()), 1e-3);
    prey->hitPoints = 0;
    EXPECT_EQ(drivers::attackingPredator(*level, {}), nullptr) << "a dead biter";
}

// Scene data may number a species the table has no row for, on the level or on a fish. Such a
// fish is of no species, so it is the hunted one only where any fish counts, whatever number
// the level holds: the kill report never counts it as the level's.
TEST_F(HuntRules, ANumberWithoutASpeciesIsNeverTheHuntedOne) {
    const auto kill = [](int n) { return static_cast<KillFishType>(n); };
    const auto kit = [](int n) { return static_cast<KitCharacterDamage::killFishType>(n); };
    const int unknown = kSpeciesCount + 5;
    const struct {
        KillFishType level;
        KitCharacterDamage::killFishType fish;
        bool counts;
    } cases[] = {
        {KillFishType::mantaray, kit(static_cast<int>(KitFishType::mantaray)), true},
        {KillFishType::mantaray, kit(unknown), false},
        {kill(unknown + 1), kit(unknown), false},
        {kill(unknown + 1), kit(static_cast<int>(KitFishType::mantaray)), false},
        {KillFishType::mix, kit(unknown), true},
    };
    for (const auto& c : cases) {
        level->currentLevelKillFishType = c.level;
        prey->currentFish = c.fish;
        EXPECT_EQ(drivers::counts(*level, prey), c.counts)
            << "level " << static_cast<int>(c.level) << ", fish " << static_cast<int>(c.fish);
    }
}

}  // namespace
