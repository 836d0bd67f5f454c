// Two copies of the game on one data folder: the second window still opens, says once that the
// game is already running, plays from the progress it finds, and saves nothing over the first's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/game_setup.h"
#include "platform/ui/text.h"

namespace {

namespace fs = std::filesystem;

class SecondCopyTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rh-copies-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        options.dataDir = dir;
        options.echoLog = false;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string dir;
    app::GameSetupOptions options;
};

TEST_F(SecondCopyTest, TheSecondCopySaysSoOnceAndSavesNothing) {
    const std::string line = "Reef Hunt is already running on " + dir + "; this copy saves nothing";
    EXPECT_EQ(app::alreadyRunningLine(dir), line);

    testing::internal::CaptureStderr();
    std::optional<app::GameInstance> first = app::createGame(options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(first->savesProgress);
    first->engine->store().setInt("unlockLevel", 4);
    first->engine->store().commit();
    {
        testing::internal::CaptureStderr();
        app::GameInstance second = app::createGame(options);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "reefhunt: " + line + "\n");
        EXPECT_FALSE(second.savesProgress);
        EXPECT_EQ(second.engine->log().count(line), 1);
        EXPECT_EQ(second.sdk->dataDir(), "");
        // It plays from the first copy's progress; what it does stays in memory.
        rh::KeyValueStore& store = second.engine->store();
        EXPECT_EQ(store.getInt("unlockLevel"), 4);
        store.setInt("unlockLevel", 8);
        store.commit();
        EXPECT_EQ(store.getInt("unlockLevel"), 8);
        second.engine->loadSceneNow(0);
        for (int i = 0; i < 3; ++i) second.engine->frame(1.0 / 60);
        // The player is told on screen too, for as long as the copy runs.
        rh::GameObject* toast = second.engine->findPath("//AdToastText");
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->activeInHierarchy());
        EXPECT_EQ(toast->getComponent<rh::Text>()->getText(), app::kAlreadyRunningNotice);
    }
    EXPECT_EQ(first->engine->log().count(line), 0);
    // Saved by the engine's closing commit, which comes before the lock is let go.
    first->engine->store().setInt("coins", 3);
    first.reset();

    // With the first gone the folder is free again, and holds only the first copy's progress.
    app::GameInstance third = app::createGame(options);
    EXPECT_TRUE(third.savesProgress);
    EXPECT_EQ(third.engine->store().getInt("unlockLevel"), 4);
    EXPECT_EQ(third.engine->store().getInt("coins"), 3);
    std::ifstream in(dir + "/reefhunt.log");
    const std::string logFile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logFile.find(line + "\n"), std::string::npos);
}

}  // namespace
