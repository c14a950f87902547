#include "ui/screen_anchor.h"

#include "platform/engine/world.h"

namespace shunter {

namespace {

float follow(ScreenAnchor::Edge edge, float laidOut, float now, float lo, float hi, float half) {
    switch (edge) {
        case ScreenAnchor::Edge::Low:
            return laidOut + lo + half;
        case ScreenAnchor::Edge::Centre:
            return laidOut + (lo + hi) / 2;
        case ScreenAnchor::Edge::High:
            return laidOut + hi - half;
        case ScreenAnchor::Edge::None:
            break;
    }
    return now;
}

}  // namespace

void ScreenAnchor::awake() {
    laidOut_ = object().position();
    awake_ = true;
    place();
}

void ScreenAnchor::update() {
    const Bounds view = world().camera().visibleArea();
    if (placed_ && view.centre.x == seen_.centre.x && view.centre.y == seen_.centre.y && view.size.x == seen_.size.x &&
        view.size.y == seen_.size.y)
        return;
    place();
}

void ScreenAnchor::place() {
    if (!awake_) return;
    const Bounds view = world().camera().visibleArea();
    const Vec3 lo = view.min(), hi = view.max(), now = object().position();
    object().setPosition({follow(x, laidOut_.x, now.x, lo.x, hi.x, designedHalf.x),
                          follow(y, laidOut_.y, now.y, lo.y, hi.y, designedHalf.y), now.z});
    seen_ = view;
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
