// The thinking indicator: shown by the play scene while a solvability check
// runs (the copy of `ThinkingPrefab`). The component turns a ring of dots: the
// children of its object, each pulsing in turn, so a long check reads as
// work going on. It has no say in the check; the play scene destroys the copy
// when the check ends.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class ThinkingIndicator : public Component {
public:
    float turnPeriod = 1.2f;   // seconds for one round of the dots
    float smallScale = 0.6f;   // a dot's size between its pulses, times its own scale
    float bigScale = 1.15f;    // at the height of its pulse

    void awake() override;
    void update() override;

    float phase() const { return phase_; }

private:
    void applyPulse();
    float phase_ = 0;
    std::vector<Vec3> dotScales_;  // each dot's own scale, which the pulse multiplies
};

}  // namespace shunter
