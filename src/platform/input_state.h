// What the player did during one frame, as the backends report it and the
// components read it. Screen positions are in pixels with the origin at the
// bottom-left corner of the window and y growing upwards.
#pragma once

#include <vector>

#include "platform/math_types.h"

namespace shunter {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // pixels moved since the previous frame
    float deltaTime = 0; // seconds since this touch last changed
};

struct InputState {
    std::vector<TouchPoint> touches;
    bool mouseDownThisFrame = false;  // primary button went down this frame (real mouse only)
    bool mouseHeld = false;
    Vec2 mousePosition;               // pixels
    float mouseWheel = 0;             // notches scrolled this frame, positive away from the player
    bool backPressed = false;         // Escape, or the browser's or phone's back action
};

}  // namespace shunter
