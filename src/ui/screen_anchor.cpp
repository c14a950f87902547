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

bool hasAnchoredAncestor(const World& world, const GameObject& object) {
    for (const GameObject* p = world.get(object.parent()); p; p = world.get(p->parent()))
        if (p->getComponent<ScreenAnchor>()) return true;
    return false;
}

}  // namespace

void ScreenAnchor::awake() {
    laidOut_ = object().position();
    laidOutScale_ = object().localScale();
    // An anchored ancestor's scale reaches this part through the hierarchy.
    scaled_ = !hasAnchoredAncestor(world(), object());
    awake_ = true;
    place();
}

void ScreenAnchor::update() {
    const Camera& camera = world().camera();
    const Bounds view = camera.visibleArea();
    const Viewport v = camera.viewport();
    if (placed_ && view.centre.x == seen_.centre.x && view.centre.y == seen_.centre.y && view.size.x == seen_.size.x &&
        view.size.y == seen_.size.y && v.w == seenPixels_.x && v.h == seenPixels_.y)
        return;
    place();
}

void ScreenAnchor::place() {
    if (!awake_) return;
    const Camera& camera = world().camera();
    const Bounds view = camera.visibleArea();
    const Viewport v = camera.viewport();
    const float layoutPixels = camera.layoutPixels(designedHalf), worldPixels = camera.worldPixels();
    perUnit_ = layoutPixels > 0 && worldPixels > 0 ? layoutPixels / worldPixels : 1.f;
    growth_ = 1;
    if (smallestPixels > 0 && measure > 0 && layoutPixels > 0)
        growth_ = std::max(1.f, smallestPixels / (measure * layoutPixels));
    const float reach = std::fabs(designedHalf.x - std::fabs(innerEnd));
    if (growth_ > 1 && clearOfMiddle > 0 && reach > 0 && (x == Edge::Low || x == Edge::High)) {
        const float room = v.w / 2 / layoutPixels - clearOfMiddle - besideInner;
        growth_ = std::clamp(room / reach, 1.f, growth_);
    }
    const float size = perUnit_ * growth_;
    const Vec3 lo = view.min(), hi = view.max(), now = object().position();
    object().setPosition({follow(x, laidOut_.x, now.x, lo.x, hi.x, designedHalf.x, size),
                          follow(y, laidOut_.y, now.y, lo.y, hi.y, designedHalf.y, size), now.z});
    const float scale = (scaled_ ? perUnit_ : 1.f) * (grows && measure > 0 ? growth_ : 1.f);
    if (scaled_ || (grows && measure > 0))
        object().setLocalScale({laidOutScale_.x * scale, laidOutScale_.y * scale, laidOutScale_.z});
    seen_ = view;
    seenPixels_ = {v.w, v.h};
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
