// Small builders of draw items and a test texture, shared by the renderers' tests.
#pragma once

#include "platform/draw_list.h"
#include "platform/image.h"

namespace shunter::testing_draw {

inline DrawItem fill(Vec2 centre, Vec2 size, Color tint) {
    DrawItem d;
    d.kind = DrawItem::Kind::Fill;
    d.centre = centre;
    d.size = size;
    d.tint = tint;
    return d;
}

inline DrawItem sprite(TextureId t, Vec2 centre, Vec2 size) {
    DrawItem d;
    d.kind = DrawItem::Kind::Sprite;
    d.texture = t;
    d.centre = centre;
    d.size = size;
    return d;
}

// A 2 x 2 texture of four clearly different colours: red, green on the top
// row; blue, white below.
inline Image quadrants() {
    Image img(2, 2);
    img.at(0, 0) = {255, 0, 0, 255};
    img.at(1, 0) = {0, 255, 0, 255};
    img.at(0, 1) = {0, 0, 255, 255};
    img.at(1, 1) = {255, 255, 255, 255};
    return img;
}

}  // namespace shunter::testing_draw
