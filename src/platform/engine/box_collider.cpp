#include "platform/engine/box_collider.h"

#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

bool BoxCollider::contains(Vec2 worldPoint) const {
    const GameObject& o = object();
    // A box squashed flat (an object scaled to 0 as it pops in) covers nothing.
    Vec2 w = worldSize();
    if (!(w.x > 0 && w.y > 0)) return false;
    Vec3 local = o.inverseTransformPoint(Vec3::from(worldPoint, o.position().z));
    Vec2 d = local.xy() - offset;
    return std::fabs(d.x) <= std::fabs(size.x) * 0.5f && std::fabs(d.y) <= std::fabs(size.y) * 0.5f;
}

Vec2 BoxCollider::worldSize() const {
    Vec3 s = object().lossyScale();
    return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

}  // namespace shunter
