// A rectangle that ray casts can hit, on the object's x/y plane: `size` in
// the object's own units (scaled and turned with it), centred at `offset`.
#pragma once

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class BoxCollider : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;

    // Whether a world point lies inside (edges included).
    bool contains(Vec2 worldPoint) const;
    // The size in world units (times the object's scale).
    Vec2 worldSize() const;
};

}  // namespace shunter
