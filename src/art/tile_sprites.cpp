// Background tiles. Their texture comes from a hash of lattice coordinates
// taken modulo the tile's period, so tiles repeat without seams and every
// drawing is the same.
#include <cmath>
#include <cstdint>

#include "art/sprite_drawing.h"
#include "core/mix.h"

namespace shunter::art::drawing {
namespace {

float hashUnit(int x, int y, uint32_t seed) {
    const uint32_t h = mix32(static_cast<uint32_t>(x) * 0x9E3779B1u ^ mix32(static_cast<uint32_t>(y) + seed));
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise on a lattice of `period` cells across the tile, 0 to 1.
float tiledNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto corner = [&](int i, int j) {
        return hashUnit(((x0 + i) % period + period) % period, ((y0 + j) % period + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Paints a shape at its place and at the copies one tile away, so that what
// crosses an edge comes back in at the opposite one.
void fillWrapped(Canvas& c, const Shape& shape, const Paint& paint, float opacity = 1) {
    for (float dy : {-c.height(), 0.0f, c.height()})
        for (float dx : {-c.width(), 0.0f, c.width()}) {
            const Shape moved = shape.translated({dx, dy});
            const Box b = moved.bounds();
            if (b.right < 0 || b.bottom < 0 || b.left > c.width() || b.top > c.height()) continue;
            c.fill(moved, paint, opacity);
        }
}

// A field of soft blotches over the tile: the tile's light and shade.
void mottle(Canvas& c, Colour base, float strength, int period, uint32_t seed) {
    const float w = c.width(), h = c.height();
    const Shape whole = Shape::roundedRect(0, 0, w, h, 0);
    // A "distance" that changes by one pixel per 0.35 of noise gives
    // coverage that ramps smoothly with the noise instead of a hard edge.
    const float scale = 1.0f / (0.35f * c.pixelsPerUnit());
    c.fill(whole, base);
    c.fill(Shape([=](Vec p) { return (0.5f - tiledNoise(p.x / w, p.y / h, period, seed)) * scale; }, whole.bounds(),
                 false),
           base.lighter(strength), 0.7f);
    c.fill(Shape([=](Vec p) { return (0.5f - tiledNoise(p.x / w, p.y / h, period * 2, seed + 7)) * scale; },
                 whole.bounds(), false),
           base.lighter(-strength), 0.5f);
}

}  // namespace

// 4 x 4 units of meadow with tufts of grass and the odd flower. Repeated
// over a whole screen, anything that catches the eye shows the tile's grid,
// so the tufts stay soft and the flowers few.
void groundTile(Canvas& c) {
    const Colour meadow = colourOf(ui::Meadow);
    mottle(c, meadow, 0.06f, 4, 11);
    for (int i = 0; i < 60; ++i) {
        const float x = hashUnit(i, 1, 21) * c.width(), y = hashUnit(i, 2, 21) * c.height();
        const float size = 0.04f + 0.05f * hashUnit(i, 3, 21);
        const Colour blade = meadow.lighter(hashUnit(i, 4, 21) > 0.5f ? -0.16f : 0.14f);
        for (int k = -1; k <= 1; ++k) {
            const float lean = 0.45f * static_cast<float>(k) * size;
            fillWrapped(c, Shape::line({x, y}, {x + lean, y - size * (k == 0 ? 2.2f : 1.6f)}, size * 0.35f), blade, 0.6f);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const float x = hashUnit(i, 5, 23) * c.width(), y = hashUnit(i, 6, 23) * c.height();
        const Colour petal = i % 2 ? Colour::hex(0xFFF8E8) : Colour::hex(0xF6D868);
        for (int k = 0; k < 5; ++k) {
            const float a = 1.2566f * static_cast<float>(k);
            fillWrapped(c, Shape::circle({x + 0.04f * std::cos(a), y + 0.04f * std::sin(a)}, 0.03f), petal, 0.85f);
        }
        fillWrapped(c, Shape::circle({x, y}, 0.022f), Colour::hex(0xE59A3A));
    }
}

// 2 x 2 units of packed stones.
void gravelTile(Canvas& c) {
    const Colour stone = colourOf(ui::Gravel);
    mottle(c, stone.lighter(-0.08f), 0.06f, 3, 31);
    for (int i = 0; i < 150; ++i) {
        const float x = hashUnit(i, 1, 41) * c.width(), y = hashUnit(i, 2, 41) * c.height();
        const float rx = 0.05f + 0.05f * hashUnit(i, 3, 41), ry = rx * (0.6f + 0.3f * hashUnit(i, 4, 41));
        const float tone = (hashUnit(i, 5, 41) - 0.5f) * 0.4f;
        const Colour face = stone.lighter(tone);
        const Shape pebble = Shape::ellipse({x, y}, rx, ry).rotated(hashUnit(i, 6, 41) * 3.1416f, {x, y});
        fillWrapped(c, pebble.translated({0, ry * 0.35f}), stone.lighter(-0.45f), 0.45f);
        fillWrapped(c, pebble, Paint::vertical(y - ry, y + ry, face.lighter(0.2f), face.lighter(-0.12f)));
    }
}

}  // namespace shunter::art::drawing
