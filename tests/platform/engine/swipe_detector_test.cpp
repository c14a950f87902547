/*
 * Feeds made-up touches and mouse states to the swipe detector, one world step per state, and
 * compares the gestures it reports with those expected. The helper world loads a scene whose
 * builder makes the controller, then listens to it and records each gesture with its position. A
 * gesture is reported when the finger lifts, at the place where it went down. Time counts as well
 * as distance, so the number of steps between press and lift is part of each case.
 */
#include "platform/engine/swipe_detector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;

struct Seen {
    Gesture gesture;
    Vec2 at;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Turns the records into text for failure messages; positions are cut to whole pixels, which the
// comparison itself does not do.
std::string describe(const std::vector<Seen>& seen) {
    std::string out;
    for (const Seen& s : seen)
        out += std::string(gestureName(s.gesture)) + "@" + std::to_string(int(s.at.x)) + "," +
               std::to_string(int(s.at.y)) + " ";
    return out.empty() ? "nothing" : out;
}

// A 1280x720 window (shorter side 720 pixels) with a detector that writes
// down what it reports.
struct DetectorWorld {
    // The listener keeps a pointer to this object, so it must stay where it was built and must not
    // be copied or moved while the detector can report.
    DetectorWorld() : world(nullptr, nullptr) {
        world.registerScene("S", [](World& w) { swipeController(w); });
        world.loadScene("S");
        step(world);
        step(world);
        // The scene's controller already exists by now, so this call finds it instead of making
        // another.
        detector = &swipeController(world);
        detector->addListener([this](Gesture g, Vec2 at) { seen.push_back({g, at}); });
    }
    // Each call is one frame of 1/60 s, with a fresh input that holds this finger alone.
    void touch(TouchPhase phase, Vec2 at, int finger = 0) {
        InputState input;
        input.touches.push_back({finger, phase, at, {}, 0});
        step(world, 1.f / 60, input);
    }
    // A finger down at `from`, held `frames` frames, lifted at `to`.
    void press(Vec2 from, Vec2 to, int frames) {
        touch(TouchPhase::Began, from);
        // The moves stop short of `to`, which only the lift reaches. With 1 frame there are no
        // moves, and the lift comes 1/60 s after the press; with 20 it comes a third of a second
        // after.
        for (int i = 1; i < frames; ++i) touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(frames)));
        touch(TouchPhase::Ended, to);
    }

    World world;
    SwipeDetector* detector = nullptr;
    std::vector<Seen> seen;
};

