// The play scene's frame with twelve docks in play: world 1's level 90 (twelve
// docks of five wagons) built by the scene itself, at rest after its first
// check, with no taps. Counts the heap allocations a frame makes, which
// should be none once the yard has settled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/settings_store.h"
#include "platform/engine/engine.h"
#include "play/game_play.h"
#include "scenes/gameplay_scene.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace shunter;

constexpr float Frame = 1.f / 60;

void BM_PlaySceneFrameTwelveDocks(benchmark::State& state) {
    MemorySettingsStore store;
    store.setInt("world", 1);
    store.setInt("selectedLevel1", 90);
    World world(nullptr, nullptr);
    world.provide<SettingsStore>(&store);
    for (int c = 0; c < 10; ++c) world.sprites().add("wagon_" + std::to_string(c), Image(196, 120), 100);
    registerGamePlayScene(world);
    world.loadScene(GamePlaySceneName);
    for (int i = 0; i < 30; ++i) world.frame(Frame, {}, 1280, 720);
    auto* play = world.component<GamePlay>(world.find("GamePlay"));
    while (play && play->checkRunning()) world.frame(Frame, {}, 1280, 720);
    for (int i = 0; i < 30; ++i) world.frame(Frame, {}, 1280, 720);

    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        DrawList dl = world.frame(Frame, {}, 1280, 720);
        benchmark::DoNotOptimize(dl.items.data());
        ++frames;
    }
    state.counters["allocations/frame"] = double(allocations.load() - before) / double(frames ? frames : 1);
    state.counters["docks in play"] = play ? double(play->LevelToPlay.docks) : 0;
}
BENCHMARK(BM_PlaySceneFrameTwelveDocks)->Unit(benchmark::kMicrosecond);

}  // namespace
