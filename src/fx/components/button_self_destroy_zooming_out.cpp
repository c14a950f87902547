/*
 * Shrinks an object towards zero scale on the fixed step and destroys it once its x scale falls
 * below GoneX. Destroy() only sets the targets and clears stopZoom, which fixedUpdate() tests
 * first.
 */
#include "fx/components/button_self_destroy_zooming_out.h"

#include "fx/components/scale_approach.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float GoneX = 0.02f;

}  // namespace

void ButtonSelfDestroyZoomingOut::Destroy() {
    targetX = 0;
    targetY = 0;
    stopZoom = false;
}

void ButtonSelfDestroyZoomingOut::fixedUpdate() {
    if (stopZoom || !fx::waitThenApproach(object(), zoomDelay, targetX, targetY, zoomSpeed, world().deltaTime()))
        return;
    if (object().localScale().x < GoneX) {
        // Set before the destruction, so a further step would not ask for it again.
        stopZoom = true;
        world().destroy(handle());
    }
}

}  // namespace shunter
