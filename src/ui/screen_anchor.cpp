#include "ui/screen_anchor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

namespace {

// The laid-out distance from the designed edge, `grown` times, from the edge now.
float follow(ScreenAnchor::Edge edge, float laidOut, float now, float lo, float hi, float half, float grown) {
    switch (edge) {
        case ScreenAnchor::Edge::Low:
            return lo + (laidOut + half) * grown;
        case ScreenAnchor::Edge::Centre:
            return (lo + hi) / 2 + laidOut * grown;
        case ScreenAnchor::Edge::High:
            return hi + (laidOut - half) * grown;
        case ScreenAnchor::Edge::None:
            break;
    }
    return now;
}

}  // namespace

void ScreenAnchor::awake() {
    laidOut_ = object().position();
    laidOutScale_ = object().localScale();
    awake_ = true;
    place();
}

void ScreenAnchor::update() {
    const Bounds view = world().camera().visibleArea();
    // The same view in a window of another size changes a part's growth only.
    const float pixels = world().camera().viewport().h;
    if (placed_ && view.centre.x == seen_.centre.x && view.centre.y == seen_.centre.y && view.size.x == seen_.size.x &&
        view.size.y == seen_.size.y && (measure <= 0 || pixels == seenPixels_))
        return;
    place();
}

void ScreenAnchor::place() {
    if (!awake_) return;
    const Camera& camera = world().camera();
    const Bounds view = camera.visibleArea();
    const float pixelsPerUnit = camera.viewport().h / camera.visibleHeight();
    growth_ = 1;
    if (smallestPixels > 0 && measure > 0 && pixelsPerUnit > 0)
        growth_ = std::max(1.f, smallestPixels / (measure * pixelsPerUnit));
    const float reach = std::fabs(designedHalf.x - std::fabs(innerEnd));
    if (growth_ > 1 && clearOfMiddle > 0 && reach > 0 && (x == Edge::Low || x == Edge::High)) {
        const float room = view.size.x / 2 - clearOfMiddle - besideInner;
        growth_ = std::clamp(room / reach, 1.f, growth_);
    }
    const Vec3 lo = view.min(), hi = view.max(), now = object().position();
    object().setPosition({follow(x, laidOut_.x, now.x, lo.x, hi.x, designedHalf.x, growth_),
                          follow(y, laidOut_.y, now.y, lo.y, hi.y, designedHalf.y, growth_), now.z});
    if (grows && measure > 0)
        object().setLocalScale({laidOutScale_.x * growth_, laidOutScale_.y * growth_, laidOutScale_.z});
    seen_ = view;
    seenPixels_ = camera.viewport().h;
    placed_ = true;
}

ScreenAnchor& anchorToScreen(GameObject& object, ScreenAnchor::Edge x, ScreenAnchor::Edge y, Vec2 designedHalf) {
    auto& anchor = object.addComponent<ScreenAnchor>();
    anchor.x = x;
    anchor.y = y;
    anchor.designedHalf = designedHalf;
    anchor.place();
    return anchor;
}

}  // namespace shunter
