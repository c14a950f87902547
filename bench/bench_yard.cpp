// The yard's cost per frame: the play scene's twelve docks full of five
// wagons on a rails copy, at rest (docks, walkers and locomotives polling,
// the draw list of about 300 sprites built and sorted), and one wagon's move
// from a dock to another, from the path's creation to its arrival.
#include <benchmark/benchmark.h>

#include "localization/localization_tables.h"
#include "platform/engine/engine.h"
#include "scenes/yard_layout.h"
#include "yard/dock_area.h"
#include "yard/vagon.h"

namespace {

using namespace shunter;

constexpr float Frame = 1.f / 60;

struct FullYard {
    FullYard() : world(nullptr, nullptr) {
        for (int c = 0; c < 10; ++c) world.sprites().add("wagon_" + std::to_string(c), Image(196, 120), 100);
        for (const char* name : {"track", "switch_track", "ground", "lamp_red", "lamp_green"})
            world.sprites().add(name, Image(100, 100), 100);
        texts.loadStartingTables();
        world.registerScene("Yard", [this](World& w) { yard = buildYardLayout(w, texts); });
        world.loadScene("Yard");
        frames(2);
        world.instantiate(yard.RailsPrefab);
        for (int n = 1; n <= YardLayout::DockCount; ++n) {
            dock(n).setMaxVagonsInDock(5);
            for (int slot = 0; slot < 5; ++slot) {
                ObjectHandle v = world.instantiate(yard.VagonPrefab);
                world.component<vagon>(v)->resetTypeAndColor(0, (n + slot) % 10);
                dock(n).addVagon(v);
            }
        }
        frames(2);
    }
    dockarea& dock(int n) { return *world.component<dockarea>(yard.docks[size_t(n - 1)]); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(Frame, {}, 1280, 720);
    }

    World world;
    localization::LocalizationTables texts;
    YardLayout yard;
};

void BM_YardFrameAtRest(benchmark::State& state) {
    FullYard y;
    for (auto _ : state) {
        DrawList dl = y.world.frame(Frame, {}, 1280, 720);
        benchmark::DoNotOptimize(dl.items.data());
    }
}
BENCHMARK(BM_YardFrameAtRest);

// A wagon goes from dock 3 to dock 10 and back along the centre line.
void BM_YardWagonMove(benchmark::State& state) {
    FullYard y;
    y.dock(10).removeVagon();
    int from = 3, to = 10;
    for (auto _ : state) {
        const Vec3 a = y.world.get(y.yard.docks[size_t(from - 1)])->position();
        const Vec3 b = y.world.get(y.yard.docks[size_t(to - 1)])->position();
        ObjectHandle h = y.world.createObject("Path");
        auto& path = y.world.get(h)->addComponent<Path>();
        for (Vec3 p : {Vec3{a.x, a.y + 0.6f, 0}, Vec3{0, a.y + 0.6f, 0}, Vec3{0, b.y + 0.6f, 0}, Vec3{b.x, b.y + 0.6f, 0}})
            path.addPoint(p);
        y.dock(to).addVagon(y.dock(from).removeVagon(), h);
        while (y.dock(to).status == dockarea::WagonArriving) y.frames(1);
        std::swap(from, to);
    }
}
BENCHMARK(BM_YardWagonMove)->Unit(benchmark::kMillisecond);

}  // namespace
