#include "app/driven_games.h"

#include "app/game_setup.h"
#include "app/game_window.h"
#include "platform/backend/common/fallback_services.h"

namespace app {

namespace {

// The scripted device is the fallback services' settings, which every platform's missing
// services answer from.
class FallbackDevice final : public drivers::ScriptedDevice {
public:
    explicit FallbackDevice(const GameInstance& game) : game_(game) {}
    void setScreen(int width, int height) override {
        settings().screenWidth = width;
        settings().screenHeight = height;
    }
    void setDpi(float dpi) override { settings().dpi = dpi; }
    void setNetworkReachable(bool reachable) override { settings().networkReachable = reachable; }
    void setWebReply(const std::string& url, const std::string& text) override { settings().webReplies[url] = text; }
    void failWebRequests(const std::string& url) override { settings().webFailures.insert(url); }

private:
    rh::FallbackSettings& settings() { return game_.fallback->settings(); }
    const GameInstance& game_;
};

class LaunchedGame final : public drivers::DrivenGame {
public:
    rh::Engine& engine() override { return *game.engine; }
    drivers::ScriptedDevice& device() override { return fallbackDevice; }
    rh::SdkServices& sdk() override { return *game.sdk; }
    drivers::DrivenWindow* window() override { return gameWindow.get(); }

    // Declared before the game, so it outlives the engine that uses its services.
    std::unique_ptr<GameWindow> gameWindow;
    GameInstance game;
    FallbackDevice fallbackDevice{game};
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
        if (!launched->gameWindow) return nullptr;
    }
    GameSetupOptions setup;
    setup.dataDir = request.dataDir;
    setup.echoLog = false;
    if (launched->gameWindow) setup.platform = &launched->gameWindow->platform();
    launched->game = createGame(setup);
    return launched;
}

}  // namespace app
