// The GL side of a splash picture: one new 1280 x 720 RGBA picture uploaded and drawn full
// screen by the video layer, on an offscreen context (Mesa's llvmpipe here, so this is the
// software rasteriser's cost, not a GPU's). glFinish ends each iteration so the upload and the
// draw are inside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gl/gl_test_context.h"
#include "platform/backend/gl/gl_video.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

void BM_SplashPictureUploadedAndDrawn(benchmark::State& state) {
    rh::gltest::GlTestContext context;
    if (!context.create(kWidth, kHeight)) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    rh::gl::VideoLayer layer;
    std::string error;
    if (!layer.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<uint8_t> picture(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 7);
    rh::VideoFrame frame;
    frame.active = true;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.pixels = picture.data();
    // Same serial each time measures the draw alone (no upload); a new one each time, both.
    const bool upload = state.range(0) != 0;
    for (auto _ : state) {
        if (upload) ++frame.serial;
        layer.draw(frame, kWidth, kHeight);
        glFinish();
    }
    state.counters["uploads"] = double(layer.uploads());
    layer.release();
}
BENCHMARK(BM_SplashPictureUploadedAndDrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
