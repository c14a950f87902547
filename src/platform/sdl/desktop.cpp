#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "core/settings_store.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/host/frame_memory.h"
#include "platform/host/host_services.h"
#include "platform/headless/script.h"
#include "platform/imaging/png_writer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_phone_platform.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"
#include "platform/services/file_settings_store.h"

namespace shunter {

const char* const DesktopUsage =
    "usage: shunter [options]            play in a window\n"
    "       shunter --headless [options] run without a window (see shunter --headless --help)\n"
    "  --size WxH        the window at start, in screen points (default 1280x720)\n"
    "  --fonts DIR       the folder of the DejaVu fonts (default $SHUNTER_FONTS or\n"
    "                    /usr/share/fonts/truetype/dejavu)\n"
    "  --settings FILE   the settings store (default settings.json in the player's data folder)\n"
    "  --scene NAME      the scene to start with\n"
    "keys: Escape is Back, F12 saves a screenshot into the player's data folder\n";

DesktopArgs parseDesktopArgs(const std::vector<std::string>& args) {
    DesktopArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            return out;
        }
        if (flag != "--size" && flag != "--fonts" && flag != "--settings" && flag != "--scene") {
            out.error = "unknown option '" + flag + "'";
            return out;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            out.error = flag + " needs a value";
            return out;
        }
        const std::string& value = args[++i];
        if (flag == "--fonts") out.options.fontsDir = value;
        if (flag == "--settings") out.options.settingsFile = value;
        if (flag == "--scene") out.options.scene = value;
        if (flag == "--size") {
            std::optional<ScreenSize> size = parseScreenSize(value, 64, 16384);
            if (!size) {
                out.error = "--size needs WIDTHxHEIGHT in screen points (64 to 16384), not '" + value + "'";
                return out;
            }
            out.options.width = size->width;
            out.options.height = size->height;
        }
    }
    out.ok = true;
    return out;
}

namespace {

// The longest frame the game is told about: after a stall (a window drag, a
// debugger) the game carries on instead of jumping ahead.
constexpr double MaxFrameSeconds = 0.25;
// Sprites are painted again once the window has grown this much past the size
// they were painted for, and has stayed that size for a moment (a drag that
// resizes the window does not repaint at every step).
constexpr float RepaintGrowth = 1.25f;
constexpr int RepaintSettleFrames = 20;

// One displayed frame after another; frame() is the whole body of the loop.
class DesktopLoop {
public:
    DesktopLoop(SDL_Window* window, SdlRenderDevice& device, World& world,
                std::string shotsFolder, std::function<void(World&)> repaint)
        : window_(window), device_(device), world_(world), shotsFolder_(std::move(shotsFolder)),
          repaint_(std::move(repaint)), paintedHeight_(viewPixelHeight(device.pixelWidth(), device.pixelHeight())), last_(SDL_GetPerformanceCounter()) {}

    // Between frames: keeps the sprites sharp in a window whose view has grown
    // (a phone turned from portrait to landscape, too).
    void repaintIfGrown() {
        int h = viewPixelHeight(device_.pixelWidth(), device_.pixelHeight());
        settled_ = h == lastHeight_ ? settled_ + 1 : 0;
        lastHeight_ = h;
        if (!repaint_ || settled_ < RepaintSettleFrames || float(h) < float(paintedHeight_) * RepaintGrowth) return;
        repaint_(world_);
        paintedHeight_ = h;
        shown_.forget();
        device_.forgetLastFrame();
    }

