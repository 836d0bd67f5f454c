// Time per picture of a splash clip: decoded and converted to RGBA as the desktop shows it, and
// decoded alone (what a late picture costs, and the share a shader-side YUV conversion could
// save). Each iteration is one picture; at the clip's end it is opened again outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend/video/video_decoder.h"

namespace {

void decodePictures(benchmark::State& state, bool convert) {
    const std::string path = std::string(RH_VIDEOS_DIR) + "/Zorvan.mp4";
    rh::video::VideoDecoder decoder;
    std::string error;
    if (!decoder.open(path, error)) {
        state.SkipWithError((path + ": " + error).c_str());
        return;
    }
    for (auto _ : state) {
        rh::video::VideoDecoder::Result r = decoder.next(error, convert);
        if (r != rh::video::VideoDecoder::Result::Frame) {
            state.PauseTiming();
            decoder.open(path, error);
            state.ResumeTiming();
            r = decoder.next(error, convert);
        }
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(decoder.pixels());
    }
    state.counters["width"] = decoder.width();
    state.counters["height"] = decoder.height();
}

void BM_SplashPictureDecodedToRgba(benchmark::State& state) { decodePictures(state, true); }
void BM_SplashPictureDecodedOnly(benchmark::State& state) { decodePictures(state, false); }
BENCHMARK(BM_SplashPictureDecodedToRgba)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SplashPictureDecodedOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
