// `ButtonSelfDestroyZoomingOut`: a button that shrinks to nothing and is then
// destroyed, once asked to by Destroy(): the world selector's sub-world buttons
// leave this way when the sub-menu closes. Until asked it does nothing. The
// shrink waits `zoomDelay` seconds from the call and runs on the fixed physics
// step. Main thread only.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class ButtonSelfDestroyZoomingOut : public Component {
public:
    float zoomDelay = 1;  // seconds, from the call
    float zoomSpeed = 0.5f;

    // Starts the shrink that ends with the object's destruction.
    void Destroy();
    void fixedUpdate() override;

    bool shrinking() const { return !stopZoom; }

private:
    float targetX = 0, targetY = 0;
    bool stopZoom = true;
};

}  // namespace shunter
