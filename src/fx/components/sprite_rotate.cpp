/*
 * Turns an object in small steps while one countdown, rotateDelay, passes through three ranges:
 * waiting at 0 or above, spinning below 0, finished below -rotateStopTime.
 */
#include "fx/components/sprite_rotate.h"

#include "platform/engine/world.h"
#include "platform/services/random_source.h"

namespace shunter {

void spriteRotate::fixedUpdate() {
    if (stopRotate) return;
    const float step = world().deltaTime();
    if (rotateDelay < 0 && rotateDelay > -rotateStopTime) {
        const float a = (rotateCW ? 1.f : -1.f) * rotateSpeed * step;
        Quat q = object().localRotation();
        // Each turn multiplies on the right, so with several axes chosen their order x, y, z
        // affects the result.
        if (rotateX) q = q * Quat::angleAxis(a, {1, 0, 0});
        if (rotateY) q = q * Quat::angleAxis(a, {0, 1, 0});
        if (rotateZ) q = q * Quat::angleAxis(a, {0, 0, 1});
        object().setLocalRotation(q);
    }
    if (rotateDelay < -rotateStopTime) {
        stopRotate = true;
        object().setLocalRotation(Quat::identity());
    }
    rotateDelay -= step;
}

void ScriptRotateLevels::start() {
    if (RandomSource* random = world().service<RandomSource>()) rotateCW = random->coinFlip();
}

}  // namespace shunter
