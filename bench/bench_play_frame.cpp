// The play scene's and the menus' frames. The play scene with twelve docks in
// play: world 1's level 90 (twelve docks of five wagons) built by the scene
// itself with the game's sprites, at rest after its first check, with no taps.
// Counts the heap allocations a frame makes, which should be none once the
// yard has settled; the menus the same, and the time a change of screen takes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "art/sprite_set.h"
#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/engine.h"
#include "play/game_play.h"
#include "play/play_counters.h"
#include "scenes/gameplay_scene.h"

namespace {

std::atomic<long> allocations{0};

// Every replaceable form of new counts and allocates through malloc (or
// aligned_alloc), and every form of delete hands back to free. The deletes
// stay out of line: inlined, the compiler would pair the library's own new
// with our free and warn of a mismatch that is not there.
void* counted(std::size_t size, std::size_t align = 0) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}
void* countedOrThrow(std::size_t size, std::size_t align = 0) {
    if (void* p = counted(size, align)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) { return countedOrThrow(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return countedOrThrow(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a) { return countedOrThrow(size, std::size_t(a)); }
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a) { return countedOrThrow(size, std::size_t(a)); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(size, std::size_t(a));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(size, std::size_t(a));
}
[[gnu::noinline]] void operator delete(void* p) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }

namespace {

using namespace shunter;

constexpr float Frame = 1.f / 60;

// Level 90 of world 1, its first check done and the yard at rest; its
// clock has a day on it, so that a time-out does not open the failure
// dialog and measure that instead.
GamePlay* settledPlayScene(World& world, MemorySettingsStore& store, const char* language = "EN") {
    store.setString("GAME_LANG", language);
    keys::write(store, keys::World, 1);
    keys::write(store, keys::SelectedLevel1, 90);
    world.provide<SettingsStore>(&store);
    // The game's whole sprite set, painted coarsely: every renderer of the
    // scene draws, at the sizes the layout expects.
    for (const art::NamedImage& n : art::drawSpriteSet(16).sprites)
        world.sprites().add(n.name, n.image, float(n.image.width) / n.worldWidth);
    registerGamePlayScene(world);
    world.loadScene(GamePlaySceneName);
    for (int i = 0; i < 30; ++i) world.frame(Frame, {}, 1280, 720);
    auto* play = world.component<GamePlay>(world.find("GamePlay"));
    while (play && play->checkRunning()) world.frame(Frame, {}, 1280, 720);
    for (int i = 0; i < 30; ++i) world.frame(Frame, {}, 1280, 720);
    if (auto* timer = play ? world.component<TimerController>(play->TimerObject) : nullptr)
        timer->setTimerValueAndStart(24 * 3600);
    return play;
}

// Frames of the scene as it stands, with the allocations they make.
void measureFrames(benchmark::State& state, World& world) {
    long frames = 0;
    // A backend keeps one list and has the frame draw into it.
    DrawList dl;
    world.frame(Frame, {}, 1280, 720, dl);
    const long before = allocations.load();
    for (auto _ : state) {
        world.frame(Frame, {}, 1280, 720, dl);
        benchmark::DoNotOptimize(dl.items.data());
        ++frames;
    }
    state.counters["allocations/frame"] = double(allocations.load() - before) / double(frames ? frames : 1);
    state.counters["items drawn"] = double(dl.items.size());
}

void BM_PlaySceneFrameTwelveDocks(benchmark::State& state) {
    MemorySettingsStore store;
    World world(nullptr, nullptr);
    GamePlay* play = settledPlayScene(world, store);
    measureFrames(state, world);
    state.counters["docks in play"] = play ? double(play->LevelToPlay.docks) : 0;
}
BENCHMARK(BM_PlaySceneFrameTwelveDocks)->Unit(benchmark::kMicrosecond);

// The same yard under the pause menu, the dialog with the most texts, once
// it has come in: its labels are drawn every frame. In Russian, whose
// two-byte letters make the longest texts.
void BM_PlaySceneFrameDialogOpen(benchmark::State& state) {
    MemorySettingsStore store;
    World world(nullptr, nullptr);
    GamePlay* play = settledPlayScene(world, store, "RU");
    InputState back;
    back.backPressed = true;
    world.frame(Frame, back, 1280, 720);
    for (int i = 0; i < 120; ++i) world.frame(Frame, {}, 1280, 720);
    measureFrames(state, world);
    state.counters["menu open"] = play && world.alive(play->dialogObject(GamePlay::Dialog::Menu)) ? 1 : 0;
}
BENCHMARK(BM_PlaySceneFrameDialogOpen)->Unit(benchmark::kMicrosecond);

// The menus at rest: each screen built by its scene with the game's sprites,
// its entrance animations over, no taps. The Play button keeps breathing and
// the career map's pin bobbing, as they do on screen.
const char* const MenuScenes[] = {"MainMenu", "WorldSelector", "LevelSelect", "LevelSelectChallenge"};

// The game's scenes with its sprites, painted coarsely, and the easy list chosen.
struct MenuWorld {
    MemorySettingsStore store;
    World world{nullptr, nullptr};
    MenuWorld() {
        store.setInt("world_sub", 1);
        world.provide<SettingsStore>(&store);
        for (const art::NamedImage& n : art::drawSpriteSet(16).sprites)
            world.sprites().add(n.name, n.image, float(n.image.width) / n.worldWidth);
        registerGamePlayScene(world);
    }
};

void BM_MenuFrameAtRest(benchmark::State& state) {
    MenuWorld menus;
    World& world = menus.world;
    const char* scene = MenuScenes[state.range(0)];
    world.loadScene(scene);
    for (int i = 0; i < 180; ++i) world.frame(Frame, {}, 1280, 720);
    state.SetLabel(scene);
    measureFrames(state, world);
}
BENCHMARK(BM_MenuFrameAtRest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A scene change as a tap makes it: from the load's request to the first
// frame of the next scene, its loading frame included. World selector to the
// easy list (53 buttons), and the easy list to the career map (91 levels).
void BM_MenuSceneChange(benchmark::State& state) {
    MenuWorld menus;
    World& world = menus.world;
    const char* from = state.range(0) == 0 ? "WorldSelector" : "LevelSelect";
    const char* to = state.range(0) == 0 ? "LevelSelect" : "LevelSelectChallenge";
    for (auto _ : state) {
        state.PauseTiming();
        world.loadScene(from);
        while (world.isLoading() || world.sceneName() != from) world.frame(Frame, {}, 1280, 720);
        world.frame(Frame, {}, 1280, 720);
        state.ResumeTiming();
        world.loadScene(to);
        while (world.isLoading() || world.sceneName() != to) world.frame(Frame, {}, 1280, 720);
    }
    state.SetLabel(std::string(from) + " -> " + to);
}
BENCHMARK(BM_MenuSceneChange)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
