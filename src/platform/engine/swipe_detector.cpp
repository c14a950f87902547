/*
 * Follows each finger and the mouse from press to release and reports what the movement was.
 * update() reads the frame's input and calls begin() and end(), which keep one open press per
 * finger in presses_; end() has classify() judge the finished press and passes a recognised
 * gesture to report(), which calls the listeners.
 */
#include "platform/engine/swipe_detector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/world.h"

namespace shunter {

namespace {

// Indexed by the enum's value, so the order must match that of Gesture.
constexpr std::string_view GestureNames[] = {"tap",     "up",       "down",      "left",      "right",
                                             "up-left", "up-right", "down-left", "down-right"};

// The eight directions counter-clockwise from the right, each owning the
// 45 degrees around it.
constexpr Gesture Compass[8] = {Gesture::Right, Gesture::UpRight,  Gesture::Up,   Gesture::UpLeft,
                                Gesture::Left,  Gesture::DownLeft, Gesture::Down, Gesture::DownRight};

}  // namespace

std::string_view gestureName(Gesture g) { return GestureNames[size_t(g)]; }

int SwipeDetector::addListener(Callback callback) {
    listeners_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void SwipeDetector::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool SwipeDetector::classify(Vec2 from, Vec2 to, float seconds, float shortSide, Gesture& out) const {
    const Vec2 d = to - from;
    // With a shorter side of 800 pixels the default limits come to 20 pixels for a tap and 64 for
    // a swipe. The floor of 1 avoids dividing by zero for a window without size.
    const float distance = d.length() / std::max(shortSide, 1.f);
    if (distance <= tapSlop) {
        out = Gesture::Tap;
        return true;
    }
    // A press that begins and ends in the same frame lasts 0 seconds; it is not counted as fast
    // and needs the full swipe distance.
    const bool fast = seconds > 0 && distance / seconds >= flickSpeed;
    if (distance < swipeDistance && !fast) return false;
    const float turns = std::atan2(d.y, d.x) / (2 * 3.14159265f);  // -0.5 .. 0.5
    // Straight up is 0.25 turns, so sector 2. Straight down is -0.25, so -2, which the mask wraps
    // to 6. Left comes out as 4 or -4, and both give 4.
    const int sector = int(std::lround(turns * 8)) & 7;
    out = Compass[sector];
    return true;
}

void SwipeDetector::begin(int finger, Vec2 at) {
    // A new press by the same finger replaces one whose end was never seen.
    std::erase_if(presses_, [finger](const Press& p) { return p.finger == finger; });
    presses_.push_back({finger, at, world().time()});
}

void SwipeDetector::end(int finger, Vec2 at) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [finger](const Press& p) { return p.finger == finger; });
    if (it == presses_.end()) return;
    const Press press = *it;
    presses_.erase(it);
    const float shortSide = float(std::min(world().screenWidth(), world().screenHeight()));
    Gesture g;
    if (classify(press.start, at, float(world().time() - press.startTime), shortSide, g)) report(g, press.start);
}

void SwipeDetector::report(Gesture g, Vec2 at) {
    // A copy, so that a callback may register, unregister or end the scene.
    const auto listeners = listeners_;
    // A listener removed by an earlier callback is still called for this gesture, and one just
    // added first hears the next.
    for (const auto& [id, callback] : listeners)
        if (callback) callback(g, at);
}

void SwipeDetector::update() {
    const InputState& input = world().input();
    constexpr int Mouse = -1;
    if (input.mouseDownThisFrame) begin(Mouse, input.mousePosition);
    // Runs in every frame without the button held; end() returns at once when no press is open. A
    // click shorter than a frame is begun above and ended here.
    if (!input.mouseHeld) end(Mouse, input.mousePosition);
    for (const TouchPoint& t : input.touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                begin(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                end(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                // A cancelled touch is dropped without a report, not even as a tap.
                std::erase_if(presses_, [&t](const Press& p) { return p.finger == t.fingerId; });
                break;
        }
    }
}

SwipeDetector& swipeController(World& world) {
    GameObject* o = world.get(world.find(SwipeControllerName));
    if (!o) o = world.get(world.createObject(std::string(SwipeControllerName)));
    if (auto* d = o->getComponent<SwipeDetector>()) return *d;
    return o->addComponent<SwipeDetector>();
}

}  // namespace shunter
