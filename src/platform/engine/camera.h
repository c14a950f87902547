// The main camera: orthographic, looking down the z axis at the world's x/y
// plane. Its size is half the visible height in world units; the visible width
// follows the aspect ratio of the part of the window it draws into.
//
// Letterbox: the game is laid out for aspect ratios (width / height) from
// minAspect (4:3) to maxAspect (21:9). In that range the camera fills the
// window. A narrower window, portrait ones included, gets bars above and
// below and a viewport of minAspect across the full width; a wider one gets
// bars left and right and a viewport of maxAspect across the full height. So
// the world's visible height is always 2 * orthoSize, and the visible width is
// between 2 * orthoSize * minAspect and 2 * orthoSize * maxAspect.
//
// Screen positions are pixels with the origin at the bottom-left corner of the
// window and y up, as InputState reports them.
#pragma once

#include <functional>

#include "platform/draw_list.h"
#include "platform/engine/bounds.h"
#include "platform/math_types.h"

namespace shunter {

struct Viewport {
    float x = 0, y = 0, w = 1, h = 1;  // pixels, bottom-left origin
};

// Pixels along the viewport's edges that a framed rectangle keeps clear of:
// a HUD drawn at its own size whatever the camera shows.
struct ViewInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
};
// The insets for a viewport (its size may have changed since they were given).
using InsetsFor = std::function<ViewInsets(const Viewport&)>;

class Camera {
public:
    Vec3 position{0, 0, -10};  // x, y: the world point at the viewport's centre
    float orthoSize = 5;       // half the visible height, world units; 0, negative or not a number count as 5
    Color background{0.1f, 0.12f, 0.14f, 1};
    Color bars{0, 0, 0, 1};
    // The aspect range filled (a scene may widen it; loading a scene puts
    // these defaults back).
    float minAspect = 4.f / 3.f;
    float maxAspect = 21.f / 9.f;
    // The nearest depth in front of the camera's position that it shows. The
    // draw list does not cut by depth; scenes use it to put objects just in
    // front of everything else (position.z + nearClipPlane + a margin).
    float nearClipPlane = 0.3f;

    // The window's size in pixels; the world calls this every frame, before
    // any component runs, so a window being resized is followed frame by frame.
    void setScreenSize(int widthPx, int heightPx);

    // Keeps a world rectangle in view: from now on, and again whenever the
    // window changes shape, the camera centres on `centre` and takes the
    // smallest size that shows `halfSize` on each side at the viewport's
    // aspect. Loading a scene forgets it (the new scene frames its own).
    void keepInView(Vec2 centre, Vec2 halfSize);
    // The same inside the insets `insets` gives for the viewport: the
    // rectangle fills what they leave, centred there.
    void keepInView(Vec2 centre, Vec2 halfSize, InsetsFor insets);
    void stopKeepingInView() { framing_ = false; }
    bool keepsInView() const { return framing_; }

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    Viewport viewport() const;
    float aspect() const;  // of the viewport
    float size() const { return orthoSize > 0 && orthoSize < 1e30f ? orthoSize : 5.f; }
    float visibleHeight() const { return 2 * size(); }
    float visibleWidth() const { return visibleHeight() * aspect(); }
    // Pixels a unit of a screen laid out for `designedHalf` on each side of
    // its middle takes: the largest such layout the viewport shows whole.
    // It depends on the window alone, not on what the camera frames, so a
    // part drawn at this size keeps its pixels while the camera zooms.
    float layoutPixels(Vec2 designedHalf) const { return layoutPixels(viewport(), designedHalf); }
    static float layoutPixels(const Viewport& viewport, Vec2 designedHalf);
    // Pixels a world unit takes now.
    float worldPixels() const { return viewport().h / visibleHeight(); }
    // The world rectangle the viewport shows (z spans everything).
    Bounds visibleArea() const;

    // Pixels (bottom-left origin) to a world point at z = 0; points in the
    // letterbox bars map beyond the visible area.
    Vec3 screenToWorld(Vec2 pixel) const;
    Vec2 worldToScreen(Vec3 world) const;
    bool sees(const Bounds& b) const { return visibleArea().overlaps2D(b); }

    CameraView view() const;

private:
    void frameKept();

    int screenW_ = 1280, screenH_ = 720;
    bool framing_ = false;
    Vec2 keptCentre_, keptHalf_;
    InsetsFor keptInsets_;
};

// The pixel height of the view a camera of the default aspect range shows on a
// screen of this size: the whole height, or the letterboxed strip of a tall
// one. Sprites painted for more would never be seen at that size.
int viewPixelHeight(int widthPx, int heightPx);

}  // namespace shunter
