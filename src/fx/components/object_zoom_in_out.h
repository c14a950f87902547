// `objectZoomInOut`: grows an object from nothing to its scene size
// (`zoomIn` false) or shrinks it to nothing (`zoomIn` true), after
// `zoomDelay` seconds, on the fixed physics step. restart() runs it again from
// the beginning; the world selector calls it when the "Evolution" button comes
// back. Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class objectZoomInOut : public Component {
public:
    float zoomDelay = 1;  // seconds
    float zoomSpeed = 0.5f;
    bool zoomIn = true;  // true: shrink to nothing; false: grow from nothing

    // Remembers the scale and the delay of the scene, then restart().
    void start() override;
    void fixedUpdate() override;

    // Re-arms the zoom with the remembered delay. Growing: the target is the
    // remembered size and the object starts from (0, 0); shrinking: the
    // target stays where it was (0, 0 unless an earlier growth set it).
    void restart();

    bool stopped() const { return stopZoom; }

private:
    void remember();

    float targetX = 0, targetY = 0;
    bool stopZoom = false;
    bool remembered_ = false;
    float InitialZoomDelay = 1;
    float InitialTargetX = 1, InitialTargetY = 1;
};

}  // namespace shunter
