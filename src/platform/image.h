// An image in memory: straight-alpha RGBA, 8 bits a channel, rows top to bottom.
// The art painter draws the game's sprites into these, the text rasteriser
// renders labels into them, the backends turn them into textures, and the
// headless renderer draws a whole frame into one for screenshots.
#pragma once

#include <cstdint>
#include <vector>

namespace shunter {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8 p, Rgba8 q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  // width * height, row-major, top row first

    Image() = default;
    Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba8& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Rgba8 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace shunter
