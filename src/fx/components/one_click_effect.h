// `OneClickEffect`: the short press pulse of a tapped object. From the moment
// it is added it shrinks the object by `zoomMax` on both axes and restores it,
// then sets the scale back exactly and switches itself off. Code adds it at
// each press with press(), which re-arms a finished pulse of the object rather
// than stacking components, and leaves a pulse under way alone so that quick
// taps never shrink the object for good. Runs every frame. Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class OneClickEffect : public Component {
public:
    float clickSpeed = 3.5f;
    float zoomMax = 0.13f;

    // Starts the pulse on the object: adds the component, or re-arms the one
    // it has once that has finished.
    static OneClickEffect& press(GameObject& object);

    void awake() override;
    void update() override;

    bool restoring() const { return clickDirection; }

private:
    void arm();

    bool clickDirection = false;  // false while shrinking, true while restoring
    float startXSize = 1, startYSize = 1;
};

}  // namespace shunter
