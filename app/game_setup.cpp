#include "app/game_setup.h"

#include <filesystem>
#include <iostream>

#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/core/data_folder.h"
#include "platform/device/screen_service.h"
#include "platform/ui/event_system.h"
#include "player_control/game_input_settings.h"
#include "scenes/game_scenes.h"

namespace app {

std::string findDataFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("REEFHUNT_DATA")) candidates.emplace_back(fs::path(env) / name);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            candidates.push_back(dir / "data" / name);
    }
    candidates.push_back(fs::current_path(ec) / "data" / name);
    for (const auto& c : candidates)
        if (fs::exists(c, ec)) return c.string();
    return {};
}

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
    engine.setStore(rh::SqliteStore::open(g.dataDir.empty() ? std::string() : g.dataDir + "/prefs.db", engine.log()));
    if (options.seed) engine.random().setSeed(*options.seed);
    g.platform = &rh::HeadlessPlatform::install(engine);
    if (options.platform) options.platform->install(engine);
    // Pointers are routed in screen pixels: the canvases are fitted to the device's screen.
    rh::EventSystem::of(engine).setScreenSource([&engine] {
        const auto* screen = engine.service<rh::ScreenService>();
        return screen ? rh::Vec2{static_cast<float>(screen->width()), static_cast<float>(screen->height())}
                      : rh::Vec2{};
    });
    g.sdk = &rh::SdkServices::install(engine, g.dataDir);
    std::string bindings = findDataFile("input_settings.txt");
    loadGameInputSettings(engine, bindings);
    scenes::registerGameScenes(engine);
    return g;
}

}  // namespace app
