/*
 * Checks how a platform is picked by name and how a game built on that choice behaves. The first
 * test maps kinds to names and back, then builds a platform from a default choice. The second sets
 * up a whole game and runs a few frames without a display.
 */
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/platform_choice.h"
#include "platform/backend/common/fallback_services.h"
#include "platform/device/screen_service.h"
#include "platform/physics/physics_world.h"

namespace {

TEST(PlatformChoice, KindsGoByNameAndUnknownNamesAreRefused) {
    EXPECT_EQ(app::platformName(app::PlatformKind::Headless), "headless");
    EXPECT_EQ(app::platformNamed("headless"), app::PlatformKind::Headless);
    EXPECT_EQ(app::platformNamed("toaster"), std::nullopt);
    std::string error;
    // A choice left at its defaults gives the headless platform; error is only printed if none
    // comes back.
    auto platform = app::makePlatform({}, error);
    ASSERT_NE(platform, nullptr) << error;
    EXPECT_EQ(platform->name(), "headless");
}

TEST(PlatformChoice, TheGameRunsOnTheChosenPlatformWithPhysicsInstalledBySetUp) {
    app::GameSetupOptions options;
    options.echoLog = false;
    // Three frames of 0.1 s each end the run, so realTime must come to 0.3 s.
    options.choice.frameTime = 0.1;
    options.choice.maxFrames = 3;
    app::GameInstance game = app::createGame(options);
    ASSERT_NE(game.platform, nullptr);
    EXPECT_EQ(game.platform, game.ownedPlatform.get());
    // What tests and scenarios script is what the device services answer.
    ASSERT_NE(game.fallback, nullptr);
    game.fallback->settings().screenWidth = 800;
    EXPECT_EQ(game.engine->service<rh::ScreenService>()->width(), 800);
    EXPECT_NE(game.engine->service<rh::PhysicsWorld>(), nullptr);
    game.engine->loadSceneNow(0);
    EXPECT_EQ(game.platform->run(*game.engine), 0);
    EXPECT_EQ(game.engine->frameCount(), 3);
    EXPECT_NEAR(game.engine->realTime(), 0.3, 1e-6);
}

}  // namespace
