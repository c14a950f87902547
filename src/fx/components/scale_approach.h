// The step the pulse and zoom animators share: each step moves an object's
// scale a fraction t of the way from where it is towards a target, keeping its
// z scale. A fraction above 1 overshoots; callers that must not overshoot clamp
// t themselves.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/math_types.h"

namespace shunter::fx {

// new = a + (b - a) * t on each driven axis; an axis that is not driven keeps
// its scale.
inline void approachScale(GameObject& object, float targetX, float targetY, float t, bool driveX = true,
                          bool driveY = true) {
    Vec3 s = object.localScale();
    if (driveX) s.x += (targetX - s.x) * t;
    if (driveY) s.y += (targetY - s.y) * t;
    object.setLocalScale(s);
}

// The zooms' step: counts `delay` down by the step time while it is above 0;
// after that moves the scale towards the target by step time * speed (clamped
// to the whole way). False while it only waited.
inline bool waitThenApproach(GameObject& object, float& delay, float targetX, float targetY, float speed,
                             float step) {
    if (delay > 0) {
        delay -= step;
        return false;
    }
    approachScale(object, targetX, targetY, clamp01(step * speed));
    return true;
}

}  // namespace shunter::fx
