#include "app/game_setup.h"

#include "platform/standins/ad_card_feed.h"

#include <iostream>

#include "platform/backend/common/fallback_services.h"
#include "platform/core/data_folder.h"
#include "platform/device/screen_service.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "player_control/game_input_settings.h"
#include "scenes/game_scenes.h"

namespace app {

GameInstance createGame(const GameSetupOptions& options) {
    GameInstance g;
    g.engine = std::make_unique<rh::Engine>();
    rh::Engine& engine = *g.engine;
    engine.log().setEcho(options.echoLog);
    g.dataDir = options.dataDir;
    if (!g.dataDir.empty()) {
        if (!rh::ensureDataFolder(g.dataDir)) {
            std::cerr << "reefhunt: cannot use the data folder " << g.dataDir << "; progress will not be saved\n";
            g.dataDir.clear();
        } else if (!engine.log().openFile(g.dataDir + "/reefhunt.log")) {
            std::cerr << "reefhunt: cannot write " << g.dataDir << "/reefhunt.log\n";
        }
    }
    if (!g.dataDir.empty()) {
        // A second window on the same folder still opens, as players of desktop games expect;
        // it plays from the progress it finds and saves nothing, so the first keeps its own.
        g.folderLock = std::make_unique<rh::DataFolderLock>(g.dataDir);
        if (g.folderLock->state() == rh::DataFolderLock::State::busy) {
            g.savesProgress = false;
            const std::string line = alreadyRunningLine(g.dataDir);
            engine.log().write(line);
            if (!options.echoLog) std::cerr << "reefhunt: " << line << "\n";
        } else if (g.folderLock->state() == rh::DataFolderLock::State::unavailable) {
            engine.log().write("Data folder: cannot lock " + g.dataDir + "/" + rh::DataFolderLock::kFileName + " (" +
                               g.folderLock->error() + "); a second copy of the game would not be noticed");
        }
    }
    engine.setStore(openGameStore(g.dataDir, engine.log(), !g.savesProgress));
    if (options.seed) engine.random().setSeed(*options.seed);
    g.platform = options.platform;
    if (!g.platform) {
        PlatformChoice choice = options.choice;
        choice.dataFolder = g.dataDir;
        std::string error;
        g.ownedPlatform = makePlatform(choice, error);
        if (!g.ownedPlatform) {
            // A build always has the headless platform; a refused choice falls back to it.
            std::cerr << "reefhunt: no " << platformName(choice.kind) << " platform (" << error << "); running headless\n";
            choice.kind = PlatformKind::Headless;
            g.ownedPlatform = makePlatform(choice, error);
        }
        g.platform = g.ownedPlatform.get();
    }
    g.platform->install(engine);
    g.fallback = rh::FallbackServices::find(engine);
    rh::PhysicsWorld::install(engine);
    // Pointers are routed in screen pixels: the canvases are fitted to the device's screen.
    rh::EventSystem::of(engine).setScreenSource([&engine] {
        const auto* screen = engine.service<rh::ScreenService>();
        return screen ? rh::Vec2{static_cast<float>(screen->width()), static_cast<float>(screen->height())}
                      : rh::Vec2{};
    });
    g.sdk = &rh::SdkServices::install(engine, g.savesProgress ? g.dataDir : std::string());
    // The second copy says so on screen for as long as it runs: nothing it does is kept.
    rh::installAdCards(engine, *g.sdk, g.savesProgress ? std::string() : std::string(kAlreadyRunningNotice));
    std::string bindings = g.platform->assetPath("input_settings.txt");
    loadGameInputSettings(engine, bindings);
    scenes::registerGameScenes(engine);
    return g;
}

std::string alreadyRunningLine(const std::string& dataDir) {
    return "Reef Hunt is already running on " + dataDir + "; this copy saves nothing";
}

}  // namespace app
