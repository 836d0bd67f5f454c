// Frame-time figures in a real window (under Xvfb with Mesa's llvmpipe in CI and on this machine),
// timed the way the peer comparison times its programs: 120 warm-up frames, then 600 measured
// ones, a frame's time being the gap between two frame starts, vertical sync off, and every
// frame advancing the game by exactly 1/60 s.
//
//   window_figures render n=N [warmup=W frames=F t0_ms=UNIX_MS shot=FILE.png]
//       the peer's render scene (seabed, 40 rocks, N fish, the gun, a HUD of 10 labels and 12
//       buttons) drawn by our GL renderer into the desktop window
//   window_figures level [level=8 quality=Q overlay=1 warmup=W frames=F t0_ms=UNIX_MS shot=FILE.png]
//       the whole game in play in that level: engine, kit, interface, render world and renderer
//       (with the F3 debug overlay open over it when overlay=1)
//   window_figures menu [quality=Q warmup=W frames=F shot=FILE.png]
//       the main menu, the game's busiest interface screen without a 3D view behind it
//
// With census=1 any of them, instead of timing, counts the fragments of the frame after the
// warm-up draw call by draw call (the renderer's fragment probe) and prints them in screens:
// `census … world_screens=… interface_screens=…`, a line per kind of draw, and the draws that
// shade the most.
//
// Prints `workload=… n=… ours_median_ms=… ours_p99_ms=…` and an info line with the mean, the
// draw calls of the last frame, the time from t0_ms (or from main) to the first frame on screen,
// the peak resident memory and the heap allocations a frame over the second half of the frames.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench/allocation_count.h"
#include "bench/require_game_data.h"
#include "level_play/gameplay_script_handler.h"
#include "platform/backend/desktop/desktop_platform.h"
#include "bench/gl_bench_scene.h"
#include "platform/backend/gl/gl_renderer.h"
#include "platform/device/quality_service.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Args {
    std::string mode;
    int n = 100, level = 8, warmup = 120, frames = 600;
    int quality = -1;  // the settings dialog's preset; -1 keeps the game's default
    bool overlay = false;  // the F3 debug overlay open over the level
    bool census = false;   // count the fragments of one frame instead of timing
    long long t0ms = 0;
    std::string shot;
};

Args parse(int argc, char** argv) {
    Args a;
    if (argc > 1) a.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        auto val = [&](const char* key) -> const char* {
            size_t k = std::strlen(key);
            return s.compare(0, k, key) == 0 ? s.c_str() + k : nullptr;
        };
        if (auto v = val("n=")) a.n = std::atoi(v);
        else if (auto v = val("level=")) a.level = std::atoi(v);
        else if (auto v = val("warmup=")) a.warmup = std::atoi(v);
        else if (auto v = val("frames=")) a.frames = std::atoi(v);
        else if (auto v = val("t0_ms=")) a.t0ms = std::atoll(v);
        else if (auto v = val("shot=")) a.shot = v;
        else if (auto v = val("quality=")) a.quality = std::atoi(v);
        else if (auto v = val("overlay=")) a.overlay = std::atoi(v) != 0;
        else if (auto v = val("census=")) a.census = std::atoi(v) != 0;
    }
    return a;
}

long long unixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double nearestRank(const std::vector<double>& sorted, double p) {
    return sorted[static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1];
}

long peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The kind of a draw from its probe label: the world's passes and the interface.
std::string drawKind(const std::string& label) {
    if (label.rfind("water background", 0) == 0) return "water background";
    return label.substr(0, label.find(' '));
}

