// Keeps an object where it was laid out relative to the edges of the view.
// A screen is laid out for a view of `designedHalf` on each side of the
// origin; when the camera shows another area (the window was resized, or the
// scene frames another part of the world), an anchored object moves with the
// edge each of its axes follows, on the frame the view changes, so that the
// HUD stays along the window's edges and a dialog in its middle. Its size on
// screen is that of a layout of `designedHalf` fitted to the window
// (Camera::layoutPixels), whatever the camera frames: a camera zooming in on
// the yard draws the HUD no larger and no nearer the middle. Sets the world
// position and, for an object without an anchored ancestor (whose scale it
// takes), the scale; z is kept, and so is an axis that follows nothing (its
// parent may move it). Main thread only.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class ScreenAnchor : public Component {
public:
    // Per axis: stay; follow the left (bottom) edge; the middle; the right (top) edge.
    enum class Edge { None, Low, Centre, High };
    Edge x = Edge::None, y = Edge::None;
    Vec2 designedHalf{16, 9};
    // A part that must stay large enough to touch: when `measure` world units
    // of it (its smallest button) would show under `smallestPixels` on
    // screen, it grows about the edges it follows until they show that many.
    // A neighbour that stays beside a grown part gives the same numbers and
    // `grows` false: its place moves as the part's would, its size stays.
    float smallestPixels = 0, measure = 0;
    bool grows = true;
    // Along x, at an edge: the growth stops before the part's inner end
    // (`innerEnd`, as laid out), with `besideInner` units of neighbours that
    // keep their size before it, comes nearer the view's middle than
    // `clearOfMiddle` (0: no such bound), where the middle's own parts stand.
    float innerEnd = 0, besideInner = 0, clearOfMiddle = 0;
    // Where that bound would stop the growth more than a fifth short of a
    // finger's width, a
    // part with `strip` set leaves for a strip instead, grown in full: its
    // children, laid out in a row from the edge, stand in a column down the
    // edge (Strip::Column), or in the same row `stripBelow` units lower
    // (Strip::Row): in a landscape view as `landscapeStrip` says, in a portrait
    // one always in the row. A neighbour with the same numbers stays as laid out.
    enum class Strip { None, Column, Row };
    bool strip = false;
    float stripBelow = 0;
    Strip landscapeStrip = Strip::Column;
    // Half the part's size as laid out, in layout units: growing to a
    // finger's width stops where the part would leave the view's middle
    // `FitShare` (a dialog in a portrait window grows to its width, no
    // further). Zero: no such bound.
    Vec2 fitsWithin{0, 0};
    static constexpr float FitShare = 0.9f;

    void awake() override;
    void update() override;
    // Moves the object for the view the camera shows now (once it is awake:
    // its place then is the one laid out).
    void place();
    // How much larger than laid out the part is drawn now (1: as laid out).
    float growth() const { return growth_; }
    // World units a unit of the layout takes now (1 while the camera shows
    // the designed view, less while it zooms in).
    float worldPerLayoutUnit() const { return perUnit_; }
    Strip stripped() const { return strip_; }

private:
    Vec3 laidOut_;  // the world position it was given for the designed view
    Vec3 laidOutScale_{1, 1, 1};
    float growth_ = 1, perUnit_ = 1;
    Bounds seen_;
    Vec2 seenPixels_;
    bool awake_ = false, placed_ = false, scaled_ = true;
    Strip strip_ = Strip::None;
    std::vector<std::pair<ObjectHandle, Vec3>> laidOutChildren_;
    void arrangeChildren();
};

// How large a part with these numbers is drawn in a viewport, and whether it
// leaves for a strip (`atSide`: it follows the left or right edge).
struct FingerFit {
    float growth = 1;
    ScreenAnchor::Strip strip = ScreenAnchor::Strip::None;
};
struct TouchRoom {
    Vec2 designedHalf{16, 9};
    float smallestPixels = 0, measure = 0, innerEnd = 0, besideInner = 0, clearOfMiddle = 0;
    bool strip = false;
    ScreenAnchor::Strip landscapeStrip = ScreenAnchor::Strip::Column;
    Vec2 fitsWithin{0, 0};
};
FingerFit fitToFinger(const Viewport& viewport, const TouchRoom& room, bool atSide);

// Adds an anchor following those edges to `object`, laid out for a view of
// `designedHalf` on each side of the origin; a live object moves at once.
ScreenAnchor& anchorToScreen(GameObject& object, ScreenAnchor::Edge x, ScreenAnchor::Edge y,
                             Vec2 designedHalf = {16, 9});

}  // namespace shunter
