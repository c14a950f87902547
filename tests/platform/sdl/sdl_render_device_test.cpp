// The desktop renderer must draw what the headless one draws: the same frames
// through SDL's renderer (its software back end, into a surface, so no window
// or GPU is needed) and through the software renderer, compared pixel by pixel
// with a tolerance for the odd edge pixel that the two round differently.
#include "platform/sdl/sdl_render_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/draw_items.h"
#include "platform/headless/software_renderer.h"

namespace shunter {
namespace {

constexpr int W = 48, H = 32;

struct SdlTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SdlTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// The quadrants drawn as the first texture each device hands out.
DrawItem sprite(Vec2 centre, Vec2 size) { return testing_draw::sprite(1, centre, size); }
using testing_draw::fill;
using testing_draw::quadrants;

// Text as blocks: two pixels wide a character, as tall as the line, in its colour.
std::optional<Image> blocks(const std::string& text, int pixelSize, Color colour, TextAlign) {
    return Image(int(text.size()) * 2, pixelSize, toRgba8(colour));
}

DrawItem label(std::string_view text, Vec2 at, TextAlign align, Vec2 box, float alpha = 1) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = text;
    d.centre = at;
    d.size = box;
    d.fontSize = 4;
    d.align = align;
    d.tint = {0.9f, 0.8f, 0.2f, alpha};
    return d;
}

struct Case {
    const char* name;
    std::vector<DrawItem> items;
    int viewportW = 0;
    int tolerance = W * H / 50;  // edges of filtered or turned quads may round the other way
};

// A rough picture for failure messages: one letter a pixel by its brightest channel.
std::string sketch(const Image& img) {
    std::string out;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Rgba8 p = img.at(x, y);
            int m = std::max({p.r, p.g, p.b});
            out += m < 60 ? '.' : (p.r == m ? 'r' : p.g == m ? 'g' : 'b');
        }
        out += '\n';
    }
    return out;
}

// Pixels that differ by more than a few levels in any channel.
int differing(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        Rgba8 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(p.r - q.r) > 6 || std::abs(p.g - q.g) > 6 || std::abs(p.b - q.b) > 6) ++n;
    }
    return n;
}

TEST(SdlRenderDevice, DrawsWhatTheHeadlessRendererDraws) {
    auto turned = [](DrawItem d, float deg) { d.rotationDeg = deg; return d; };
    auto flipped = [](DrawItem d) { d.flipX = true; d.flipY = true; return d; };
    auto tinted = [](DrawItem d, Color c) { d.tint = c; return d; };
    auto cut = [](DrawItem d) { d.srcX = 1, d.srcY = 0, d.srcW = 1, d.srcH = 2; return d; };
    // Columns of the texture stretched side by side, as a bar that keeps its
    // ends draws itself: no seam may open where they meet.
    auto column = [](DrawItem d, int x) { d.srcX = x, d.srcY = 0, d.srcW = 1, d.srcH = 2; return d; };
    const std::vector<Case> cases = {
        {"fills", {fill({0, 0}, {8, 4}, {0.9f, 0.5f, 0.1f, 1}), fill({-6, 3}, {4, 4}, {0.1f, 0.3f, 0.9f, 1})}},
        {"half-transparent fill", {fill({0, 0}, {10, 10}, {1, 1, 1, 1}), fill({2, 0}, {6, 6}, {0, 0, 0, 0.5f})}},
        {"sprite", {sprite({0, 0}, {8, 8})}},
        {"flipped sprite", {flipped(sprite({-3, 1}, {8, 8}))}},
        {"turned sprite", {turned(sprite({2, -1}, {8, 8}), 90)}},
        {"tinted sprite", {tinted(sprite({0, 0}, {8, 8}), {0.5f, 1, 0.25f, 1})}},
        {"source rectangle", {cut(sprite({0, 0}, {4, 8}))}},
        {"pieces side by side", {column(sprite({-1.5f, 0}, {3, 8}), 0), column(sprite({2.5f, 0}, {5, 8}), 1),
                                 column(sprite({6, 0}, {2, 8}), 0)},
         0, 0},
        {"letterboxed", {fill({0, 0}, {100, 100}, {0.2f, 0.7f, 0.4f, 1})}, 36},
        {"labels", {label("abc", {-10, 8}, TextAlign::Left, {0, 0}), label("abcd", {0, 0}, TextAlign::Centre, {0, 0}),
                    label("ab", {12, -6}, TextAlign::Right, {6, 3}), label("faded", {0, -10}, TextAlign::Centre, {0, 0}, 0.5f)}},
    };

    for (const Case& c : cases) {
        DrawList list;
        list.camera.orthoSize = 8;  // one pixel a world unit
        list.camera.background = {0.1f, 0.12f, 0.14f, 1};
        list.camera.bars = {0.8f, 0.1f, 0.6f, 1};
        if (c.viewportW) {
            list.camera.viewportX = (W - c.viewportW) / 2;
            list.camera.viewportW = c.viewportW;
            list.camera.viewportH = H;
        }
        list.items = c.items;

        SoftwareRenderer soft(W, H, blocks);
        soft.setSampling(Sampling::Nearest);
        ASSERT_EQ(soft.createTexture(quadrants()), 1u);
        soft.render(list);
        Image expected = *soft.readPixels();

        SdlTarget target;
        ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
        SdlRenderDevice device(target.renderer, blocks);
        device.setSampling(Sampling::Nearest);
        ASSERT_EQ(device.createTexture(quadrants()), 1u);
        EXPECT_EQ(device.pixelWidth(), W);
        EXPECT_EQ(device.pixelHeight(), H);
        device.render(list);
        std::optional<Image> drawn = device.readPixels();
        ASSERT_TRUE(drawn) << c.name << ": " << SDL_GetError();
        ASSERT_EQ(drawn->width, W);

        EXPECT_LE(differing(*drawn, expected), c.tolerance)
            << c.name << "\nSDL:\n" << sketch(*drawn) << "headless:\n" << sketch(expected);
        if (std::string(c.name) == "pieces side by side") {
            // World x -3 to 7 at one pixel a unit: every pixel of the middle row is ink.
            for (int x = W / 2 - 3; x < W / 2 + 7; ++x)
                EXPECT_NE(drawn->at(x, H / 2), expected.at(0, 0)) << "a seam at column " << x << "\n" << sketch(*drawn);
        }
    }
}