// The fragments of the frame just drawn, per draw call and per kind, in screens of the framebuffer.
int printCensus(const char* workload, rh::gl::Renderer& renderer, const rh::RenderSnapshot& snapshot,
                const rh::RenderAssets& assets, int fbWidth, int fbHeight) {
    std::vector<rh::gl::DrawFragments> draws;
    if (!renderer.countFragments(snapshot, assets, draws)) {
        std::fprintf(stderr, "window_figures: the fragment probe cannot run here\n");
        return 1;
    }
    const double screen = double(fbWidth) * double(fbHeight);
    struct Kind {
        std::string name;
        uint64_t passed = 0, rasterised = 0, blocks = 0;
        int calls = 0;
    };
    std::vector<Kind> kinds;
    uint64_t world = 0, worldRaster = 0, worldBlocks = 0, ui = 0, uiBlocks = 0;
    for (const auto& d : draws) {
        const std::string k = drawKind(d.label);
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& x) { return x.name == k; });
        if (it == kinds.end()) it = kinds.insert(kinds.end(), Kind{k});
        it->passed += d.passed, it->rasterised += d.rasterised, it->blocks += d.blocks, it->calls++;
        if (k == "interface") ui += d.passed, uiBlocks += d.blocks;
        else world += d.passed, worldRaster += d.rasterised, worldBlocks += d.blocks;
    }
    const rh::gl::RendererOptions& o = renderer.options();
    std::printf("census workload=%s screen=%dx%d render_scale=%.2f msaa=%d draws=%zu world_screens=%.3f "
                "world_rasterised_screens=%.3f world_block_screens=%.3f interface_screens=%.3f interface_block_screens=%.3f\n",
                workload, fbWidth, fbHeight, double(o.renderScale), o.msaaSamples, draws.size(), double(world) / screen,
                double(worldRaster) / screen, double(worldBlocks) / screen, double(ui) / screen, double(uiBlocks) / screen);
    for (const Kind& k : kinds)
        std::printf("  kind %-18s calls=%-4d passed=%.3f rasterised=%.3f blocks=%.3f\n", k.name.c_str(), k.calls,
                    double(k.passed) / screen, double(k.rasterised) / screen, double(k.blocks) / screen);
    std::vector<const rh::gl::DrawFragments*> order;
    for (const auto& d : draws) order.push_back(&d);
    std::sort(order.begin(), order.end(), [](auto* x, auto* y) { return x->passed > y->passed; });
    for (size_t i = 0; i < order.size() && i < 30; ++i)
        std::printf("  draw passed=%.3f rasterised=%.3f blocks=%.3f %s\n", double(order[i]->passed) / screen,
                    double(order[i]->rasterised) / screen, double(order[i]->blocks) / screen, order[i]->label.c_str());
    return 0;
}

// Runs warm-up and measured frames of `frame` (which draws and shows one frame) and prints; with
// census=1 counts the fragments of the frame after the warm-up (`census` runs the probe) instead.
template <class Frame, class Census>
int measure(const Args& a, const char* workload, int n, long long startMs, rh::gl::Renderer& renderer, Frame frame, Census census) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(a.frames));
    long long firstFrameMs = -1;
    long allocationsBefore = 0;
    Clock::time_point last;
    for (int i = 0;; ++i) {
        Clock::time_point now = Clock::now();
        if (i == 1) firstFrameMs = unixMs() - startMs;
        // Allocations are counted over the second half of the measured frames: in the first a
        // screen may still be coming up (the menu's loading display), growing its buffers once.
        if (i == a.warmup + 1 + a.frames / 2) allocationsBefore = bench::allocations.load();
        if (i > a.warmup) {
            times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            if (static_cast<int>(times.size()) == a.frames) break;
        }
        last = now;
        if (!frame(i)) {
            std::fprintf(stderr, "window_figures: the window closed\n");
            return 1;
        }
        if (i == a.warmup && !a.shot.empty()) renderer.savePng(a.shot);
        if (i == a.warmup && a.census) return census();
    }
    // Heap allocations through operator new in the whole process: ours, and the C++ parts of
    // the GL driver (Mesa compiles a draw's state variant the first time it meets one, which in
    // a level happens now and then as fish, spears and bubbles come into view).
    const long allocated = bench::allocations.load() - allocationsBefore;
    const double allocationsPerFrame =
        bench::allocationsAreCounted() ? double(allocated) / double(a.frames - a.frames / 2) : -1;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : times) total += t;
    auto stats = renderer.stats();
    std::printf("workload=%s n=%d ours_median_ms=%.3f ours_p99_ms=%.3f\n", workload, n, nearestRank(sorted, 0.5),
                nearestRank(sorted, 0.99));
    std::printf("workload=%s_info n=%d ours_mean_ms=%.3f draw_calls=%d triangles=%d first_frame_ms=%lld peak_rss_mb=%ld "
                "allocs_per_frame=%.2f\n",
                workload, n, total / static_cast<double>(times.size()), stats.drawCalls, stats.triangles, firstFrameMs,
                peakRssMb(), allocationsPerFrame);
    return 0;
}

rh::DesktopOptions windowOptions() {
    rh::DesktopOptions d;
    d.width = 1280;
    d.height = 720;
    d.swapInterval = 0;
    d.liveInput = false;
    return d;
}

