/*
 * Steps a ScrollMotion frame by frame with made-up pointer, wheel and clock values, and checks
 * where the list ends up and at what speed. The List helper keeps y and the time between frames,
 * since step takes the current y and returns the new one. Covered are dragging with its dead zone,
 * coasting after a flick, the wheel, and the clamping at both ends.
 */
#include "menus/scroll_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace shunter {
namespace {

constexpr float Frame = 1.f / 60;
using Phase = ScrollPointer::Phase;

// A list 30 units tall in a view of 10: y runs from 0 to 20.
struct List {
    ScrollMotion motion;
    float y = 0;
    double now = 0;
    List() { motion.contentHeight = 30; }

    void frame(ScrollPointer pointer = {}, float wheel = 0) {
        // The clock and deltaTime move by the same amount, so whatever is timed by either one
        // agrees.
        now += Frame;
        ScrollFrame f;
        f.wheel = wheel;
        f.pointer = pointer;
        f.now = now;
        f.deltaTime = Frame;
        f.viewHeight = 10;
        y = motion.step(y, f);
    }
    // The press itself carries no movement; the drag starts with the next frame.
    void press() { frame({Phase::Began, 0, 0}); }
    void move(float dy) { frame({Phase::Moved, dy, Frame}); }
    void lift() { frame({Phase::Ended, 0, 0}); }
    // Drags by the given amounts, one frame each, and lifts.
    void drag(const std::vector<float>& moves) {
        press();
        for (float d : moves) move(d);
        lift();
    }
};

TEST(ScrollMotion, WorksOutItsBoundsFromTheView) {
    struct Case {
        float contentHeight, viewHeight, overflow;
        float expectedView, expectedContent, expectedOverflow;
    };
    const Case cases[] = {
        {30, 0, 0, 10, 30, 20},  // the camera's view
        {0, 0, 0, 10, 10, 0},    // no content: exactly one view
        {6, 0, 0, 10, 6, 0},     // shorter than the view: no scrolling
        {30, 0, 4, 10, 30, 4},   // a set overflow stands
        {30, 0, -3, 10, 30, 0},  // a negative one counts as none
        {30, 12, 0, 12, 30, 18},
    };
    // step writes the worked-out bounds back into its fields. An overflow of 0 is replaced by
    // content less view, as in 30 - 12 = 18, but never by less than 0: 6 - 10 gives 0. A view
    // height of 0 takes the one of the frame.
    for (const Case& c : cases) {
        ScrollMotion m;
        m.contentHeight = c.contentHeight;
        m.viewHeight = c.viewHeight;
        m.contentOverflowY = c.overflow;
        ScrollFrame f;
        f.viewHeight = 10;
        m.step(0, f);
        EXPECT_EQ(m.viewHeight, c.expectedView);
        EXPECT_EQ(m.contentHeight, c.expectedContent);
        EXPECT_EQ(m.contentOverflowY, c.expectedOverflow);
    }
}

TEST(ScrollMotion, FollowsTheFingerOutsideTheDeadZoneAndClampsAtBothEnds) {
    List list;
    list.press();
    list.move(0.05f);
    list.move(0.05f);
    // The finger is 0.1 from where it landed, which is still inside the dead zone; the next move
    // takes it to 0.2 and out.
    EXPECT_EQ(list.y, 0);
    EXPECT_EQ(list.motion.scrollVelocity, 0);
    // Leaving the dead zone catches up with the whole way the finger went.
    list.move(0.1f);
    EXPECT_FLOAT_EQ(list.y, 0.2f);
    list.move(2);
    EXPECT_FLOAT_EQ(list.y, 2.2f);
    // The speed is the last move over its frame time: 2 / (1 / 60) is 120 units a second.
    EXPECT_FLOAT_EQ(list.motion.scrollVelocity, 2 / Frame);
    list.move(-5);
    // 2.2 - 5 would be -2.8; the list stops at 0 and loses its speed there.
    EXPECT_EQ(list.y, 0);
    EXPECT_EQ(list.motion.scrollVelocity, 0);
    list.move(50);
    EXPECT_EQ(list.y, 20);
    list.lift();
}

TEST(ScrollMotion, AWobblingTapNeitherScrollsNorLeavesASpeed) {
    List list;
    list.y = 4;
    // From the landing point the finger is 0.06, 0.02 and then 0.07 away, so it stays in the dead
    // zone throughout.
    list.drag({0.06f, -0.04f, 0.05f});
    EXPECT_EQ(list.y, 4);
    EXPECT_EQ(list.motion.scrollVelocity, 0);
    EXPECT_FALSE(list.motion.coasting());
}

TEST(ScrollMotion, AFlickCoastsSlowerAndSlowerThenStops) {
    List list;
    list.drag({0.3f, 0.3f, 0.3f});
    const float lifted = list.y;
    ASSERT_TRUE(list.motion.coasting());
    // Larger than a real step, so the first one passes the comparison.
    float lastStep = 1e9f;
    int frames = 0;
    // The limit of 600 frames, ten seconds, turns a coast that never ends into a failure instead
    // of a hang.
    while (list.motion.coasting() && frames < 600) {
        const float before = list.y;
        list.frame();
        const float stepUp = list.y - before;
        EXPECT_GE(stepUp, 0);
        EXPECT_LE(stepUp, lastStep + 1e-5f);
        lastStep = stepUp;
        ++frames;
    }
    EXPECT_GT(list.y, lifted + 1);
    // The coast ends when f reaches the inertia duration: about 0.95 * 0.95 s.
    EXPECT_NEAR(frames * Frame, 0.95f * 0.95f, 2 * Frame);
    const float rest = list.y;
    list.frame();
    EXPECT_EQ(list.y, rest);
}

TEST(ScrollMotion, AFingerLandingOnACoastStopsItAndRemembersItsSpeed) {
    List list;
    list.drag({0.3f, 0.3f, 0.3f});
    list.frame();
    const float coasting = list.motion.scrollVelocity;
    ASSERT_GT(coasting, 0);
    list.press();
    EXPECT_EQ(list.motion.scrollVelocity, 0);
    // The press stops the list but keeps the speed it had. A second press on the resting list sets
    // this back to 0.
    EXPECT_EQ(list.motion.velocityWhenPressed, coasting);
    list.lift();
    list.press();
    EXPECT_EQ(list.motion.velocityWhenPressed, 0);
}

TEST(ScrollMotion, AFingerThatStopsBeforeLiftingLeavesTheListAtRest) {
    List list;
    list.press();
    list.move(0.5f);
    list.move(0.5f);
    // One still frame in a flick keeps its speed; a longer stop does not.
    list.frame({Phase::Stationary, 0, Frame});
    EXPECT_GT(list.motion.scrollVelocity, 0);
    // Ten still frames, a sixth of a second, are enough to drop the speed before the lift.
    for (int i = 0; i < 10; ++i) list.frame({Phase::Stationary, 0, Frame});
    list.lift();
    EXPECT_FALSE(list.motion.coasting());
}

TEST(ScrollMotion, TheWheelReadsOnTowardsThePlayerAndStopsACoast) {
    List list;
    list.frame({}, -2);
    // A negative wheel value raises y, one wheelStep per unit; the positive 5 below goes past the
    // start and is clamped to 0.
    EXPECT_FLOAT_EQ(list.y, 2 * list.motion.wheelStep);
    list.frame({}, 5);
    EXPECT_EQ(list.y, 0);
    list.drag({0.3f, 0.3f});
    list.frame({}, -1);
    EXPECT_FALSE(list.motion.coasting());
}

TEST(ScrollMotion, ACoastIsClampedAtTheEndAndStopsThere) {
    List list;
    list.y = 19;
    // The drag takes y from 19 to 19.9, so the coast has only 0.1 left to the end at 20.
    list.drag({0.3f, 0.3f, 0.3f});
    for (int i = 0; i < 10; ++i) list.frame();
    EXPECT_EQ(list.y, 20);
    EXPECT_EQ(list.motion.scrollVelocity, 0);
}

}  // namespace
}  // namespace shunter
