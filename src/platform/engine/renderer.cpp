/*
 * Converts a rectangle in an object's local plane into world terms for the concrete renderers. The
 * box from localRectBounds encloses the turned rectangle and is what isVisible tests through
 * bounds(); localRectItem keeps the rectangle's own size and carries the turn separately.
 */
#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

bool Renderer::isVisible() const {
    return isActiveAndEnabled() && world().camera().sees(bounds());
}

Bounds Renderer::localRectBounds(Vec2 localCentre, Vec2 localSize) const {
    const GameObject& o = object();
    Vec2 h = localSize * 0.5f;
    // Starts inside out, so the first corner replaces both limits.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // After a turn any corner may be the outermost, so all four are needed: a 2 by 1 rectangle
    // turned 90 degrees gives a box 1 wide and 2 high.
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
        Vec3 p = o.transformPoint(Vec3::from(localCentre + corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

DrawItem Renderer::localRectItem(Vec2 localCentre, Vec2 localSize) const {
    const GameObject& o = object();
    Vec3 scale = o.lossyScale();
    DrawItem item;
    item.centre = o.transformPoint(Vec3::from(localCentre)).xy();
    // Sizes stay positive; the sign of the scale is passed on as flips.
    item.size = {std::fabs(localSize.x * scale.x), std::fabs(localSize.y * scale.y)};
    item.rotationDeg = o.eulerAngles().z;
    // A negative scale mirrors, as a flip does.
    item.flipX = scale.x < 0;
    item.flipY = scale.y < 0;
    return item;
}

}  // namespace shunter
