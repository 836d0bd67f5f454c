// The advertisement cards over the main menu: one frame (beside the same frame without them) (the cards read their feed and update
// their elements, a rewarded video's progress and countdown moving every frame) and the
// interface extraction with the card, a toast and two banners on top, at 1920 x 1080; with heap
// allocations per frame and per extraction, which must stay 0 once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "allocation_count.h"
#include "bench_game.h"
#include "platform/core/engine.h"
#include "platform/render/render_snapshot.h"
#include "platform/standins/ad_cards.h"
#include "platform/ui/ui_snapshot.h"

namespace {

// A rewarded video running for ten seconds, a toast and both kinds of banner.
class RunningVideo : public rh::AdCardFeed {
public:
    explicit RunningVideo(rh::Engine& engine) : engine_(engine) {}
    void read(rh::AdCardView& view) override {
        // It starts over before it ends, so the countdown and the bar move every frame.
        const double t = std::fmod(engine_.realTime(), 9.0);
        view.card = rh::AdCardView::Card::RewardedVideo;
        view.placement = 4;
        view.secondsLeft = 10 - t;
        view.progress = static_cast<float>(t / 10);
        view.closable = true;
        view.toast = &toast_;
        view.banners[0] = {{800, 0, 960, 150}, true, false};
        view.banners[1] = {{1300, 300, 600, 480}, true, true};
        view.bannerCount = 2;
    }
    void closeCard() override {}
    void answerExitDialog(bool) override {}
private:
    rh::Engine& engine_;
    std::string toast_ = "No Video is Availble, Please Try Later.";
};

struct Menu {
    rh::Engine engine;
    rh::RenderSnapshot snapshot;
    std::shared_ptr<RunningVideo> feed = std::make_shared<RunningVideo>(engine);

    explicit Menu(bool cards = true) {
        bench::setUpGame(engine);
        if (cards) rh::AdCards::install(engine, feed);
        engine.loadSceneNow(1);
        bench::advance(engine, 6);
        snapshot.screenWidth = 1920;
        snapshot.screenHeight = 1080;
    }
    void extract() {
        snapshot.ui.clear();
        snapshot.textPool.clear();
        rh::extractInterface(engine, snapshot);
    }
};

template <class Step>
double measure(benchmark::State& state, Step step) {
    long allocations = 0, n = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load(std::memory_order_relaxed);
        step();
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        ++n;
    }
    return n ? static_cast<double>(allocations) / static_cast<double>(n) : 0;
}

void BM_AdCardsFrameOverMenu(benchmark::State& state) {
    Menu menu;
    for (int i = 0; i < 20; ++i) menu.engine.frame(1.0 / 60.0);
    const double allocs = measure(state, [&] { menu.engine.frame(1.0 / 60.0); });
    state.counters["allocs"] = bench::allocationsAreCounted() ? allocs : -1.0;
}
BENCHMARK(BM_AdCardsFrameOverMenu);

// The same menu frame without the cards, for the difference they make.
void BM_MenuFrameWithoutAdCards(benchmark::State& state) {
    Menu menu(false);
    for (int i = 0; i < 20; ++i) menu.engine.frame(1.0 / 60.0);
    const double allocs = measure(state, [&] { menu.engine.frame(1.0 / 60.0); });
    state.counters["allocs"] = bench::allocationsAreCounted() ? allocs : -1.0;
}
BENCHMARK(BM_MenuFrameWithoutAdCards);

void BM_InterfaceMenuUnderAdCard(benchmark::State& state) {
    Menu menu;
    for (int i = 0; i < 20; ++i) menu.extract();
    const double allocs = measure(state, [&] {
        menu.extract();
        benchmark::DoNotOptimize(menu.snapshot.ui.data());
    });
    state.counters["allocs"] = bench::allocationsAreCounted() ? allocs : -1.0;
    state.counters["ui_items"] = static_cast<double>(menu.snapshot.ui.size());
}
BENCHMARK(BM_InterfaceMenuUnderAdCard);

}  // namespace
