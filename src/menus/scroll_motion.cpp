#include "menus/scroll_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/math_types.h"

namespace shunter {

void ScrollMotion::bounds(float cameraViewHeight) {
    if (viewHeight == 0) viewHeight = cameraViewHeight;
    if (contentHeight == 0) contentHeight = viewHeight;
    if (contentOverflowY == 0) contentOverflowY = std::max(contentHeight - viewHeight, 0.f);
    if (contentOverflowY < 0) contentOverflowY = 0;
}

float ScrollMotion::clamp(float y) {
    if (y < 0) {
        y = 0;
        scrollVelocity = 0;
    } else if (y > contentOverflowY) {
        y = contentOverflowY;
        scrollVelocity = 0;
    }
    return y;
}

float ScrollMotion::step(float y, const ScrollFrame& frame) {
    bounds(frame.viewHeight);
    using Phase = ScrollPointer::Phase;
    const ScrollPointer& p = frame.pointer;

    if (frame.wheel != 0) {
        // Turning the wheel towards the player reads on, as in every list.
        scrollVelocity = 0;
        return clamp(y - frame.wheel * wheelStep);
    }
    if (p.phase != Phase::None) {
        switch (p.phase) {
            case Phase::Began:
                velocityWhenPressed = scrollVelocity;
                pointerDown_ = true;
                dragging_ = false;
                travelled_ = 0;
                scrollVelocity = 0;
                break;
            case Phase::Moved: {
                pointerDown_ = true;
                float delta = p.deltaY;
                if (!dragging_) {
                    travelled_ += delta;
                    if (std::fabs(travelled_) < dragDeadZone) break;
                    // The list catches up with the finger once it leaves the dead zone.
                    dragging_ = true;
                    delta = travelled_;
                }
                y += delta;
                scrollVelocity = p.deltaTime > 0 ? p.deltaY / p.deltaTime : 0;
                lastMoved_ = frame.now;
                break;
            }
            case Phase::Stationary:
                // A finger that stopped before lifting leaves the list at rest;
                // a frame without motion in the middle of a flick does not.
                if (frame.now - lastMoved_ > StillAfter) scrollVelocity = 0;
                break;
            case Phase::Ended:
                pointerDown_ = false;
                if (!dragging_) scrollVelocity = 0;
                timeTouchPhaseEnded = frame.now;
                break;
            case Phase::None: break;
        }
        return clamp(y);
    }
    if (scrollVelocity != 0) {
        const float f = float(frame.now - timeTouchPhaseEnded) / inertiaDuration;
        y += lerp(scrollVelocity, 0, f) * frame.deltaTime;
        if (f >= inertiaDuration) scrollVelocity = 0;
        return clamp(y);
    }
    return y;
}

}  // namespace shunter
