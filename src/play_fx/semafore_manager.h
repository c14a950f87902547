// `semaforeManager`: on the warning light's template (the light the play
// scene shows while the position has no solution; its tap target carries the
// tag "SemaforeClick"). The first four times a light appears, counted over
// all runs under the settings key "SemaforePrefab", it shows a pointing hand
// hint next to itself; the hand goes with the light, or by itself after its
// timer (see semaforeHandManager). While lit it pulses, and the first time it
// lights after the game starts it says what it means in a caption under it
// for `captionSeconds`. Main thread only.
//
// The play scene only makes and destroys the light's copy; this component
// does the rest from its own lifecycle.
#pragma once

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class semaforeManager : public Component {
public:
    // The hint is shown while the stored count is at most this (so four times).
    static constexpr int LastHintedShowing = 3;

    ObjectHandle hand;     // template of the pointing-hand hint; may be unset
    ObjectHandle caption;  // template of the first lighting's caption; may be unset
    float captionSeconds = 4;
    float pulsePeriod = 0.8f;   // seconds of one swell
    float pulseAmount = 0.05f;  // of its size, either way

    // The object that marks, for the rest of the game, that the caption was shown.
    static constexpr const char* ExplainedMarker = "WarningLightExplained";

    void awake() override;
    void update() override;
    void onDisable() override;

    ObjectHandle captionCopy() const { return captionCopy_; }

    // The hand copy made for this light; none when no hint was due.
    ObjectHandle handCopy() const { return handCopy_; }

private:
    void explainOnce();
    void dropCopy(ObjectHandle& copy);

    ObjectHandle handCopy_, captionCopy_;
    Vec3 restScale_{1, 1, 1};
    float age_ = 0;
};

}  // namespace shunter
