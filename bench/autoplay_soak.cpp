// The soak: the autoplay bot plays all eight levels again and again in one process, as a player
// leaving the game running would. Prints the resident memory after each tenth run and the sizes
// of the in-memory log and trace; flat memory from run 10 to run 100 is the goal.
//   autoplay_soak [RUNS] [--unbounded]   (default 100; --unbounded keeps every log and trace
//   line, as the game did before they were bounded, for comparison)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "bench/require_game_data.h"
#include "drivers/autoplay.h"

namespace {
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
    const bool unbounded = argc > 2 && std::string(argv[2]) == "--unbounded";
    bench::requireGameData("autoplay_soak");
    app::GameSetupOptions options;
    options.echoLog = false;
    app::GameInstance game = app::createGame(options);
    rh::Engine& engine = *game.engine;
    drivers::AutoplayBot bot(engine);
    if (unbounded) {
        engine.log().memory().setLimit(SIZE_MAX / 4);
        engine.trace().memory().setLimit(SIZE_MAX / 4);
    }
    long at10 = 0;
    int failed = 0;
    for (int run = 1; run <= runs; ++run) {
        engine.store().deleteAll();
        // The consent is asked once per process (as in the soak test): later runs keep the answer.
        if (run > 1) engine.store().setInt("ConsentValue", 2);
        std::ostringstream out;
        auto levels = bot.play(1, 8, out);
        for (const auto& level : levels) failed += !level.completed;
        failed += 8 - static_cast<int>(levels.size());
        if (levels.size() != 8 || !levels.back().completed) std::fputs(out.str().c_str(), stderr);
        // Back in the menu between runs, as the soak test settles.
        for (int i = 0; i < 600 && !(engine.activeScene() && engine.activeScene()->name() == "MainMenu"); ++i)
            engine.frame(1.0 / 60.0);
        for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);
        if (run == 10) at10 = residentKb();
        if (run % 10 == 0 || run == 1)
            std::printf("run %3d: resident %ld KB, log %zu lines, trace %zu lines, live objects %zu\n", run,
                        residentKb(), engine.log().lines().size(), engine.trace().lines().size(),
                        engine.liveObjectCount());
    }
    const long end = residentKb();
    std::printf("resident after 10 runs %ld KB, after %d runs %ld KB (%+ld KB); %d levels lost\n", at10, runs, end,
                end - at10, failed);
    return failed == 0 ? 0 : 1;
}
