// The motion of a vertically scrolling list, apart from where its input comes
// from: the finger's drag, the coast after a flick, the mouse wheel and the
// clamps at both ends. `FSScrollController` feeds it one frame at a time from
// the touch screen or the mouse; the career map and the sub-world grid both
// scroll with it. Plain state, no engine.
//
// Positions and speeds are in world units: y = 0 shows the top of the content,
// y = contentOverflowY its bottom, and raising y (the finger moving up) shows
// lower rows. The content follows the finger one to one once the finger has
// left the dead zone, so a tap that wobbles a little never scrolls, and never
// leaves a speed behind that would refuse the tap.
#pragma once

namespace shunter {

// One frame of the pointer that drags the list.
struct ScrollPointer {
    enum class Phase { None, Began, Moved, Stationary, Ended };
    Phase phase = Phase::None;
    float deltaY = 0;     // world units moved since the pointer's last report
    float deltaTime = 0;  // seconds since that report
};

struct ScrollFrame {
    float wheel = 0;  // notches, positive away from the player
    ScrollPointer pointer;
    double now = 0;          // seconds on the frame clock
    float deltaTime = 0;     // the frame's duration
    float viewHeight = 10;   // the camera's visible height, when viewHeight is unset
};

class ScrollMotion {
public:
    // 0 means "work it out" (see bounds()): the camera's view, the view's
    // height, and the content beyond the view.
    float contentOverflowY = 0;
    float contentHeight = 0;
    float viewHeight = 0;
    float inertiaDuration = 0.95f;  // seconds a flick coasts
    float scrollVelocity = 0;       // world units per second, positive upwards
    double timeTouchPhaseEnded = 0;
    // The speed the list had when the pointer last went down: a finger that
    // lands on a coasting list stops it, and what it lands on is not chosen.
    float velocityWhenPressed = 0;

    float dragDeadZone = 0.15f;  // world units the finger moves before the list follows
    float wheelStep = 1.2f;      // world units per wheel notch

    // The new y of the list for this frame, from its y now.
    float step(float y, const ScrollFrame& frame);

    // A flick still carries the list.
    bool coasting() const { return scrollVelocity != 0 && !pointerDown_; }
    bool pointerDown() const { return pointerDown_; }

private:
    void bounds(float cameraViewHeight);
    float clamp(float y);

    static constexpr double StillAfter = 0.1;  // seconds without motion that end a flick

    bool pointerDown_ = false;
    double lastMoved_ = 0;
    bool dragging_ = false;    // out of the dead zone
    float travelled_ = 0;      // since the pointer went down
};

}  // namespace shunter
