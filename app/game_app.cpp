#include "app/game_app.h"

#include <iostream>

#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "scenes/game_scenes.h"

namespace app {

int runGame(const Options& options) {
    rh::Engine engine;
    engine.log().setEcho(true);
    std::string dataDir = rh::resolveDataFolder(options.dataDir);
    if (dataDir.empty() || !rh::ensureDirectory(dataDir)) {
        std::cerr << "reefhunt: no usable data folder (set --data-dir); progress will not be saved\n";
        dataDir.clear();
    } else if (!engine.log().openFile(dataDir + "/reefhunt.log")) {
        std::cerr << "reefhunt: cannot write " << dataDir << "/reefhunt.log\n";
    }
    engine.setStore(rh::SqliteStore::open(dataDir.empty() ? std::string() : dataDir + "/prefs.db", engine.log()));
    if (options.seed) engine.random().setSeed(*options.seed);
    rh::HeadlessPlatform::install(engine);
    scenes::registerGameScenes(engine);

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
