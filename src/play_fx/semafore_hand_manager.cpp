/*
 * Counts down to the hand's own removal and, until then, places the first child each frame
 * relative to the rest position taken in awake(), so the offsets never add up.
 */
#include "play_fx/semafore_hand_manager.h"

#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

void semaforeHandManager::awake() {
    if (GameObject* finger = world().get(object().child(0))) {
        fingerRest_ = finger->localPosition();
        haveFinger_ = true;
    }
}

void semaforeHandManager::update() {
    if (timer < 0) {
        world().destroy(handle());
        return;
    }
    timer -= world().deltaTime();
    if (!haveFinger_ || bobPeriod <= 0) return;
    GameObject* finger = world().get(object().child(0));
    if (!finger) return;
    phase_ = std::fmod(phase_ + world().deltaTime() / bobPeriod, 1.f);
    // Out quickly, back slowly: the finger taps towards the light.
    const float reach = phase_ < 0.3f ? phase_ / 0.3f : (1 - phase_) / 0.7f;
    // Squaring the reach softens the motion near rest: at phase 0.15 the reach is 0.5, so the
    // finger stands a quarter of `bobDistance` out.
    finger->setLocalPosition(fingerRest_ + pointDirection * (bobDistance * reach * reach));
}

}  // namespace shunter
