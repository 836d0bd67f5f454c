// Web text on the loopback interface: the blocking transfer alone, and a request through the
// desktop service until the frame loop has handed it over (thread start and hand-over included;
// frames 50 us apart, so a paced game adds up to one frame on top).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "desktop/loopback_http_server.h"
#include "platform/backend/desktop/desktop_web_text.h"
#include "platform/core/engine.h"

namespace {

const std::string kBody(1024, 'x');

void BM_FetchLoopback(benchmark::State& state) {
    rh::test::LoopbackHttpServer server({{"/privacy.txt", {"200 OK", kBody, ""}}});
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        auto result = rh::desktop::fetchWebText(server.url("/privacy.txt"), {}, stop);
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FetchLoopback)->Unit(benchmark::kMicrosecond);

void BM_RequestToDelivery(benchmark::State& state) {
    rh::test::LoopbackHttpServer server({{"/privacy.txt", {"200 OK", kBody, ""}}});
    rh::Engine engine;
    auto service = rh::desktop::DesktopWebText::install(engine);
    for (auto _ : state) {
        auto request = service->get(server.url("/privacy.txt"));
        while (!request->done) {
            engine.frame(0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (!request->ok) state.SkipWithError(request->error.c_str());
    }
}
BENCHMARK(BM_RequestToDelivery)->Unit(benchmark::kMicrosecond);

}  // namespace


BENCHMARK_MAIN();
