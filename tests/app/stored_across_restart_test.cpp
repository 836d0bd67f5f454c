// What the player sets and earns is in the store of the data folder, so it is still there when
// the game is started again: two games in turn on one folder, as a player quitting and coming
// back.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/game_setup.h"
#include "player_control/look_settings.h"
#include "platform/ui/slider.h"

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

}  // namespace
