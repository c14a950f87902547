// Decoding a promoted game's GIF, as the banner's player does on its worker:
// a phone-sized clip and one at the limits' largest side.
#include <benchmark/benchmark.h>

#include "platform/gif/gif_decoder.h"
#include "platform/gif/gif_maker.h"

namespace {

void decode(benchmark::State& state, int width, int height, int frames) {
    const std::string gif = shunter::testing::promotedGameGif(width, height, frames);
    for (auto _ : state) {
        shunter::GifDecodeResult r = shunter::decodeGif(gif);
        benchmark::DoNotOptimize(r.animation.frames.data());
    }
    state.counters["bytes"] = double(gif.size());
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_GifDecodePhoneClip(benchmark::State& state) { decode(state, 240, 400, 30); }
void BM_GifDecodeLargestSide(benchmark::State& state) { decode(state, 1024, 1024, 8); }

}  // namespace

BENCHMARK(BM_GifDecodePhoneClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifDecodeLargestSide)->Unit(benchmark::kMillisecond);
