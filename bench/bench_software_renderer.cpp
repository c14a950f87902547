// The headless renderer's cost of one screenshot: the game's first scene (the
// yard: full-screen tiles, track, vehicles with soft edges, lamps, labels)
// drawn at 1280x720 and 1920x1080 with bilinear and nearest sampling. Each
// `shot` of the runner pays this once.
#include <benchmark/benchmark.h>

#include "app/game/shunter_game.h"
#include "platform/engine/world.h"
#include "platform/host/host_services.h"
#include "platform/headless/software_renderer.h"

#include <sstream>

namespace {

using namespace shunter;

void BM_SoftwareRendererGameFrame(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(0)) * 9 / 16;
    std::ostringstream quiet;
    TextServices text = openText({}, quiet);
    SoftwareRenderer renderer(w, h, text.rasterise);
    renderer.setSampling(state.range(1) ? Sampling::Bilinear : Sampling::Nearest);
    World world(&renderer, nullptr);
    if (text.measure) world.setTextMeasure(text.measure);
    GameDescription game = shunterGame();
    game.install(world);
    world.loadScene(game.firstScene);
    DrawList frame;
    for (int i = 0; i < 4; ++i) frame = world.frame(1.f / 60, {}, w, h);
    state.counters["items"] = double(frame.items.size());
    for (auto _ : state) {
        renderer.render(frame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h);  // pixels
}
BENCHMARK(BM_SoftwareRendererGameFrame)
    ->ArgsProduct({{1280, 1920}, {0, 1}})
    ->ArgNames({"width", "bilinear"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
