// One frame's drawing, as the scene hands it to a backend: a camera and a list
// of items in world units. The scene sorts the items back to front before it
// hands them over (larger z first, then sorting order), so a backend draws them
// in list order. Textures are referred to by the ids a RenderDevice gave out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/text_align.h"

namespace shunter {

using TextureId = uint32_t;  // 0 is "no texture"

struct CameraView {
    Vec2 centre;             // world point at the middle of the viewport
    float orthoSize = 5;     // half the visible height in world units
    Color background{0.1f, 0.12f, 0.14f, 1};
    // The part of the window the world is drawn into, in pixels from the
    // bottom-left corner; outside it the backend paints letterbox bars in
    // `bars`. A zero width means the whole window.
    int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    Color bars{0, 0, 0, 1};
};

struct DrawItem {
    enum class Kind { Sprite, Text, Fill };
    Kind kind = Kind::Sprite;

    Vec2 centre;             // world units
    Vec2 size;               // world units, before rotation
    float rotationDeg = 0;   // counter-clockwise
    Color tint;
    bool flipX = false, flipY = false;

    // Sprite: a texture and the part of it to draw, in texels (whole texture when w == 0).
    TextureId texture = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;

    // Text: UTF-8, several lines split on '\n'; fontSize in world units of line height.
    // The characters belong to whoever drew the item (a label keeps its own
    // text); they stay valid for the frame the list was drawn in, so a frame
    // copies no text. Keep an item longer and its text must be kept with it.
    std::string_view text;
    float fontSize = 0.5f;
    TextAlign align = TextAlign::Centre;
};

struct DrawList {
    CameraView camera;
    std::vector<DrawItem> items;
};

}  // namespace shunter
