/*
 * Works out which part of the window the camera draws into and converts between its pixels and
 * world units. viewport() is computed afresh from the screen size and aspect limits, and the
 * conversions, the framing and view() all build on it. While a rectangle is kept in view, each
 * setScreenSize call overwrites position and orthoSize through frameKept.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <utility>

namespace shunter {

void Camera::setScreenSize(int widthPx, int heightPx) {
    // At least one pixel each way, so that viewport() never divides by zero.
    screenW_ = std::max(1, widthPx);
    screenH_ = std::max(1, heightPx);
    if (framing_) frameKept();
}

void Camera::keepInView(Vec2 centre, Vec2 halfSize) { keepInView(centre, halfSize, InsetsFor{}); }

void Camera::keepInView(Vec2 centre, Vec2 halfSize, InsetsFor insets) {
    framing_ = true;
    keptCentre_ = centre;
    keptHalf_ = {std::max(0.f, halfSize.x), std::max(0.f, halfSize.y)};
    keptInsets_ = std::move(insets);
    frameKept();
}

// Example: a viewport of 1000 by 500, a half size of 4 by 2 and a left inset of 200 leave 800 by
// 500 pixels. Across needs 8 / 800 = 0.01 units a pixel and up 4 / 500 = 0.008; the larger shows
// both. The centre moves 1 unit left and orthoSize becomes 2.5.
void Camera::frameKept() {
    const Viewport v = viewport();
    ViewInsets in = keptInsets_ ? keptInsets_(v) : ViewInsets{};
    const auto band = [](float f) { return f > 0 && f < 1e6f ? f : 0.f; };
    in = {band(in.top), band(in.bottom), band(in.left), band(in.right)};
    // Insets that would leave the rectangle less than a tenth of the view
    // are given up (a window too small for them).
    if (v.h - in.top - in.bottom < v.h * 0.1f) in.top = in.bottom = 0;
    if (v.w - in.left - in.right < v.w * 0.1f) in.left = in.right = 0;
    const float freeW = v.w - in.left - in.right, freeH = v.h - in.top - in.bottom;
    const float perPixel = std::max(2 * keptHalf_.x / freeW, 2 * keptHalf_.y / freeH);
    // A rectangle of no size gives no scale, so the camera centres on it at the default size.
    if (!(perPixel > 0)) {
        position = {keptCentre_.x, keptCentre_.y, position.z};
        orthoSize = 5.f;
        return;
    }
    // The rectangle's middle stands half the insets' difference off the
    // viewport's, away from the larger one.
    position = {keptCentre_.x - (in.left - in.right) / 2 * perPixel,
                keptCentre_.y - (in.bottom - in.top) / 2 * perPixel, position.z};
    orthoSize = perPixel * v.h / 2;
}

// A side of zero sets no limit, and 1e30 stands for that; with no limit from either, the
// viewport's height counts as 10 units.
float Camera::layoutPixels(const Viewport& v, Vec2 designedHalf) {
    const float across = designedHalf.x > 0 ? v.w / (2 * designedHalf.x) : 1e30f;
    const float up = designedHalf.y > 0 ? v.h / (2 * designedHalf.y) : 1e30f;
    const float p = std::min(across, up);
    return p > 0 && p < 1e30f ? p : v.h / 10;
}

// A window of 800 by 800 has aspect 1, below 4:3, so the view is 800 by 600 with bars of 100 below
// and above.
Viewport Camera::viewport() const {
    float w = float(screenW_), h = float(screenH_);
    float lo = minAspect > 0 ? minAspect : 4.f / 3.f;
    float hi = maxAspect >= lo ? maxAspect : lo;
    float a = w / h;
    if (a < lo) {
        float vh = w / lo;
        return {0, (h - vh) * 0.5f, w, vh};
    }
    if (a > hi) {
        float vw = h * hi;
        return {(w - vw) * 0.5f, 0, vw, h};
    }
    return {0, 0, w, h};
}

int viewPixelHeight(int widthPx, int heightPx) {
    Camera camera;
    camera.setScreenSize(widthPx, heightPx);
    return int(camera.viewport().h + 0.5f);
}

float Camera::aspect() const {
    Viewport v = viewport();
    return v.w / v.h;
}

Bounds Camera::visibleArea() const { return {{position.x, position.y, 0}, {visibleWidth(), visibleHeight(), 1e30f}}; }

Vec3 Camera::screenToWorld(Vec2 pixel) const {
    Viewport v = viewport();
    float u = (pixel.x - v.x) / v.w - 0.5f;
    float t = (pixel.y - v.y) / v.h - 0.5f;
    return {position.x + u * visibleWidth(), position.y + t * visibleHeight(), 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Viewport v = viewport();
    float u = (world.x - position.x) / visibleWidth() + 0.5f;
    float t = (world.y - position.y) / visibleHeight() + 0.5f;
    return {v.x + u * v.w, v.y + t * v.h};
}

CameraView Camera::view() const {
    Viewport v = viewport();
    CameraView c;
    c.centre = position.xy();
    c.orthoSize = size();
    c.background = background;
    c.bars = bars;
    c.viewportX = int(v.x + 0.5f);
    c.viewportY = int(v.y + 0.5f);
    c.viewportW = int(v.w + 0.5f);
    c.viewportH = int(v.h + 0.5f);
    return c;
}

}  // namespace shunter
