/*
 * Feeds the scroll motion once a frame and moves the object by its answer. pointer() reduces the
 * first touch, or else the mouse, to a phase, a vertical shift in world units and a time. update()
 * adds the wheel, clock and view height, and passes it all to step(). The mouse fields carry over
 * between frames, so pointer() must run just once in each.
 */
#include "menus/fs_scroll_controller.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"

namespace shunter {

namespace {

ScrollPointer::Phase phaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return ScrollPointer::Phase::Began;
        case TouchPhase::Moved: return ScrollPointer::Phase::Moved;
        case TouchPhase::Stationary: return ScrollPointer::Phase::Stationary;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return ScrollPointer::Phase::Ended;
    }
    return ScrollPointer::Phase::None;
}

}  // namespace

ScrollPointer FSScrollController::pointer() {
    const World& w = world();
    const InputState& input = w.input();
    const Viewport view = w.camera().viewport();
    // World units per screen pixel; a view without height gives 0, so no division by zero.
    const float unitsPerPixel = view.h > 0 ? w.camera().visibleHeight() / view.h : 0;
    if (!input.touches.empty()) {
        const TouchPoint& t = input.touches.front();
        return {phaseOf(t.phase), t.deltaPosition.y * unitsPerPixel, t.deltaTime};
    }
    ScrollPointer p;
    // A press shorter than a frame still counts as held once, giving Began and then Ended.
    const bool held = input.mouseHeld || input.mouseDownThisFrame;
    if (held && !mouseWasHeld_) {
        p.phase = ScrollPointer::Phase::Began;
    } else if (held) {
        p.deltaY = (input.mousePosition.y - lastMouse_.y) * unitsPerPixel;
        p.deltaTime = float(w.time() - lastMouseTime_);
        p.phase = p.deltaY != 0 ? ScrollPointer::Phase::Moved : ScrollPointer::Phase::Stationary;
    } else if (mouseWasHeld_) {
        p.phase = ScrollPointer::Phase::Ended;
    }
    // A still mouse keeps the old reference time, so the next move is timed from the last move or
    // press, not from the last frame.
    if (held && p.phase != ScrollPointer::Phase::Stationary) {
        lastMouse_ = input.mousePosition;
        lastMouseTime_ = w.time();
    }
    mouseWasHeld_ = held;
    return p;
}

void FSScrollController::update() {
    ScrollFrame frame;
    frame.wheel = world().input().mouseWheel;
    frame.pointer = pointer();
    frame.now = world().time();
    frame.deltaTime = world().deltaTime();
    frame.viewHeight = world().camera().visibleHeight();
    // Read afresh each frame, so a move made by other code is kept.
    scrollPosition = object().position();
    const float y = step(scrollPosition.y, frame);
    if (y != scrollPosition.y) {
        scrollPosition.y = y;
        object().setPosition(scrollPosition);
    }
}

void FSScrollController::dumpState(nlohmann::json& dump) const {
    dump["menu"]["scroll"] = {{"y", scrollPosition.y}, {"velocity", scrollVelocity}, {"contentHeight", contentHeight}};
}

}  // namespace shunter
