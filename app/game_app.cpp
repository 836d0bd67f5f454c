#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/game_setup.h"
#include "app/game_window.h"
#include "drivers/autoplay.h"
#include "drivers/campaign.h"
#include "drivers/person_player.h"
#include "platform/core/data_folder.h"

namespace app {

namespace {

// The window when there is a display and nobody asked for headless. A display that cannot give
// a window is said once on standard error, and the game runs headless as it would without one.
std::unique_ptr<GameWindow> chooseWindow(const Options& options) {
    if (options.headless || !GameWindow::displayPresent()) return nullptr;
    GameWindowOptions w;
    w.scripted = options.autoplay;
    // The test player's keys and mouse come through the window's own events; it plays offline.
    if (options.person) w.liveServices = false;
    w.testClock = options.testClock;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    std::string error;
    auto window = GameWindow::open(w, error);
    if (!window) std::cerr << "reefhunt: no window (" << error << "); running headless\n";
    return window;
}

}  // namespace

int runGame(const Options& options) {
    // Declared before the game so that it closes after the engine has let go of its services.
    std::unique_ptr<GameWindow> window = chooseWindow(options);

    GameSetupOptions setup;
    std::string tempDir;
    if (options.person && !window) {
        std::cerr << "reefhunt: --person plays in a window, and there is none\n";
        return 2;
    }
    const bool freshStore = options.autoplay || options.person;
    if (freshStore && options.dataDir.empty()) {
        // The bot and the test player play on a fresh store; they never touch the player's own
        // progress.
        char buf[] = "/tmp/reefhunt-autoplay-XXXXXX";
        if (mkdtemp(buf)) tempDir = buf;
        setup.dataDir = tempDir;
        setup.echoLog = false;
    } else {
        setup.dataDir = rh::resolveDataFolder(options.dataDir);
    }
    if (setup.dataDir.empty()) std::cerr << "reefhunt: no usable data folder (set --data-dir); progress will not be saved\n";
    setup.seed = options.seed;
    if (options.campaign) setup.echoLog = false;
    if (window) setup.platform = &window->platform();
    GameInstance game = createGame(setup);
    rh::Engine& engine = *game.engine;
    if (options.campaign) {
        int rc = drivers::runCampaign(engine, std::cout);
        engine.quit();
        return rc;
    }
    if (options.person) {
        if (tempDir.empty()) engine.store().deleteAll();
        engine.loadSceneNow(0);
        int rc = drivers::runPerson(engine, *window, options.seed.value_or(1), std::cout);
        game.engine.reset();
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
        return rc;
    }
    if (options.autoplay) {
        if (tempDir.empty()) engine.store().deleteAll();
        drivers::AutoplayBot::FrameStep step;
        if (window) step = [&](rh::Engine& e, double dt) { return window->step(e, dt); };
        int rc = drivers::runAutoplay(engine, std::cout, step);
        engine.quit();
        game.engine.reset();
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
        return rc;
    }

    int first = 0;
    if (!options.scene.empty()) {
        first = engine.sceneIndex(options.scene);
        if (first < 0) {
            std::cerr << "reefhunt: no scene named \"" << options.scene << "\"\n";
            return 2;
        }
    }
    if (window) {
        // A player in front of the window closes the advertisement cards themselves, after a
        // countdown long enough to read as one.
        game.sdk->settings().autoClose = false;
        game.sdk->settings().showSeconds = 5;
    }
    engine.loadSceneNow(first);
    if (window) {
        rh::Platform::FrameCallback afterFrame;
        if (options.frames > 0)
            afterFrame = [&](rh::Engine& e) { return e.frameCount() < options.frames; };
        int rc = window->platform().run(engine, afterFrame);
        game.engine.reset();
        return rc;
    }
    // Headless: a fixed number of frames unless the game quits first.
    const int64_t frames = options.frames > 0 ? options.frames : 120;
    return game.platform->run(engine, [frames](rh::Engine& e) { return e.frameCount() < frames; });
}

}  // namespace app
