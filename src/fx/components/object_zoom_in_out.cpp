#include "fx/components/object_zoom_in_out.h"

#include <cmath>

#include "fx/components/scale_approach.h"
#include "platform/engine/world.h"

namespace shunter {

namespace {

constexpr float ReachedX = 0.02f;

}  // namespace

void objectZoomInOut::start() {
    remember();
    restart();
}

void objectZoomInOut::remember() {
    remembered_ = true;
    InitialTargetX = object().localScale().x;
    InitialTargetY = object().localScale().y;
    InitialZoomDelay = zoomDelay;
}

void objectZoomInOut::restart() {
    // A restart before the scene started (its object was hidden then) must
    // not take a half-grown scale for the size to grow to.
    if (!remembered_) remember();
    if (!zoomIn) {
        targetX = InitialTargetX;
        targetY = InitialTargetY;
        object().setLocalScale({0, 0, object().localScale().z});
    }
    stopZoom = false;
    zoomDelay = InitialZoomDelay;
}

void objectZoomInOut::fixedUpdate() {
    if (stopZoom || !fx::waitThenApproach(object(), zoomDelay, targetX, targetY, zoomSpeed, world().deltaTime()))
        return;
    if (std::fabs(object().localScale().x - targetX) < ReachedX) {
        object().setLocalScale({targetX, targetY, object().localScale().z});
        stopZoom = true;
    }
}

}  // namespace shunter
