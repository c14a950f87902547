// The engine's per-frame cost on a scene the size of the play scene and more:
// objects with a sprite, a collider and a component that moves them, drawn
// and sorted every frame; and the touch ray cast among them.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

namespace {

using namespace shunter;

struct Drifter : Component {
    float speed = 1;
    void update() override { object().translate({speed * world().deltaTime(), 0, 0}); }
};

void buildYard(World& world, int objects) {
    SpriteId wagon = world.sprites().add("wagon", Image(64, 32, {200, 40, 40, 255}), 32);
    for (int i = 0; i < objects; ++i) {
        ObjectHandle h = world.createObject("wagon" + std::to_string(i));
        GameObject& o = *world.get(h);
        o.setPosition({float(i % 20) - 10, float(i / 20 % 12) - 6, float(i % 7)});
        o.addComponent<SpriteRenderer>().sprite = wagon;
        o.addComponent<BoxCollider>().size = {2, 1};
        o.addComponent<Drifter>().speed = float(i % 3);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    World world(nullptr, nullptr);
    buildYard(world, int(state.range(0)));
    InputState input;
    world.frame(1.f / 60, input, 1280, 720);
    for (auto _ : state) {
        DrawList dl = world.frame(1.f / 60, input, 1280, 720);
        benchmark::DoNotOptimize(dl.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000);

// The same frame as a backend runs it when it keeps one draw list from frame
// to frame: the difference to the above is what a fresh list costs.
void BM_EngineFrameIntoAKeptList(benchmark::State& state) {
    World world(nullptr, nullptr);
    buildYard(world, int(state.range(0)));
    InputState input;
    DrawList dl;
    world.frame(1.f / 60, input, 1280, 720, dl);
    for (auto _ : state) {
        world.frame(1.f / 60, input, 1280, 720, dl);
        benchmark::DoNotOptimize(dl.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrameIntoAKeptList)->Arg(100)->Arg(1000);

void BM_EngineRaycast(benchmark::State& state) {
    World world(nullptr, nullptr);
    buildYard(world, int(state.range(0)));
    world.frame(1.f / 60, {}, 1280, 720);
    float x = 0;
    for (auto _ : state) {
        x = x > 9 ? -9 : x + 0.37f;
        benchmark::DoNotOptimize(world.raycast({x, 0.5f}));
    }
}
BENCHMARK(BM_EngineRaycast)->Arg(100)->Arg(1000);

}  // namespace
