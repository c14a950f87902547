// `SwipeDetector`: turns the world's touches and mouse presses into gestures,
// a tap or a swipe in one of eight directions, each reported with its screen
// position (pixels, where the finger or the button went down) to every
// registered callback. A gesture is reported when it ends (the finger lifts,
// the button is released), since only then can a tap be told from a swipe.
// Screens keep it on a scene object named "SwipeController" and register
// with it from their controllers (see ui/tap_router.h).
//
// The distances are shares of the window's shorter side, so that a gesture
// reads the same on a phone and on a large window:
//   - a press that stays within `tapSlop` of where it went down is a tap,
//     however long it is held (a finger wobbles a few pixels);
//   - one that travels at least `swipeDistance`, or at least `tapSlop` at
//     `flickSpeed` or faster (a short fast flick), is a swipe, its direction
//     the nearest of the eight to the line from start to end;
//   - anything between (a short slow drag) is no gesture at all.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

enum class Gesture { Tap, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

std::string_view gestureName(Gesture g);

inline constexpr std::string_view SwipeControllerName = "SwipeController";

class SwipeDetector : public Component {
public:
    using Callback = std::function<void(Gesture gesture, Vec2 screenPosition)>;

    float tapSlop = 0.025f;       // of the shorter side
    float swipeDistance = 0.08f;  // of the shorter side
    float flickSpeed = 0.6f;      // shorter sides per second

    // Registers a callback; the number given back removes it again. Callbacks
    // run inside this component's update, in the order they were added; one
    // may add or remove callbacks (its own too) or load a scene.
    int addListener(Callback callback);
    void removeListener(int id);

    void update() override;

    // What a press from `from` to `to` that lasted `seconds` is, on a window
    // whose shorter side is `shortSide` pixels; false for no gesture.
    bool classify(Vec2 from, Vec2 to, float seconds, float shortSide, Gesture& out) const;

private:
    struct Press {
        int finger;  // -1: the mouse
        Vec2 start;
        double startTime;
    };
    void begin(int finger, Vec2 at);
    void end(int finger, Vec2 at);
    void report(Gesture g, Vec2 at);

    std::vector<Press> presses_;
    std::vector<std::pair<int, Callback>> listeners_;
    int nextId_ = 1;
};

// The detector on the scene's "SwipeController" object, made (object and
// component) when the scene has none.
SwipeDetector& swipeController(World& world);

}  // namespace shunter
