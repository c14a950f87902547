// `semaforeHandManager`: on the pointing hand of the warning light's hint. It
// removes its own object once `timer` has run out (about 8 s), and meanwhile
// nudges the pointing finger towards the light so that the eye finds it:
// the object's first child, when it has one, bobs along `pointDirection`.
#pragma once

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class semaforeHandManager : public Component {
public:
    float timer = 8;                 // seconds left
    Vec3 pointDirection{0, -1, 0};   // where the finger points, local units
    float bobDistance = 0.25f;       // how far the finger travels
    float bobPeriod = 0.9f;          // seconds for one nudge there and back

    void awake() override;
    void update() override;

private:
    float phase_ = 0;
    Vec3 fingerRest_;
    bool haveFinger_ = false;
};

}  // namespace shunter
