// An axis-aligned box in world units: what a renderer covers on screen, used
// for "visible on screen" tests and for placing things next to each other.
#pragma once

#include "platform/math_types.h"

namespace shunter {

struct Bounds {
    Vec3 centre;
    Vec3 size;   // full extents, never negative

    Vec3 min() const { return centre - size * 0.5f; }
    Vec3 max() const { return centre + size * 0.5f; }
    Vec3 extents() const { return size * 0.5f; }
    bool contains(Vec2 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // Overlap in x and y (depth ignored, as the camera looks along z).
    bool overlaps2D(const Bounds& o) const {
        Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
    }
};

}  // namespace shunter