    // False once the player has closed the window.
    bool frame() {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(double(now - last_) / double(SDL_GetPerformanceFrequency()), 0.0, MaxFrameSeconds);
        last_ = now;
        elapsed_ += dt;

        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        int pixelW = device_.pixelWidth(), pixelH = device_.pixelHeight();
        input_.setSizes(windowW, windowH, pixelW, pixelH);
        input_.beginFrame(elapsed_);
        for (SDL_Event e; SDL_PollEvent(&e);) input_.handle(e);
        if (input_.quitRequested()) return false;

        try {
            world_.frame(float(dt), input_.state(), pixelW, pixelH, list_);
        } catch (const std::exception& e) {
            // Whatever a scene throws costs that frame, not the player's game:
            // said in the log (the first few times), and the next frame runs.
            if (++failedFrames_ <= MaxLoggedFailures) {
                if (DebugLog* log = world_.service<DebugLog>())
                    log->write(std::string("a frame failed: ") + e.what() +
                               (failedFrames_ == MaxLoggedFailures ? " (later failures are not logged)" : ""));
            }
        }
        if (input_.windowChanged() || input_.screenshotRequested()) {
            shown_.forget();
            device_.forgetLastFrame();
        }
        if (!shown_.sameAsLast(list_, pixelW, pixelH)) {
            device_.render(list_);
            if (input_.screenshotRequested()) saveScreenshot();
            device_.present();
        }

        if (world_.keepScreenAwake() != awake_) {
            awake_ = world_.keepScreenAwake();
            if (awake_) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        return true;
    }

private:
    void saveScreenshot() {
#if defined(__EMSCRIPTEN__)
        // The browser takes its own screenshots (F12 is its tools there); the
        // PNG encoder stays out of the page's download.
        (void)shots_;
#else
        std::optional<Image> image = device_.readPixels();
        if (!image) {
            std::cerr << "shunter: the screen cannot be read back for a screenshot\n";
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(shotsFolder_, ec);
        std::string path;
        do {
            path = (std::filesystem::path(shotsFolder_) / ("screenshot-" + std::to_string(++shots_) + ".png")).string();
        } while (std::filesystem::exists(path, ec));
        std::string problem = writePngFile(*image, path);
        std::cerr << "shunter: " << (problem.empty() ? "screenshot saved to " + path : problem) << "\n";
#endif
    }

    SDL_Window* window_;
    SdlRenderDevice& device_;
    World& world_;
    std::string shotsFolder_;
    std::function<void(World&)> repaint_;
    int paintedHeight_, lastHeight_ = 0, settled_ = 0;
    SdlInputTranslator input_;
    Uint64 last_;
    double elapsed_ = 0;
    bool awake_ = false;
    static constexpr int MaxLoggedFailures = 10;
    int failedFrames_ = 0;
    int shots_ = 0;
    DrawList list_;  // kept from frame to frame: a scene at rest allocates none
    FrameMemory shown_;
};

// The display's frame time, the pace of the loop; 60 Hz when the display
// does not say.
double displayFrameSeconds(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 480)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

// The window and its renderer, given back to SDL last of all.
class SdlWindow {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    ~SdlWindow() {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

void setWindowIcon(SDL_Window* window, const GameDescription& game) {
    if (!game.icon) return;
    Image icon = game.icon();
    SDL_Surface* surface =
        icon.empty() ? nullptr
                     : SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                          icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// The window with a renderer, or null after saying why.
std::unique_ptr<SdlWindow> openWindow(const DesktopOptions& options, const GameDescription& game) {
    // Touches become mouse events too (SDL marks those, and the translator
    // drops them); mouse clicks are not turned into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "shunter: cannot open a window: " << SDL_GetError() << "\n"
                  << "Without a display, run it under a virtual one: xvfb-run -s \"-screen 0 1280x720x24\" shunter\n"
                  << "or play it headless from a script: shunter --headless --script - --shots shots\n";
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("Shunter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) setWindowIcon(window, game);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "shunter: cannot open a window: " << SDL_GetError() << "\n";
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window, renderer);
}

std::string dataFolderOrHere() {
    std::string folder = playerDataFolderFromEnvironment();
    if (folder.empty()) folder = ".";
    ensureFolder(folder);
    return folder;
}

}  // namespace

// Declared in the order they are made; they go in the reverse one, the window last.
struct DesktopSession::Parts {
    Parts(std::unique_ptr<SdlWindow> w, const DesktopOptions& options, std::string folder)
        : window(std::move(w)),
          dataFolder(std::move(folder)),
          log((std::filesystem::path(dataFolder) / "shunter.log").string()),
          store(openSettings(options.settingsFile.empty()
                                 ? (std::filesystem::path(dataFolder) / "settings.json").string()
                                 : options.settingsFile,
                             std::cerr, &log)),
          text(openText(options.fontsDir, std::cerr)),
          device(window->renderer(), text.rasterise),
          world(&device, &audio) {}

    std::unique_ptr<SdlWindow> window;
    std::string dataFolder;
    StderrFileLog log;
    std::unique_ptr<SettingsStore> store;
    TextServices text;
    SdlRenderDevice device;
    SdlAudioOutput audio;
    SdlPhonePlatform phone;  // the system's language; addresses open in its browser
    World world;
    std::unique_ptr<DesktopLoop> loop;
    double frameSeconds = 1.0 / 60.0;
    bool wroteSettings = false;
};

DesktopSession::DesktopSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

DesktopSession::~DesktopSession() {
    if (parts_->store) flushSettings(*parts_->store);
}

std::unique_ptr<DesktopSession> DesktopSession::open(const DesktopOptions& options, const GameDescription& game) {
    // Where a slow start goes (a phone's browser pays it before the first frame).
    const Uint64 began = SDL_GetPerformanceCounter();
    auto msSince = [](Uint64 from) {
        return std::to_string((SDL_GetPerformanceCounter() - from) * 1000 / SDL_GetPerformanceFrequency());
    };
    std::unique_ptr<SdlWindow> window = openWindow(options, game);
    if (!window) return nullptr;
    const std::string windowMs = msSince(began);
    const Uint64 partsBegan = SDL_GetPerformanceCounter();
    auto parts = std::make_unique<Parts>(std::move(window), options, dataFolderOrHere());
    if (!parts->store) return nullptr;
    const std::string partsMs = msSince(partsBegan);
    World& world = parts->world;
    if (parts->text.measure) world.setTextMeasure(parts->text.measure);
    world.provide<SettingsStore>(parts->store.get());
    world.provide<DebugLog>(&parts->log);
    world.provide<PhonePlatform>(&parts->phone);
    const Uint64 installBegan = SDL_GetPerformanceCounter();
    if (game.install) game.install(world);
    const std::string installMs = msSince(installBegan);

    std::string scene = options.scene.empty() ? game.firstScene : options.scene;
    if (!world.loadScene(scene)) {
        std::cerr << "shunter: no scene named '" << scene << "'\n";
        return nullptr;
    }
    SDL_Renderer* renderer = parts->window->renderer();
    parts->loop = std::make_unique<DesktopLoop>(parts->window->window(), parts->device, world,
                                                parts->dataFolder, game.repaint);
    SDL_RendererInfo info{};
    bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    parts->log.write(std::string("drawing with SDL's ") + (info.name ? info.name : "unknown") + " renderer at " +
                     std::to_string(parts->device.pixelWidth()) + "x" + std::to_string(parts->device.pixelHeight()) +
                     " pixels" + (vsync ? ", in step with the display" : ""));
    parts->frameSeconds = displayFrameSeconds(parts->window->window());
    parts->log.write("started in " + msSince(began) + " ms: window " + windowMs + ", settings, fonts and sound " +
                     partsMs + ", the game's install " + installMs);
    return std::unique_ptr<DesktopSession>(new DesktopSession(std::move(parts)));
}

bool DesktopSession::frame() {
    bool more = parts_->loop->frame();
    parts_->wroteSettings = more && flushSettingsNow();
    return more;
}
bool DesktopSession::frameWroteSettings() const { return parts_->wroteSettings; }
void DesktopSession::repaintIfGrown() { parts_->loop->repaintIfGrown(); }
void DesktopSession::keepLastFrame(bool on) { parts_->device.keepLastFrame(on); }
double DesktopSession::frameSeconds() const { return parts_->frameSeconds; }
World& DesktopSession::world() { return parts_->world; }

bool DesktopSession::flushSettingsNow() {
    auto* file = dynamic_cast<FileSettingsStore*>(parts_->store.get());
    if (!file || !file->changed()) return false;
    return file->flushIfChanged();
}

int runDesktop(const DesktopOptions& options, const GameDescription& game) {
    std::unique_ptr<DesktopSession> session = DesktopSession::open(options, game);
    if (!session) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (Uint64 start = SDL_GetPerformanceCounter(); session->frame(); start = SDL_GetPerformanceCounter()) {
        session->repaintIfGrown();
        // Rest between frames instead of spinning the processor, also where
        // the renderer claims vsync without waiting for it (a virtual display,
        // a software GL): a real vsync has already spent the frame's time in
        // the present.
        double spent = double(SDL_GetPerformanceCounter() - start) / double(frequency);
        if (spent < session->frameSeconds()) SDL_Delay(Uint32((session->frameSeconds() - spent) * 1000));
    }
    return 0;
}

}  // namespace shunter
