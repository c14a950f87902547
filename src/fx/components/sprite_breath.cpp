/*
 * Pulses an object's scale around the size recorded in start(), which has to run before the first
 * step that moves it. Each fixed step first uses up the delay, then moves towards the larger or
 * the smaller size as breathDirection says.
 */
#include "fx/components/sprite_breath.h"

#include <cmath>

#include "fx/components/scale_approach.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float PhaseTolerance = 0.05f;
constexpr float SettleTolerance = 0.0005f;

}  // namespace

void spriteBreath::start() {
    startXSize = object().localScale().x;
    startYSize = object().localScale().y;
}

bool spriteBreath::approach(float targetX, float targetY, float speed, float tolerance) {
    const float step = world().deltaTime();
    fx::approachScale(object(), targetX, targetY, step * speed, breathX, breathY);
    const Vec3 s = object().localScale();
    // An axis that is not driven counts as arrived, since its scale never moves and would hold the
    // phase open for good.
    const bool xReached = !breathX || std::fabs(s.x - targetX) < tolerance;
    const bool yReached = !breathY || std::fabs(s.y - targetY) < tolerance;
    return xReached && yReached;
}

void spriteBreath::fixedUpdate() {
    if (breathDelay > 0) {
        breathDelay -= world().deltaTime();
        return;
    }
    if (breathCicles <= 0) return;

    // A cycle is counted at the smallest size, so with breathCicles 2 the object swells, shrinks,
    // drops to 1 and grows back from there to the start size.
    if (breathCicles == 1 && breathDirection) {
        // The last cycle only settles; both axes must be back at the start size.
        approach(startXSize, startYSize, breathExpansionSpeed, SettleTolerance);
        const Vec3 s = object().localScale();
        if (std::fabs(s.x - startXSize) < SettleTolerance && std::fabs(s.y - startYSize) < SettleTolerance)
            breathCicles -= 1;
        return;
    }
    if (breathDirection) {
        if (approach(startXSize + breathMaxX, startYSize + breathMaxY, breathExpansionSpeed, PhaseTolerance))
            breathDirection = false;
    } else if (approach(startXSize - breathMinX, startYSize - breathMinY, breathCompressionSpeed, PhaseTolerance)) {
        breathDirection = true;
        breathCicles -= 1;
    }
}

}  // namespace shunter
