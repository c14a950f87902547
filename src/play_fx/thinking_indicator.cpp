/*
 * Advances one phase from 0 to 1 per round and works out each child's size from that phase and the
 * child's index. The sizes start from the scales taken in awake(), so repeated pulses never
 * compound.
 */
#include "play_fx/thinking_indicator.h"

#include <cmath>

#include "platform/engine/world.h"

namespace shunter {

void ThinkingIndicator::awake() {
    dotScales_.clear();
    for (int i = 0; i < object().childCount(); ++i) {
        GameObject* dot = world().get(object().child(i));
        dotScales_.push_back(dot ? dot->localScale() : Vec3{1, 1, 1});
    }
    applyPulse();
}

void ThinkingIndicator::update() {
    if (turnPeriod > 0) phase_ = std::fmod(phase_ + world().deltaTime() / turnPeriod, 1.f);
    applyPulse();
}

void ThinkingIndicator::applyPulse() {
    const int dots = int(dotScales_.size());
    for (int i = 0; i < dots; ++i) {
        GameObject* dot = world().get(object().child(i));
        if (!dot) continue;
        // How far behind the pulse this dot is, 0 (at its height) to 1.
        float behind = std::fmod(phase_ - float(i) / float(dots) + 1.f, 1.f);
        // With four dots at phase 0.5, dot 2 is at full height, dot 1 is 0.25 behind with a glow
        // of about 0.42, and dot 3 is 0.75 behind with about 0.02.
        float glow = std::pow(1 - behind, 3.f);
        float s = smallScale + (bigScale - smallScale) * glow;
        const Vec3 own = dotScales_[size_t(i)];
        dot->setLocalScale({own.x * s, own.y * s, own.z});
    }
}

}  // namespace shunter
