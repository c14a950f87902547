// `spriteBreath`: the slow pulse of a button that invites a tap. After
// `breathDelay` seconds the object swells by `breathMaxX`/`breathMaxY` over its
// scene-start scale and shrinks by `breathMinX`/`breathMinY` below it, once per
// cycle, then settles back at its start size: `breathCicles` N gives N - 1
// breaths and the return. Runs on the fixed physics step; the scene sets the
// fields. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace shunter {

class spriteBreath : public Component {
public:
    float breathDelay = 1;  // seconds, counted down from the first step
    float breathCompressionSpeed = 0.5f;
    float breathExpansionSpeed = 0.5f;
    float breathMaxX = 0.07f, breathMinX = 0.07f;
    float breathMaxY = 0.07f, breathMinY = 0.07f;
    int32_t breathCicles = 10;
    bool breathX = true, breathY = true;  // which axes breathe

    void start() override;
    void fixedUpdate() override;

    bool expanding() const { return breathDirection; }

private:
    // Moves the driven axes towards the target; true once each driven axis is
    // within the tolerance of it.
    bool approach(float targetX, float targetY, float speed, float tolerance);

    bool breathDirection = true;  // true while expanding
    float startXSize = 1, startYSize = 1;
};

}  // namespace shunter