// A window that keeps its pixels (a browser canvas that preserves its drawing
// buffer) is drawn again only where the frame changed, and must then show
// what a whole draw of the frame shows. A pixel that nothing covers, stained
// between the frames, tells whether the rest was left alone.
TEST(SdlRenderDevice, AKeptWindowDrawnWhereTheFrameChangedShowsTheWholeFrame) {
    struct Case {
        const char* name;
        std::vector<DrawItem> first, second;
    };
    const DrawItem left = sprite({-14, 0}, {6, 6}), right = sprite({12, 2}, {6, 6});
    auto moved = [](DrawItem d, Vec2 by) { d.centre = d.centre + by; return d; };
    auto turned = [](DrawItem d, float deg) { d.rotationDeg = deg; return d; };
    const std::vector<Case> cases = {
        {"a sprite moved", {left, right}, {left, moved(right, {-3, 1})}},
        {"a sprite turned", {left, right}, {left, turned(right, 30)}},
        {"a sprite went", {left, right}, {right}},
        {"a sprite came under another", {left, right}, {left, fill({10, 0}, {6, 6}, {0.9f, 0.5f, 0.1f, 1}), right}},
        {"a label changed", {left, label("ab", {8, -8}, TextAlign::Left, {0, 0})},
         {left, label("abcd", {8, -8}, TextAlign::Left, {0, 0})}},
    };
    const Rgba8 stain{1, 2, 3, 255};
    for (const Case& c : cases) {
        auto frame = [](const std::vector<DrawItem>& items) {
            DrawList list;
            list.camera.orthoSize = 16;  // one pixel a world unit
            list.camera.background = {0.1f, 0.12f, 0.14f, 1};
            list.items = items;
            return list;
        };
        SdlTarget kept, whole;
        ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
        ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
        SdlRenderDevice pieces(kept.renderer, blocks), once(whole.renderer, blocks);
        pieces.keepLastFrame(true);
        for (SdlRenderDevice* device : {&pieces, &once}) {
            device->setSampling(Sampling::Nearest);
            ASSERT_EQ(device->createTexture(quadrants()), 1u);
        }
        pieces.render(frame(c.first));
        SDL_RenderPresent(kept.renderer);
        // Top-left corner: no item comes near it in either frame.
        static_cast<Rgba8*>(kept.surface->pixels)[0] = stain;
        pieces.render(frame(c.second));
        once.render(frame(c.second));
        Image drawn = *pieces.readPixels(), expected = *once.readPixels();
        EXPECT_EQ(drawn.at(0, 0).r, stain.r) << c.name << ": the unchanged corner was drawn again";
        drawn.at(0, 0) = expected.at(0, 0);
        EXPECT_EQ(differing(drawn, expected), 0) << c.name << "\nin pieces:\n" << sketch(drawn) << "whole:\n" << sketch(expected);
    }
}

}  // namespace
}  // namespace shunter
