// What the player sets and earns is in the store of the data folder, so it is still there when
// the game is started again: two games in turn on one folder, as a player quitting and coming
// back.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "front_end/adaptive_resolution_setting.h"
#include "front_end/level_card_record.h"
#include "level_play/gameplay_script_handler.h"
#include "level_play/level_models.h"
#include "level_play/level_result.h"
#include "player_control/look_settings.h"
#include "platform/backend/gl/adaptive_resolution.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

class StoredAcrossRestart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefhunt-restart-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One run of the game on the folder: the menu opened, `play` run in it, then quit.
    void run(const std::function<void(rh::Engine&)>& play) {
        app::GameSetupOptions options;
        options.echoLog = false;
        options.dataDir = dir_;
        app::GameInstance game = app::createGame(options);
        rh::Engine& engine = *game.engine;
        engine.store().setInt("ConsentValue", 2);
        engine.loadScene("MainMenu");
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
        play(engine);
        engine.frame(1.0 / 60.0);
    }

    std::string dir_;
};

TEST_F(StoredAcrossRestart, LookSettingsComeBack) {
    run([](rh::Engine& engine) {
        auto* look = engine.findObjectOfType<LookSettings>();
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->mouseSensitivity, 1.0f);
        look->setMouseSensitivity(2.5f);
        look->setTouchSensitivity(0.75f);
        look->toggleInvertY();
    });
    run([](rh::Engine& engine) {
        auto* look = engine.findObjectOfType<LookSettings>();
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->mouseSensitivity, 2.5f);
        EXPECT_FLOAT_EQ(look->touchSensitivity, 0.75f);
        EXPECT_TRUE(look->invertY);
        ASSERT_NE(look->mouseSlider.get(), nullptr);
        EXPECT_FLOAT_EQ(look->mouseSlider->value(), 2.5f);
    });
}

// The menu's switch writes the key the platforms read each frame.
static_assert(std::string_view(AdaptiveResolutionSetting::kKey) == rh::gl::kAdaptiveResolutionKey);

// Adaptive resolution turned off in the graphics settings stays off, and its check mark says so.
TEST_F(StoredAcrossRestart, AdaptiveResolutionTurnedOffStaysOff) {
    run([](rh::Engine& engine) {
        auto* setting = engine.findObjectOfType<AdaptiveResolutionSetting>(true);
        ASSERT_NE(setting, nullptr);
        EXPECT_TRUE(setting->on);
        setting->toggle();
    });
    run([](rh::Engine& engine) {
        EXPECT_EQ(engine.store().getInt(AdaptiveResolutionSetting::kKey, -1), 0);
        auto* setting = engine.findObjectOfType<AdaptiveResolutionSetting>(true);
        ASSERT_NE(setting, nullptr);
        EXPECT_FALSE(setting->on);
        ASSERT_NE(setting->check.get(), nullptr);
        EXPECT_FALSE(setting->check->activeSelf());
    });
}

// A level won once with three stars: after a restart its card still shows them and the time.
TEST_F(StoredAcrossRestart, BestResultsComeBackOnTheLevelCard) {
    run([](rh::Engine& engine) {
        engine.store().setInt("Selected_level", 1);
        engine.loadScene("Level1");
        for (int i = 0; i < 200; ++i) engine.frame(1.0 / 60.0);
        auto* level = engine.findObjectOfType<LevelModels>();
        auto* screen = engine.findObjectOfType<Gameplay_Script_Handler>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(screen, nullptr);
        screen->Ok_dailoug_pressed();
        for (int i = 0; i < 10 * 60; ++i) engine.frame(1.0 / 60.0);
        for (int k = level->total_Fish; k > 0; --k) level->fish_Killed();
        engine.frame(1.0 / 60.0);
        auto* result = engine.findObjectOfType<LevelResult>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(result->recorded);
        EXPECT_EQ(result->stars, 3);
    });
    run([](rh::Engine& engine) {
        EXPECT_EQ(engine.store().getInt("bestStars_1", -1), 3);
        EXPECT_EQ(engine.store().getInt("bestTime_1", -1), 10);
        rh::GameObject* card = engine.find("level_1", true);
        ASSERT_NE(card, nullptr);
        // The level selection, turned to level 1's card.
        engine.find("level_selection", true)->setActive(true);
        card->setActive(true);
        ASSERT_TRUE(card->activeInHierarchy());
        auto* record = card->getComponent<LevelCardRecord>();
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->starsEarned.size(), 3u);
        for (const auto& star : record->starsEarned) EXPECT_TRUE(star->activeSelf());
        const rh::GameObject* best = engine.find("levelBest_1", true);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->getComponent<rh::Text>()->text, "BEST 0:10");
    });
}

}  // namespace
