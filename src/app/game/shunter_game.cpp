#include "app/game/shunter_game.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adverts/game_services.h"
#include "app/game/start_jobs.h"
#include "art/sprite_set.h"
#include "audio/game_sounds.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/render_device.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"
#include "play/play_soak_check.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_generator_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/promo_banner_scene.h"
#include "ui/tap_router.h"

namespace shunter {

namespace {

// The scenes' cameras show this many world units of height.
constexpr float ViewHeightUnits = 10;
// Sprites are painted for at least this many pixels of screen height, so a
// small window that is later enlarged still looks clean.
constexpr int MinPaintedHeight = 720;

// Threads that help the start along: the browser's threaded build has two
// workers made before main (a thread beyond them would start only once the
// page's first frame has gone, and the start's wait for it would never end);
// elsewhere the start needs no help, and the tests start no threads.
#if defined(__EMSCRIPTEN_PTHREADS__)
constexpr int StartHelpers = 2;
#else
constexpr int StartHelpers = 0;
#endif

// Painted for the height the view shows, not the screen's: a tall portrait
// phone letterboxes the view to a strip, and painting for its whole height
// would cost a second and most of the memory for pixels never seen. Each
// sprite is one of `jobs` (run with the others by runStartJobs), painted into
// its own place in `painted`, which is filled once they have run.
void paintingJobs(const World& world, std::vector<art::NamedImage>& painted, std::vector<std::function<void()>>& jobs) {
    const RenderDevice* device = world.renderDevice();
    int pixels = device ? viewPixelHeight(device->pixelWidth(), device->pixelHeight()) : MinPaintedHeight;
    float density = float(std::max(pixels, MinPaintedHeight)) / ViewHeightUnits;
    std::vector<std::string> names = art::spriteNames();
    painted.assign(names.size(), {});
    for (size_t i = 0; i < names.size(); ++i)
        jobs.push_back([&painted, i, name = names[i], density] { painted[i] = art::drawSprite(name, density); });
}

// The painted sprites, uploaded by the main thread.
void addSprites(World& world, const std::vector<art::NamedImage>& painted) {
    for (const art::NamedImage& s : painted) {
        if (s.image.empty() || s.worldWidth <= 0) continue;
        // The painted image is rounded to whole pixels; keep its world size exact.
        world.sprites().add(s.name, s.image, float(s.image.width) / s.worldWidth);
    }
}

void paintSprites(World& world) {
    std::vector<std::function<void()>> jobs;
    std::vector<art::NamedImage> painted;
    paintingJobs(world, painted, jobs);
    runStartJobs(jobs, StartHelpers);
    addSprites(world, painted);
}

// The blue engine on a clear square, for the window's icon.
Image windowIcon() {
    constexpr int Side = 128;
    art::NamedImage engine = art::drawSprite("locomotive_5", Side / 2.8f);
    Image icon(Side, Side);
    if (engine.image.empty()) return icon;
    int left = (Side - engine.image.width) / 2, top = (Side - engine.image.height) / 2;
    for (int y = 0; y < engine.image.height; ++y)
        for (int x = 0; x < engine.image.width; ++x)
            if (x + left >= 0 && x + left < Side && y + top >= 0 && y + top < Side)
                icon.at(x + left, y + top) = engine.image.at(x, y);
    return icon;
}

// Every sound the scenes play, found by name through world.findClip.
void addSounds(World& world, const GameSounds& sounds) {
    for (const AudioClip* clip :
         {&sounds.music, &sounds.click, &sounds.warningDing, &sounds.trainHorn, &sounds.clockTick})
        world.addClip(*clip);
}

}  // namespace

GameDescription shunterGame(const ServiceSettings& services, const std::string& dataFolder,
                            HttpClientFactory makeClient, Calendar* calendar) {
    GameDescription game;
    game.firstScene = MainMenuSceneName;
    game.install = [installServices = gameServicesInstaller(services, dataFolder, std::move(makeClient)), calendar,
                    folder = std::make_shared<PlayerDataFolder>(PlayerDataFolder{dataFolder})](World& world) {
        installServices(world);
        if (calendar) world.provide<Calendar>(calendar);
        if (!folder->path.empty()) world.provide<PlayerDataFolder>(folder.get());
        // The music first, the longest job, on this thread; the effects and
        // the sprites beside it.
        const auto began = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration musicTime{};
        GameSounds sounds;
        std::vector<std::function<void()>> jobs;
        if (world.audio()) {
            jobs.push_back([&sounds, &musicTime] {
                const auto start = std::chrono::steady_clock::now();
                sounds.music = makeMusicLoop();
                musicTime = std::chrono::steady_clock::now() - start;
            });
            jobs.push_back([&sounds] { sounds.click = makeClickSound(); });
            jobs.push_back([&sounds] { sounds.warningDing = makeWarningDing(); });
            jobs.push_back([&sounds] { sounds.trainHorn = makeTrainHorn(); });
            jobs.push_back([&sounds] { sounds.clockTick = makeClockTick(); });
        }
        std::vector<art::NamedImage> painted;
        paintingJobs(world, painted, jobs);
        runStartJobs(jobs, StartHelpers);
        const auto made = std::chrono::steady_clock::now();
        addSprites(world, painted);
        if (world.audio()) addSounds(world, sounds);
        // Most of a start, on a slow machine: say how much.
        if (auto* log = world.service<DebugLog>()) {
            auto ms = [](auto d) { return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); };
            log->write("painted the sprites and made the sounds in " + ms(made - began) + " ms on " +
                       std::to_string(StartHelpers + 1) + " thread(s) (the music " + ms(musicTime) +
                       " ms), uploaded the sprites in " + ms(std::chrono::steady_clock::now() - made) + " ms");
        }
        world.setTapAlias(answersToButtonTag);
        registerDemoScene(world);
        registerGamePlayScene(world);
        registerPromoBannerScene(world);
        registerLevelGeneratorScene(world);
    };
    game.repaint = paintSprites;
    game.icon = windowIcon;
    game.soakCheck = makePlaySoakCheck();
    return game;
}

}  // namespace shunter
