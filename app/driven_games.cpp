/*
 * Builds a game for a driver to control: it opens the window first if one is requested, creates
 * the game on that window's platform, and hands both back as one object that owns them.
 */
#include "app/driven_games.h"

#include "app/game_setup.h"
#include "app/game_window.h"
#include "platform/backend/common/fallback_services.h"

namespace app {

namespace {

class LaunchedGame final : public drivers::DrivenGame {
public:
    rh::Engine& engine() override { return *game.engine; }
    rh::FallbackSettings& deviceSettings() override { return game.fallback->settings(); }
    rh::SdkServices& sdk() override { return *game.sdk; }
    // Null when the request asked for no window.
    drivers::DrivenWindow* window() override { return gameWindow.get(); }

    // Declared before the game, so it outlives the engine that uses its services.
    std::unique_ptr<GameWindow> gameWindow;
    GameInstance game;
};

}  // namespace

std::unique_ptr<drivers::DrivenGame> launchDrivenGame(const drivers::DrivenGameRequest& request, std::string& error) {
    auto launched = std::make_unique<LaunchedGame>();
    if (request.window) {
        GameWindowOptions w;
        w.scripted = true;
        w.paced = false;
        w.drawEveryFrame = false;
        launched->gameWindow = GameWindow::open(w, error);
        // The reason is already in error, and no game has been created yet.
        if (!launched->gameWindow) return nullptr;
    }
    GameSetupOptions setup;
    setup.dataDir = request.dataDir;
    setup.echoLog = false;
    // The game only borrows this platform; when it stays null, createGame makes one that the game
    // owns.
    if (launched->gameWindow) setup.platform = &launched->gameWindow->platform();
    launched->game = createGame(setup);
    return launched;
}

}  // namespace app
