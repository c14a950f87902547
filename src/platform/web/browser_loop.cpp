#include "platform/web/browser_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "core/settings_store.h"
#include "platform/engine/world.h"

// The page's half, in page_services.js.
EM_JS(void, shunterPersistFiles, (), { Module.shunterPersistFiles(); });
EM_JS(void, shunterKeepAwake, (int on), { Module.shunterKeepAwake(!!on); });
EM_JS(void, shunterGameStarted, (), { Module.shunterGameStarted(); });
EM_JS(void, shunterFirstFrame, (), { Module.shunterFirstFrame(); });
// The canvas keeps its drawing from one frame to the next, so that a frame
// draws only what changed; asked for before SDL makes the context, and read
// back from the context it made.
EM_JS(void, shunterAskToKeepDrawing, (), {
    if (typeof EGL !== 'undefined') EGL.contextAttributes.preserveDrawingBuffer = true;
});
EM_JS(int, shunterDrawingKept, (), {
    return typeof GLctx !== 'undefined' && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});

namespace shunter {

namespace {

struct BrowserGame;
// The page's game, for the page's calls below.
BrowserGame* playing = nullptr;

struct BrowserGame {
    GameDescription game;  // the installer's services live as long as it does
    std::unique_ptr<DesktopSession> session;
    bool awake = false;
    bool shown = false;
};

void playFrame(void* arg) {
    auto* browser = static_cast<BrowserGame*>(arg);
    if (!browser->session->frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!browser->shown) {
        browser->shown = true;
        shunterFirstFrame();  // the page takes its loading bar away
    }
    browser->session->repaintIfGrown();
    // A reload must find what was written: the database copy follows each write.
    if (browser->session->frameWroteSettings()) shunterPersistFiles();
    bool awake = browser->session->world().keepScreenAwake();
    if (awake != browser->awake) {
        browser->awake = awake;
        shunterKeepAwake(awake);
    }
}

}  // namespace

int runInBrowser(DesktopOptions options, const GameDescription& game) {
    // The canvas is laid out by the page (the whole viewport); the window takes its size.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        options.width = int(cssWidth);
        options.height = int(cssHeight);
    }
    // Kept for the life of the page: the loop below never returns to here.
    auto* browser = new BrowserGame{game, nullptr, false, false};
    shunterAskToKeepDrawing();
    browser->session = DesktopSession::open(options, browser->game);
    if (!browser->session) {
        delete browser;
        return 1;
    }
    browser->session->keepLastFrame(shunterDrawingKept() != 0);
    playing = browser;
    shunterGameStarted();
    emscripten_set_main_loop_arg(playFrame, browser, 0, 1);
    return 0;
}

World* browserWorld() { return playing ? &playing->session->world() : nullptr; }

}  // namespace shunter

// The page's back navigation (the phone's back button, the browser's Back):
// the game's Back key, as Escape is on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void shunter_back() {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// For the page's tests, which see only the canvas: where a tap on the first
// active object of that name or tag lands, in the canvas's pixels from its
// top-left corner, or {-1, -1} when there is none (or the game has not started).
extern "C" EMSCRIPTEN_KEEPALIVE const float* shunter_locate(const char* nameOrTag) {
    static float at[2];
    at[0] = at[1] = -1;
    shunter::World* running = shunter::browserWorld();
    if (!running || !nameOrTag) return at;
    shunter::World& world = *running;
    const shunter::GameObject* object = world.get(world.findTappable(nameOrTag));
    if (!object) return at;
    shunter::Vec2 target = shunter::World::tapTarget(*object);
    shunter::Vec2 pixel = world.camera().worldToScreen({target.x, target.y, 0});
    at[0] = pixel.x;
    at[1] = float(world.camera().screenHeight()) - pixel.y;
    return at;
}

// For the page's tests: an integer of the game's settings store.
extern "C" EMSCRIPTEN_KEEPALIVE int shunter_setting(const char* key, int defaultValue) {
    shunter::World* world = shunter::browserWorld();
    if (!world || !key) return defaultValue;
    const auto* store = world->service<shunter::SettingsStore>();
    return store ? store->getInt(key, defaultValue) : defaultValue;
}
