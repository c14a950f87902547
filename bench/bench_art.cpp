// The art drawn at start-up and the images saved and labelled while playing.
#include <benchmark/benchmark.h>

#include "art/sprite_set.h"

#ifdef SHUNTER_BENCH_IMAGING
#include "platform/imaging/png_writer.h"
#include "platform/imaging/text_rasteriser.h"
#endif

namespace {

// The whole set at a phone's density: what the game spends on art when it
// starts, and again between two frames when a window grows past the size it
// was painted for (216 pixels a unit is a 4K screen's height of 10 units).
void BM_DrawSpriteSet(benchmark::State& state) {
    const float density = static_cast<float>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(shunter::art::drawSpriteSet(density));
}
BENCHMARK(BM_DrawSpriteSet)->Arg(32)->Arg(64)->Arg(128)->Arg(216)->Unit(benchmark::kMillisecond);

void BM_DrawSprite(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(shunter::art::drawSprite(name, 128));
}
BENCHMARK_CAPTURE(BM_DrawSprite, wagon, "wagon_0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprite, locomotive, "locomotive_0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprite, panel, "panel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprite, ground, "ground")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawSprite, gravel, "gravel")->Unit(benchmark::kMillisecond);

#ifdef SHUNTER_BENCH_IMAGING
// A screenshot-sized frame: the yard's tiles and vehicles over a flat sky.
void BM_EncodePngScreenshot(benchmark::State& state) {
    const shunter::art::NamedImage ground = shunter::art::drawSprite("ground", 64);
    shunter::Image frame(1280, 720);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) frame.at(x, y) = ground.image.at(x % ground.image.width, y % ground.image.height);
    for (auto _ : state) benchmark::DoNotOptimize(shunter::encodePng(frame));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()) * 4);
}
BENCHMARK(BM_EncodePngScreenshot)->Unit(benchmark::kMillisecond);

void BM_RenderLabel(benchmark::State& state) {
    shunter::TextRasteriser rasteriser;
    shunter::TextStyle style;
    style.pixelSize = 48;
    for (auto _ : state) benchmark::DoNotOptimize(rasteriser.render("Путь занят!\nNão permitido!", style));
}
BENCHMARK(BM_RenderLabel)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
