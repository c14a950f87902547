/*
 * Follows presses across frames: it remembers which fingers, and whether the mouse, went down on
 * the button, and counts a tap when one of them comes up there. The taps are counted first and the
 * action runs last, after the touch list has been walked.
 */
#include "promo/tap_action.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace shunter {

bool TapAction::hits(Vec2 screen) const {
    const RaycastHit hit = world().raycast(world().camera().screenToWorld(screen).xy());
    return hit.object == handle();
}

void TapAction::update() {
    const InputState& input = world().input();
    int taps = 0;
    for (const TouchPoint& touch : input.touches) {
        auto known = std::find(fingersDown_.begin(), fingersDown_.end(), touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            // Only the two ends of a touch are tested, so a finger that slides off and back still
            // taps.
            if (known == fingersDown_.end() && hits(touch.position)) fingersDown_.push_back(touch.fingerId);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (known == fingersDown_.end()) continue;
            // Forgotten before the release point is tested, so a release elsewhere or a cancelled
            // touch leaves nothing behind.
            fingersDown_.erase(known);
            if (touch.phase == TouchPhase::Ended && hits(touch.position)) ++taps;
        }
    }
    if (input.mouseDownThisFrame) {
        mouseDown_ = hits(input.mousePosition);
    } else if (mouseDown_ && !input.mouseHeld) {
        mouseDown_ = false;
        if (hits(input.mousePosition)) ++taps;
    }
    // The action may hide or destroy the button: a hidden one takes no more.
    for (int i = 0; i < taps && action && isActiveAndEnabled(); ++i) action();
}

// A press begun before the button was hidden must not end as a tap after it returns.
void TapAction::onDisable() {
    fingersDown_.clear();
    mouseDown_ = false;
}

}  // namespace shunter
