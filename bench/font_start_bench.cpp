// The interface font at start-up, part of the time to the first frame: loading the two faces
// and taking the atlas the build stored (what the game does), beside loading them and baking the
// glyphs a first screen lays out (letters, digits and marks in both faces, as the game did
// before the atlas was stored), and baking the whole atlas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/text_layout.h"

namespace {

const std::string& regularFont() {
    static const std::string path = rh::FontAtlas::findSystemFont(false);
    return path;
}
const std::string& boldFont() {
    static const std::string path = rh::FontAtlas::findSystemFont(true);
    return path;
}

void layOutFirstScreen(const rh::FontAtlas& atlas) {
    rh::UiDraw item;
    item.kind = rh::UiDraw::Kind::Text;
    item.rect = {0, 0, 4000, 100};
    item.fontSize = 30;
    std::vector<rh::GlyphQuad> quads;
    for (bool bold : {false, true}) {
        item.bold = bold;
        atlas.layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:!?%/()-+'", item, quads);
    }
}

void BM_FontStartFromStoredAtlas(benchmark::State& state) {
    for (auto _ : state) {
        rh::FontAtlas atlas;
        if (!atlas.load(regularFont(), boldFont()) || !atlas.adoptStored(rh::storedInterfaceAtlas())) {
            state.SkipWithError("no fonts, or the build stored no atlas for them");
            return;
        }
        layOutFirstScreen(atlas);
        benchmark::DoNotOptimize(atlas.atlasPixels().data());
    }
    state.SetLabel("load + stored atlas + first screen's layout");
}
BENCHMARK(BM_FontStartFromStoredAtlas)->Unit(benchmark::kMillisecond);

void BM_FontStartBakingFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        rh::FontAtlas atlas;
        if (!atlas.load(regularFont(), boldFont())) {
            state.SkipWithError("no fonts");
            return;
        }
        layOutFirstScreen(atlas);
        benchmark::DoNotOptimize(atlas.atlasPixels().data());
    }
    state.SetLabel("load + baking the first screen's glyphs");
}
BENCHMARK(BM_FontStartBakingFirstScreen)->Unit(benchmark::kMillisecond);

void BM_FontBakeWholeAtlas(benchmark::State& state) {
    for (auto _ : state) {
        rh::FontAtlas atlas;
        if (!atlas.load(regularFont(), boldFont())) {
            state.SkipWithError("no fonts");
            return;
        }
        atlas.bakeAll();
        benchmark::DoNotOptimize(atlas.atlasPixels().data());
    }
    state.SetLabel("what the build tool does");
}
BENCHMARK(BM_FontBakeWholeAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
