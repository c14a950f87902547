/*
 * Keeps an object at its laid-out distance from an edge or the centre of the camera's view, and
 * enlarges it where it would be too small to touch. awake() records the layout, and place() works
 * from that record, so repeated calls do not add up. update() calls place() again when the view or
 * viewport has changed. fitToFinger() chooses the growth or a strip, arrangeChildren() moves the
 * children for it, and place() ends with the anchors below, whose positions depend on this one.
 */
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
            // With a half of 5, a part laid out at -4 stands 1 from the edge; grown 1.5 times in a
            // view starting at -8 it lands at -6.5.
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

constexpr float StripWhenShortBy = 0.8f;

bool hasAnchoredAncestor(const World& world, const GameObject& object) {
    for (const GameObject* p = world.get(object.parent()); p; p = world.get(p->parent()))
        if (p->getComponent<ScreenAnchor>()) return true;
    return false;
}

// Stops at the first anchor on each branch, because that anchor's own place() carries on below it.
void placeAnchoredBelow(World& world, const GameObject& object) {
    for (ObjectHandle h : object.children())
        if (GameObject* child = world.get(h)) {
            if (auto* anchor = child->getComponent<ScreenAnchor>())
                anchor->place();
            else
                placeAnchoredBelow(world, *child);
        }
}

}  // namespace

FingerFit fitToFinger(const Viewport& v, const TouchRoom& r, bool atSide) {
    const float layoutPixels = Camera::layoutPixels(v, r.designedHalf);
    FingerFit fit;
    // A measure of 1.4 at 20 pixels per unit is 28 pixels, so a wish for 44 gives a growth of
    // about 1.57. The floor of 1 means a part is not shrunk here.
    if (r.smallestPixels > 0 && r.measure > 0 && layoutPixels > 0)
        fit.growth = std::max(1.f, r.smallestPixels / (r.measure * layoutPixels));
    const float reach = std::fabs(r.designedHalf.x - std::fabs(r.innerEnd));
    if (fit.growth > 1 && r.clearOfMiddle > 0 && reach > 0 && atSide) {
        // Half the view in layout units, less what must stay free. With 400 pixels at 20 per unit,
        // 3 kept clear and 1 beside, the room is 6; a reach of 4 then allows a growth of 1.5.
        const float room = v.w / 2 / layoutPixels - r.clearOfMiddle - r.besideInner;
        const float grown = std::clamp(room / reach, 1.f, fit.growth);
        // A part a fifth short of a finger stays (a desktop window at 4:3).
        if (r.strip && grown < fit.growth * StripWhenShortBy)
            fit.strip = v.w < v.h || r.landscapeStrip == ScreenAnchor::Strip::Row ? ScreenAnchor::Strip::Row
                                                                                  : ScreenAnchor::Strip::Column;
        else
            fit.growth = grown;
    }
    // Comes after the side limit and can only lower the growth further. Testing for growth above 1
    // also keeps clamp's upper bound from falling below its lower one.
    if (fit.growth > 1 && r.fitsWithin.x > 0 && r.fitsWithin.y > 0 && layoutPixels > 0) {
        const float roomX = v.w * ScreenAnchor::FitShare / (2 * r.fitsWithin.x * layoutPixels);
        const float roomY = v.h * ScreenAnchor::FitShare / (2 * r.fitsWithin.y * layoutPixels);
        fit.growth = std::clamp(std::min(roomX, roomY), 1.f, fit.growth);
    }
    return fit;
}

void ScreenAnchor::awake() {
    laidOut_ = object().position();
    laidOutScale_ = object().localScale();

    // An anchored ancestor's scale reaches this part through the hierarchy.
    scaled_ = !hasAnchoredAncestor(world(), object());
    // Must be set after the layout is recorded and before place(), which does nothing until then.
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
    // World units that now cover one layout unit: 20 layout pixels against 10 world pixels give 2.
    perUnit_ = layoutPixels > 0 && worldPixels > 0 ? layoutPixels / worldPixels : 1.f;
    const FingerFit fit = fitToFinger(
        v,
        {designedHalf, smallestPixels, measure, innerEnd, besideInner, clearOfMiddle, strip, landscapeStrip, fitsWithin},
        x == Edge::Low || x == Edge::High);
    growth_ = fit.growth;
    // A neighbour of a part gone to its strip keeps its laid-out place.
    if (fit.strip != Strip::None && !grows) growth_ = 1;
    if (fit.strip != strip_) {
        // Leaving the row for the first time: the children stand as laid out.
        if (strip_ == Strip::None && laidOutChildren_.empty())
            for (ObjectHandle child : object().children())
                if (const GameObject* c = world().get(child)) laidOutChildren_.push_back({child, c->localPosition()});
        // strip_ and growth_ must both be set before arrangeChildren(), which reads them.
        strip_ = fit.strip;
        if (grows) arrangeChildren();
    }
    const float size = perUnit_ * growth_;
    const Vec3 lo = view.min(), hi = view.max(), now = object().position();
    object().setPosition({follow(x, laidOut_.x, now.x, lo.x, hi.x, designedHalf.x, size),
                          follow(y, laidOut_.y, now.y, lo.y, hi.y, designedHalf.y, size), now.z});
    // Under an anchored ancestor perUnit_ is left out, as it would otherwise be applied twice; the
    // part's own growth still counts.
    const float scale = (scaled_ ? perUnit_ : 1.f) * (grows && measure > 0 ? growth_ : 1.f);
    if (scaled_ || (grows && measure > 0))
        object().setLocalScale({laidOutScale_.x * scale, laidOutScale_.y * scale, laidOutScale_.z});
    seen_ = view;
    seenPixels_ = {v.w, v.h};
    placed_ = true;
    // An anchored part inside this one stands where this one's place and
    // scale put it: it follows at once.
    placeAnchoredBelow(world(), object());
}

void ScreenAnchor::arrangeChildren() {
    if (laidOutChildren_.empty()) return;
    // The child nearest the edge heads the column; the others follow it down
    // as far as they stood from it along the row.
    Vec3 head = laidOutChildren_.front().second;
    for (const auto& [h, at] : laidOutChildren_)
        if ((x == Edge::Low) ? at.x < head.x : at.x > head.x) head = at;
    // The object's scale multiplies local offsets, so the drop is divided by the growth first: 3
    // at a growth of 1.5 becomes 2 here and 3 again once scaled.
    const float below = growth_ > 0 ? stripBelow / growth_ : stripBelow;
    for (const auto& [h, at] : laidOutChildren_) {
        GameObject* child = world().get(h);
        if (!child) continue;
        switch (strip_) {
            case Strip::None:
                child->setLocalPosition(at);
                break;
            case Strip::Column:
                // With the head at x = 6, a sibling laid out at x = 4 moves to x = 6 and 2 lower,
                // besides the common drop.
                child->setLocalPosition({head.x, at.y - std::fabs(at.x - head.x) - below, at.z});
                break;
            case Strip::Row:
                child->setLocalPosition({at.x, at.y - below, at.z});
                break;
        }
    }
}

ScreenAnchor& anchorToScreen(GameObject& object, ScreenAnchor::Edge x, ScreenAnchor::Edge y, Vec2 designedHalf) {
    auto& anchor = object.addComponent<ScreenAnchor>();
    anchor.x = x;
    anchor.y = y;
    anchor.designedHalf = designedHalf;
    // Returns at once if the anchor is not awake yet. A caller that sets further fields, as
    // dialog() does, calls place() again afterwards.
    anchor.place();
    return anchor;
}

}  // namespace shunter
