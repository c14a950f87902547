/*
 * Animates an object's scale in two phases switched by clickDirection: arm() records the resting
 * scale, then update() shrinks towards that scale less zoomMax and grows back to it.
 */
#include "fx/components/one_click_effect.h"

#include <cmath>

#include "fx/components/scale_approach.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float ReachedX = 0.05f;

}  // namespace

OneClickEffect& OneClickEffect::press(GameObject& object) {
    if (OneClickEffect* existing = object.getComponent<OneClickEffect>()) {
        if (!existing->enabled()) {
            // Arming during a pulse would record the shrunken scale as the resting one, so only a
            // finished pulse is re-armed.
            existing->arm();
            existing->setEnabled(true);
        }
        return *existing;
    }
    return object.addComponent<OneClickEffect>();
}

void OneClickEffect::awake() { arm(); }

void OneClickEffect::arm() {
    clickDirection = false;
    startXSize = object().localScale().x;
    startYSize = object().localScale().y;
}

void OneClickEffect::update() {
    const float t = world().deltaTime() * clickSpeed;
    if (!clickDirection) {
        const float targetX = startXSize - zoomMax;
        fx::approachScale(object(), targetX, startYSize - zoomMax, t);
        // Each step covers a fraction of the remaining gap, so the phase ends on nearness, judged
        // by x alone.
        if (std::fabs(object().localScale().x - targetX) < ReachedX) clickDirection = true;
        return;
    }
    fx::approachScale(object(), startXSize, startYSize, t);
    if (std::fabs(object().localScale().x - startXSize) < ReachedX) {
        const Vec3 s = object().localScale();
        // Removes the last gap, up to 0.05, which repeated pulses would otherwise add up.
        object().setLocalScale({startXSize, startYSize, s.z});
        setEnabled(false);
    }
}

}  // namespace shunter
