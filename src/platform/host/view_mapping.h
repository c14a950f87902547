// How a frame's camera maps world units onto the window's pixels, as both
// renderers draw it and as the headless runner aims its taps. Pixels count from
// the bottom-left corner of the window with y up (the input convention); the
// renderers turn that into rows from the top themselves.
#pragma once

#include <cmath>

#include "platform/draw_list.h"
#include "platform/math_types.h"

namespace shunter {

struct ViewMapping {
    // The viewport in window pixels from the bottom-left corner.
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 centre;               // world point at the middle of the viewport
    float pixelsPerUnit = 0;   // 0 when the camera shows nothing

    static ViewMapping of(const CameraView& camera, int windowW, int windowH) {
        ViewMapping m;
        if (camera.viewportW > 0 && camera.viewportH > 0) {
            m.x = float(camera.viewportX);
            m.y = float(camera.viewportY);
            m.w = float(camera.viewportW);
            m.h = float(camera.viewportH);
        } else {
            m.w = float(windowW);
            m.h = float(windowH);
        }
        m.centre = camera.centre;
        m.pixelsPerUnit = camera.orthoSize > 0 ? m.h / (2 * camera.orthoSize) : 0;
        return m;
    }

    Vec2 worldToPixel(Vec2 world) const {
        return {x + w / 2 + (world.x - centre.x) * pixelsPerUnit, y + h / 2 + (world.y - centre.y) * pixelsPerUnit};
    }
    Vec2 pixelToWorld(Vec2 pixel) const {
        if (pixelsPerUnit <= 0) return centre;
        return {centre.x + (pixel.x - x - w / 2) / pixelsPerUnit, centre.y + (pixel.y - y - h / 2) / pixelsPerUnit};
    }
};

// Whether an item can be drawn at all: a scene that divides by zero somewhere
// must not take the renderer down with it, so items with numbers that are not
// finite, or absurdly far away, are skipped.
inline bool drawable(const DrawItem& item) {
    constexpr float Far = 1e6f;
    for (float v : {item.centre.x, item.centre.y, item.size.x, item.size.y, item.rotationDeg, item.fontSize})
        if (!std::isfinite(v) || std::fabs(v) > Far) return false;
    return true;
}

// Where a label's rendered image of imageW x imageH pixels goes, in world
// units. The item's centre is the anchor: the middle of the text for Centre;
// for Left and Right, the left or right edge of the item's box (the anchor
// itself when the box has no width). Unturned text lands on whole pixels so
// the glyphs stay sharp.
struct TextQuad {
    Vec2 centre;
    Vec2 size;
};

inline TextQuad placeText(const ViewMapping& view, const DrawItem& item, int imageW, int imageH) {
    Vec2 size{imageW / view.pixelsPerUnit, imageH / view.pixelsPerUnit};
    float shift = 0;
    if (item.align == TextAlign::Left) shift = size.x / 2 - std::fabs(item.size.x) / 2;
    if (item.align == TextAlign::Right) shift = std::fabs(item.size.x) / 2 - size.x / 2;
    float rad = item.rotationDeg * DegToRad;
    Vec2 centre = item.centre + Vec2{std::cos(rad), std::sin(rad)} * shift;
    if (item.rotationDeg == 0) {
        Vec2 corner = view.worldToPixel(centre) - Vec2{float(imageW), float(imageH)} / 2;
        Vec2 snapped{std::round(corner.x), std::round(corner.y)};
        centre = centre + (snapped - corner) / view.pixelsPerUnit;
    }
    return {centre, size};
}

}  // namespace shunter
