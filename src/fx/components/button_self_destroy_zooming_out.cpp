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
    if (stopZoom) return;
    const float step = world().deltaTime();
    if (zoomDelay > 0) {
        zoomDelay -= step;
        return;
    }
    fx::approachScale(object(), targetX, targetY, clamp01(step * zoomSpeed));
    if (object().localScale().x < GoneX) {
        stopZoom = true;
        world().destroy(handle());
    }
}

}  // namespace shunter
