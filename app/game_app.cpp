#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/autoplay.h"
#include "app/game_setup.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/data_folder.h"

namespace app {

int runGame(const Options& options) {
    GameSetupOptions setup;
    std::string tempDir;
    if (options.autoplay && options.dataDir.empty()) {
        // The bot plays on a fresh store; it never touches the player's own progress.
        char buf[] = "/tmp/reefhunt-autoplay-XXXXXX";
        if (mkdtemp(buf)) tempDir = buf;
        setup.dataDir = tempDir;
        setup.echoLog = false;
    } else {
        setup.dataDir = rh::resolveDataFolder(options.dataDir);
    }
    if (setup.dataDir.empty()) std::cerr << "reefhunt: no usable data folder (set --data-dir); progress will not be saved\n";
    setup.seed = options.seed;
    GameInstance game = createGame(setup);
    rh::Engine& engine = *game.engine;
    if (options.autoplay) {
        if (tempDir.empty()) engine.store().deleteAll();
        int rc = runAutoplay(engine, std::cout);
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
    engine.loadSceneNow(first);
    int frames = options.frames > 0 ? options.frames : 120;
    rh::HeadlessRunner::runFrames(engine, frames);
    return 0;
}

}  // namespace app
