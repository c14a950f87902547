// A world that draws: the software renderer with the DejaVu fonts, the
// game's sprites painted at the density of a 720-pixel-high window, a
// settings store in memory and the surviving "Localization" object in the
// language asked for. For the tests of the play scene's templates and the
// screens around it, which look at what a player would see and tap.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

#include "art/sprite_set.h"
#include "core/settings_store.h"
#include "platform/engine/engine.h"
#include "platform/host/host_services.h"
#include "platform/headless/software_renderer.h"
#include "platform/imaging/png_writer.h"
#include "platform/services/debug_log.h"
#include "ui/localization.h"

namespace shunter::testing {

inline constexpr float FrameTime = 1.f / 60;

// Where pictures go for a person to look at; none unless $SHUNTER_SHOTS is set.
inline const char* shotsFolder() { return std::getenv("SHUNTER_SHOTS"); }

// The sprites are painted once per test program, as sharp as a 720-pixel
// window wants when pictures are taken and coarser otherwise: the set takes
// a moment, and world sizes hardly depend on the density.
inline const art::SpriteSet& paintedSprites() {
    static const art::SpriteSet set = art::drawSpriteSet(shotsFolder() ? 40 : 16);
    return set;
}

inline const TextServices& fonts() {
    static const TextServices text = openText("", std::cerr);
    return text;
}

class DrawingWorld {
public:
    static constexpr int Width = 1280, Height = 720;

    explicit DrawingWorld(const std::string& language = "EN", int width = Width, int height = Height)
        : renderer(width, height, fonts().rasterise), world(&renderer, nullptr), width_(width), height_(height) {
        if (fonts().measure) world.setTextMeasure(fonts().measure);
        store.setString("GAME_LANG", language);
        world.provide<SettingsStore>(&store);
        world.provide<DebugLog>(&log);
        for (const art::NamedImage& s : paintedSprites().sprites)
            if (!s.image.empty() && s.worldWidth > 0)
                world.sprites().add(s.name, s.image, float(s.image.width) / s.worldWidth);
        world.camera().setScreenSize(width, height);
        localization = &localizationObject(world);
    }

    const localization::LocalizationTables& texts() { return localization->tables(); }

    void frame(const InputState& input = {}) { last_ = world.frame(FrameTime, input, width_, height_); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A tap of a finger at a world point, in the frame that follows.
    void tapAt(Vec3 at) {
        InputState input;
        TouchPoint touch;
        touch.position = world.camera().worldToScreen(at);
        input.touches.push_back(touch);
        frame(input);
    }
    // The same finger lifted again, in the frame that follows: with tapAt a
    // whole tap, as the swipe detector of the screens wants it.
    void liftAt(Vec3 at) {
        InputState input;
        input.touches.push_back({0, TouchPhase::Ended, world.camera().worldToScreen(at), {}, FrameTime});
        frame(input);
    }

    // The last frame's picture, written as NAME.png into $SHUNTER_SHOTS when
    // that is set (and not drawn otherwise).
    void picture(const std::string& name) {
        const char* dir = shotsFolder();
        if (!dir) return;
        renderer.render(last_);
        if (std::optional<Image> image = renderer.readPixels())
            writePngFile(*image, std::string(dir) + "/" + name + ".png");
    }

    MemorySettingsStore store;
    MemoryLog log;
    SoftwareRenderer renderer;
    World world;
    Localization* localization = nullptr;

private:
    int width_, height_;
    DrawList last_;
};

}  // namespace shunter::testing
