// `semaforeManager`: on the warning light's template (the light the play
// scene shows while the position has no solution; its tap target carries the
// tag "SemaforeClick"). The first four times a light appears, counted over
// all runs under the settings key "SemaforePrefab", it shows a pointing hand
// hint next to itself; the hand goes with the light, or by itself after its
// timer (see semaforeHandManager). Main thread only.
//
// The play scene only makes and destroys the light's copy; this component
// does the rest from its own lifecycle.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class semaforeManager : public Component {
public:
    // The hint is shown while the stored count is at most this (so four times).
    static constexpr int LastHintedShowing = 3;

    ObjectHandle hand;  // template of the pointing-hand hint; may be unset

    void awake() override;
    void onDisable() override;

    // The hand copy made for this light; none when no hint was due.
    ObjectHandle handCopy() const { return handCopy_; }

private:
    ObjectHandle handCopy_;
};

}  // namespace shunter