TEST(SwipeDetectorTest, TellsTapsFromSwipesInEightDirections) {
    constexpr Vec2 O{640, 360};
    struct Case {
        const char* what;
        Vec2 to;
        int frames;
        std::optional<Gesture> expected;
    };
    // Directions switch half-way between neighbours, at 22.5 degrees: 70 up over 200 across is
    // about 19 degrees and still right, 90 over 200 is about 24 and so up and right. Speed decides
    // the short ones: 30 pixels in 3 frames is a swipe, while the same 30 in 60 frames is too far
    // for a tap and too slow for a swipe.
    const Case cases[] = {
        {"a tap", O, 1, Gesture::Tap},
        {"a tap that wobbles a few pixels", O + Vec2{9, -8}, 3, Gesture::Tap},
        {"a tap held for two seconds", O + Vec2{4, 4}, 120, Gesture::Tap},
        {"up", O + Vec2{0, 200}, 20, Gesture::Up},
        {"down", O + Vec2{0, -200}, 20, Gesture::Down},
        {"left", O + Vec2{-200, 0}, 20, Gesture::Left},
        {"right", O + Vec2{200, 0}, 20, Gesture::Right},
        {"up and right", O + Vec2{150, 150}, 20, Gesture::UpRight},
        {"up and left", O + Vec2{-150, 150}, 20, Gesture::UpLeft},
        {"down and right", O + Vec2{150, -150}, 20, Gesture::DownRight},
        {"down and left", O + Vec2{-150, -150}, 20, Gesture::DownLeft},
        {"mostly right, a little up", O + Vec2{200, 70}, 20, Gesture::Right},
        {"more up than right past the half-way line", O + Vec2{200, 90}, 20, Gesture::UpRight},
        {"a long slow drag", O + Vec2{0, -300}, 240, Gesture::Down},
        {"a short fast flick", O + Vec2{-30, 0}, 3, Gesture::Left},
        {"a short slow drag", O + Vec2{-30, 0}, 60, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that no press or time carries over from the one before.
        DetectorWorld w;
        w.press(O, c.to, c.frames);
        std::vector<Seen> expected;
        if (c.expected) expected.push_back({*c.expected, O});
        EXPECT_EQ(w.seen, expected) << describe(w.seen);
    }
}

TEST(SwipeDetectorTest, ReportsNothingUntilTheFingerLiftsAndNothingForACancelledTouch) {
    DetectorWorld w;
    w.touch(TouchPhase::Began, {100, 100});
    w.touch(TouchPhase::Stationary, {100, 100});
    EXPECT_TRUE(w.seen.empty());
    w.touch(TouchPhase::Canceled, {100, 100});
    // The cancel has already forgotten the press, so this lift finds nothing to complete.
    w.touch(TouchPhase::Ended, {100, 100});  // a lift with no press of its own
    EXPECT_TRUE(w.seen.empty()) << describe(w.seen);
}

TEST(SwipeDetectorTest, FollowsEachFingerAndTheMouseOnTheirOwn) {
    DetectorWorld w;
    w.touch(TouchPhase::Began, {100, 100}, 1);
    w.touch(TouchPhase::Began, {600, 300}, 2);
    // Finger 2 lifts first, so its swipe is expected ahead of finger 1's tap although it went down
    // later.
    w.touch(TouchPhase::Ended, {600, 500}, 2);
    w.touch(TouchPhase::Ended, {102, 101}, 1);
    // A click inside one frame, then a drag with the button held.
    InputState click;
    // The button is not held at the end of this frame, so press and release both fall in it and a
    // tap is due at once.
    click.mouseDownThisFrame = true;
    click.mousePosition = {50, 60};
    step(w.world, 1.f / 60, click);
    // Copied from the click, so the button also counts as pressed in this frame; being held too,
    // it starts a drag.
    InputState down = click;
    down.mouseHeld = true;
    down.mousePosition = {400, 400};
    step(w.world, 1.f / 60, down);
    InputState held;
    held.mouseHeld = true;
    held.mousePosition = {300, 400};
    step(w.world, 1.f / 60, held);
    // No release is signalled: the detector has to see that the button is no longer held.
    InputState up;
    up.mousePosition = {200, 400};
    step(w.world, 1.f / 60, up);
    EXPECT_EQ(w.seen, (std::vector<Seen>{{Gesture::Up, {600, 300}},
                                         {Gesture::Tap, {100, 100}},
                                         {Gesture::Tap, {50, 60}},
                                         {Gesture::Left, {400, 400}}}))
        << describe(w.seen);
}

TEST(SwipeDetectorTest, ACallbackMayRemoveItselfAndAddAnother) {
    DetectorWorld w;
    int first = 0, second = 0;
    // Declared before the listener because the callback reads it by reference, and its value is
    // known only once addListener has returned.
    int id = 0;
    id = w.detector->addListener([&](Gesture, Vec2) {
        ++first;
        w.detector->removeListener(id);
        // Added in the middle of a report, the new listener must not hear that same gesture: after
        // two presses it has counted 1, not 2.
        w.detector->addListener([&](Gesture, Vec2) { ++second; });
    });
    w.press({10, 10}, {10, 10}, 1);
    w.press({10, 10}, {10, 10}, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.seen.size(), 2u);
}

TEST(SwipeDetectorTest, TheSceneKeepsOneSwipeController) {
    DetectorWorld w;
    EXPECT_EQ(&swipeController(w.world), w.detector);
    EXPECT_EQ(w.world.get(w.detector->handle())->name, SwipeControllerName);
}

}  // namespace
}  // namespace shunter