int renderScene(const Args& a, long long startMs) {
    std::string error;
    auto desktop = rh::DesktopPlatform::open(windowOptions(), error);
    if (!desktop) {
        std::fprintf(stderr, "window_figures: %s\n", error.c_str());
        return 1;
    }
    auto& window = desktop->window();
    auto& renderer = desktop->renderer();
    rh::RenderAssets assets;
    rh::gl::BenchScene scene(a.n);
    scene.build(assets);
    rh::RenderSnapshot snapshot;
    double simTime = 0;
    return measure(
        a, "render_scene", a.n, startMs, renderer,
        [&](int i) {
            window.pollEvents();
            simTime += 1.0 / 60.0;
            int w = window.framebufferWidth(), h = window.framebufferHeight();
            renderer.setFramebufferSize(w, h);
            scene.frame(simTime, i, w, h, snapshot);
            renderer.render(snapshot, assets);
            window.swapBuffers();
            return !window.closeRequested();
        },
        [&] {
            return printCensus("render_scene", renderer, snapshot, assets, window.framebufferWidth(), window.framebufferHeight());
        });
}

// The whole game in a window, consent answered, at the asked quality; `progress` sets more store
// keys before the first commit. Null with the reason printed when no window opens.
struct BenchGame {
    std::unique_ptr<rh::DesktopPlatform> desktop;
    app::GameInstance game;
    rh::Engine& engine() { return *game.engine; }
    ~BenchGame() {
        if (game.engine) game.engine->quit();
        game.engine.reset();
    }
};

std::unique_ptr<BenchGame> openBenchGame(const Args& a, const std::function<void(rh::KeyValueStore&)>& progress) {
    std::string error;
    auto bench = std::make_unique<BenchGame>();
    bench->desktop = rh::DesktopPlatform::open(windowOptions(), error);
    if (!bench->desktop) {
        std::fprintf(stderr, "window_figures: %s\n", error.c_str());
        return nullptr;
    }
    app::GameSetupOptions setup;
    setup.echoLog = false;
    setup.platform = bench->desktop.get();
    bench->game = app::createGame(setup);
    rh::KeyValueStore& store = bench->engine().store();
    store.setInt("ConsentValue", 2);
    if (progress) progress(store);
    store.commit();
    if (a.quality >= 0)
        if (auto* q = bench->engine().service<rh::QualityService>()) q->setQualityLevel(a.quality, true);
    return bench;
}

int gameCensus(const char* workload, BenchGame& bench) {
    rh::RenderWorld& world = rh::RenderWorld::of(bench.engine());
    auto& window = bench.desktop->window();
    return printCensus(workload, bench.desktop->renderer(), world.lastSnapshot(), world.assets(), window.framebufferWidth(),
                       window.framebufferHeight());
}

int mainMenu(const Args& a, long long startMs) {
    auto bench = openBenchGame(a, {});
    if (!bench) return 1;
    rh::Engine& engine = bench->engine();
    engine.loadSceneNow(engine.sceneIndex("MainMenu"));
    return measure(
        a, "main_menu", 0, startMs, bench->desktop->renderer(), [&](int) { return bench->desktop->step(engine, 1.0 / 60.0); },
        [&] { return gameCensus("main_menu", *bench); });
}

int busiestLevel(const Args& a, long long startMs) {
    auto bench = openBenchGame(a, [&](rh::KeyValueStore& store) {
        store.setInt("unlockLevel", 8);
        store.setInt("Selected_level", a.level);
    });
    if (!bench) return 1;
    rh::Engine& engine = bench->engine();
    engine.loadSceneNow(engine.sceneIndex("Level1"));
    if (a.overlay) bench->desktop->toggleDebugOverlay(engine);
    constexpr double kFrame = 1.0 / 60.0;
    // Behind the loading overlay, then the objective confirmed: the fish swim and the HUD is up.
    int started = 0;
    return measure(a, "busiest_level", a.level, startMs, bench->desktop->renderer(), [&](int i) {
        if (i == 5 && !started++)
            if (auto* g = Gameplay_Script_Handler::gsh.get()) g->Ok_dailoug_pressed();
        return bench->desktop->step(engine, kFrame);
    }, [&] { return gameCensus("busiest_level", *bench); });
}

}  // namespace

int main(int argc, char** argv) {
    long long mainMs = unixMs();
    Args a = parse(argc, argv);
    long long startMs = a.t0ms > 0 ? a.t0ms : mainMs;
    if (a.mode == "render") return renderScene(a, startMs);
    if (a.mode == "level") {
        bench::requireGameData("window_figures");
        return busiestLevel(a, startMs);
    }
    if (a.mode == "menu") {
        bench::requireGameData("window_figures");
        return mainMenu(a, startMs);
    }
    std::fprintf(stderr, "usage: window_figures render n=N | menu | level [level=8] [warmup=W frames=F t0_ms=MS shot=F.png]\n");
    return 2;
}
