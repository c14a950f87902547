/*
 * Checks how TargetWalker moves one object along a path: from where it stands to each point in
 * turn, at a steady speed, until it arrives and destroys the path. The fixture keeps a single
 * walker for the whole test, and follow gives it a new path and restarts it. Tests with several
 * cases therefore put the object back or choose a start before each one. Visibility, broken
 * speeds, vanished paths and changes of node are then tried against this basic walk.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "yard/target_walker.h"
#include "yard/yard_test_support.h"

namespace shunter {
namespace {

using testing::FrameTime;
using testing::runFrames;
using testing::runSeconds;

// One walker on an object with a small sprite, and paths made to order.
class TargetWalkerTest : public ::testing::Test {
protected:
    TargetWalkerTest() : world(nullptr, nullptr) {
        world.sprites().add("dot", Image(10, 10, {255, 255, 255, 255}), 100);
        world.camera().orthoSize = 30;  // x within about 53 of the origin is on screen
        walkerObject = world.createObject("Walker");
        world.get(walkerObject)->addComponent<SpriteRenderer>().setSprite("dot");
        walker = &world.get(walkerObject)->addComponent<TargetWalker>();
    }

    ObjectHandle makePath(const std::vector<Vec3>& points, bool curve = false, int samples = 1) {
        ObjectHandle h = world.createObject("Path");
        auto& path = world.get(h)->addComponent<Path>();
        path.curve = curve;
        path.sectionSamples = samples;
        for (Vec3 p : points) path.addPoint(p);
        return h;
    }
    // Sets the fields before resetController, which starts the walk from the object's present
    // place. The path is used up on arrival, so each walk needs a new one.
    void follow(ObjectHandle path, float speed) {
        walker->m_pathController = path;
        walker->m_speed = speed;
        walker->resetController();
    }
    Vec3 position() { return world.get(walkerObject)->position(); }

    World world;
    ObjectHandle walkerObject;
    // Points into the component owned by walkerObject, so it must not be used once that object is
    // destroyed.
    TargetWalker* walker;
};

TEST_F(TargetWalkerTest, TwoPointPathRunsFromTheObjectToEachPointThenArrives) {
    // The object starts at the origin, which is not a point of the path, so there are two
    // segments: 4 units in 0.8 s and 3 units in 0.6 s. The checks at 0.4 s, 1.1 s and 1.5 s fall
    // halfway along the first, halfway up the second and after the arrival at 1.4 s.
    ObjectHandle path = makePath({{4, 0, 0}, {4, 3, 0}});
    follow(path, 5);
    ASSERT_TRUE(walker->m_running);
    runSeconds(world, 0.4f);  // half of the first segment (4 units)
    EXPECT_NEAR(position().x, 2, 0.1);
    EXPECT_NEAR(position().y, 0, 1e-4);
    runSeconds(world, 0.7f);  // past point 0, on the way up to point 1
    EXPECT_TRUE(walker->m_running);
    EXPECT_NEAR(position().x, 4, 0.1);
    EXPECT_GT(position().y, 0.5f);
    runSeconds(world, 0.5f);
    EXPECT_FALSE(walker->m_running);
    EXPECT_EQ(position(), (Vec3{4, 3, 0}));
    EXPECT_FALSE(world.alive(path));
    EXPECT_TRUE(world.find("point0").isNone());
}

TEST_F(TargetWalkerTest, ArrivalKeepsTheObjectsOwnDepth) {
    world.get(walkerObject)->setPosition({0, 0, -2});
    // The first point is where the object already stands, so the walk begins with a segment of no
    // length.
    follow(makePath({{0, 0, -2}, {1, 1, -2}}), 5);
    runSeconds(world, 1);
    EXPECT_FALSE(walker->m_running);
    EXPECT_EQ(position(), (Vec3{1, 1, -2}));
}

TEST_F(TargetWalkerTest, SegmentTimeIsLengthOverSpeed) {
    struct Case {
        float speed, length, seconds;
    };
    for (Case c : {Case{5, 10, 2}, Case{3, 3.3f, 1.1f}, Case{6, 7.3f, 7.3f / 6}, Case{14, 28, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(c.speed) + " over " + ::testing::PrintToString(c.length));
        world.get(walkerObject)->setPosition({0, 0, 0});
        follow(makePath({{c.length, 0, 0}}), c.speed);
        // Brackets the arrival: 10 units at speed 5 take 2 s, so the walker must still be moving
        // three frames before that and be done two frames after it. The end position is compared
        // exactly, since arrival puts the object on the point itself.
        runSeconds(world, c.seconds - 3 * FrameTime);
        EXPECT_TRUE(walker->m_running);
        EXPECT_LT(position().x, c.length);
        runFrames(world, 5);
        EXPECT_FALSE(walker->m_running);
        EXPECT_EQ(position().x, c.length);
    }
}

TEST_F(TargetWalkerTest, AdvancesOffScreenOnlyWhenNotTiedToVisibility) {
    struct Case {
        const char* name;
        bool onlyWhenVisible;
        bool hasRenderer;
        Vec3 start;
        bool moves;
    };
    const Case cases[] = {
        {"visible, tied", true, true, {0, 0, 0}, true},
        {"off screen, tied", true, true, {100, 0, 0}, false},
        {"no renderer, tied", true, false, {0, 0, 0}, false},
        {"off screen, untied", false, true, {100, 0, 0}, true},
        {"no renderer, untied", false, false, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A disabled renderer stands for a missing one, so the same object can serve all five
        // cases.
        world.get(walkerObject)->getComponent<SpriteRenderer>()->setEnabled(c.hasRenderer);
        world.get(walkerObject)->setPosition(c.start);
        walker->m_runningOnlyWhenVisible = c.onlyWhenVisible;
        follow(makePath({c.start + Vec3{2, 0, 0}}), 5);
        runFrames(world, 10);
        // A walker that may not move is held, not stopped: it stays running in each case, and only
        // its position tells the cases apart.
        EXPECT_TRUE(walker->m_running);
        EXPECT_EQ(position().x != c.start.x, c.moves);
    }
}

TEST_F(TargetWalkerTest, HidingTheRendererMidwayHoldsAVisibleOnlyWalker) {
    follow(makePath({{5, 0, 0}}), 5);
    runSeconds(world, 0.5f);
    const float reached = position().x;
    world.get(walkerObject)->getComponent<SpriteRenderer>()->setEnabled(false);
    // The remaining 2.5 units would take half a second, so a walker that ignored the hidden
    // renderer would have arrived by now.
    runSeconds(world, 2);
    EXPECT_TRUE(walker->m_running);
    EXPECT_EQ(position().x, reached);
}

TEST_F(TargetWalkerTest, StandingOnTheFirstPointOrAStillFrameNeverLosesThePosition) {
    world.get(walkerObject)->setPosition({1, 1, 0});
    // The object stands on the first point and the second is in the same place, so two segments
    // have no length. With a frame of no time as well, progress taken as time over duration would
    // be 0 / 0, and the resulting NaN would spread into the position.
    follow(makePath({{1, 1, 0}, {1, 1, 0}, {3, 1, 0}}), 5);
    world.frame(0, {}, testing::ScreenW, testing::ScreenH);
    world.frame(0, {}, testing::ScreenW, testing::ScreenH);
    EXPECT_FALSE(std::isnan(position().x));
    runSeconds(world, 1);
    EXPECT_FALSE(walker->m_running);
    EXPECT_EQ(position(), (Vec3{3, 1, 0}));
}

TEST_F(TargetWalkerTest, BrokenSpeedsLeaveTheWalkerWhereItIs) {
    // Length over speed gives an infinite, a negative and a NaN duration here. None of them may
    // move the object or count as an arrival, so the walker stays running on the spot.
    for (float speed : {0.f, -5.f, std::nanf("")}) {
        SCOPED_TRACE(speed);
        world.get(walkerObject)->setPosition({0, 0, 0});
        follow(makePath({{4, 0, 0}}), speed);
        runFrames(world, 30);
        EXPECT_TRUE(walker->m_running);
        EXPECT_EQ(position(), (Vec3{0, 0, 0}));
    }
}

TEST_F(TargetWalkerTest, WithoutAPathNothingStartsAndAfterArrivalRunningAgainGoesNowhere) {
    walker->resetController();
    EXPECT_FALSE(walker->m_running);
    runFrames(world, 5);
    EXPECT_EQ(position(), (Vec3{0, 0, 0}));

    follow(makePath({{1, 0, 0}}), 10);
    runSeconds(world, 0.5f);
    ASSERT_FALSE(walker->m_running);
    // Arrival destroyed the path, so there is no route left; the walker must stop again by itself
    // and keep its place.
    walker->Run();
    runFrames(world, 3);
    EXPECT_FALSE(walker->m_running);
    EXPECT_EQ(position(), (Vec3{1, 0, 0}));
}

// The walker owns its path until it arrives, takes another or goes, and the
// path may go before it (with the rails it was made under): in no order of
// these does the walker reach for a path that is gone.
TEST_F(TargetWalkerTest, APathThatHasGoneIsNeverReachedForAgain) {
    // A path under rails of its own, which a restart destroys with it.
    auto pathUnderRails = [this](Vec3 to) {
        ObjectHandle path = makePath({to});
        world.get(path)->setParent(world.createObject("Rails"));
        walker->takePath(path);
        walker->resetController();
        runFrames(world, 2);
        return world.get(path)->parent();
    };
    // Arrived, then given another.
    ObjectHandle first = makePath({{1, 0, 0}});
    walker->takePath(first);
    walker->resetController();
    runSeconds(world, 0.5f);
    ASSERT_FALSE(walker->m_running);
    EXPECT_FALSE(world.alive(first)) << "arrival destroys the path";
    walker->takePath(makePath({{2, 0, 0}}));
    walker->resetController();
    runSeconds(world, 0.5f);
    // Its path gone mid-way, then given another.
    world.destroyImmediate(pathUnderRails({50, 0, 0}));
    walker->takePath(makePath({{3, 0, 0}}));
    runFrames(world, 2);
    // Its path gone mid-way, then the walker goes too.
    world.destroyImmediate(pathUnderRails({60, 0, 0}));
    world.destroyImmediate(walkerObject);
    runFrames(world, 2);
    // The count covers the whole test, so one stale use in any of the orders above fails it, and
    // the message names the last handle concerned.
    EXPECT_EQ(world.staleHandleUses(), 0u) << world.lastStaleHandleName();
}

TEST_F(TargetWalkerTest, SetNextNodeEndsTheSegmentAtTheNextStepButNotTwice) {
    // At speed 1 the first point is 100 units away, so within these few frames the target can
    // change only through setNextNode.
    follow(makePath({{100, 0, 0}, {100, 100, 0}, {0, 100, 0}}), 1);
    runFrames(world, 2);
    ASSERT_EQ(walker->targetIndex(), 0);
    walker->setNextNode(0);  // already the recorded node
    runFrames(world, 1);
    EXPECT_EQ(walker->targetIndex(), 0);

    walker->setNextNode(1);
    runFrames(world, 1);
    EXPECT_EQ(walker->targetIndex(), 1);
    // The target moves on at once, but the recorded node stays 0 because point 0 was never
    // reached.
    EXPECT_EQ(walker->CurrentNode(), 0);
    const Vec3 turnedAt = position();
    EXPECT_LT(turnedAt.x, 1);  // the new segment starts where the object stood

    // Asking for the same node again must not end the new segment too, which would take the target
    // on to 2.
    walker->setNextNode(1);
    runFrames(world, 1);
    EXPECT_EQ(walker->targetIndex(), 1);
}

TEST_F(TargetWalkerTest, CurrentNodeCountsPathPointsInCurveMode) {
    follow(makePath({{2, 0, 0}, {4, 2, 0}, {6, 0, 0}}, true, 4), 20);
    ASSERT_EQ(walker->route().size(), 9u);  // 4 samples for each of two sections, and the last point
    runFrames(world, 1);
    // Walk until the walker heads past sample 4 (point 1).
    for (int i = 0; i < 600 && walker->targetIndex() <= 4; ++i) runFrames(world, 1);
    // Route samples are turned into path points: with 4 samples to a section, sample 4 is point 1.
    // The loop above gives up after 600 frames, so a walker that is stuck fails here instead of
    // hanging the test.
    EXPECT_EQ(walker->CurrentNode(), 1);
    runSeconds(world, 2);
    EXPECT_FALSE(walker->m_running);
    EXPECT_EQ(position(), (Vec3{6, 0, 0}));
}

}  // namespace
}  // namespace shunter
