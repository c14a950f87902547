/*
 * Walks objects along small paths with TargetWalkerFull and its variants 2 and 3, and checks where
 * they are after a known time. The fixture builds a path first, then a walker that refers to it,
 * and most tests then call Run and advance the world. Positions follow from segment length over
 * speed, so changing a point, a speed or a wait means working out the other numbers again. The
 * variants are told apart by running the same steps on each and expecting different ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/debug_log.h"
#include "yard/target_walker_full.h"
#include "yard/yard_test_support.h"

namespace shunter {
namespace {

using testing::runFrames;
using testing::runSeconds;

// Keeps each written line so that a test can compare the whole log, including that nothing was
// written.
class RecordingLog : public DebugLog {
public:
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// A walker object at the origin and a straight path along x (points every 2
// units unless told otherwise), made before the walker so that it wakes up
// with its route.
class TargetWalkerFullTest : public ::testing::Test {
protected:
    TargetWalkerFullTest() : world(nullptr, nullptr) { world.provide<DebugLog>(&log); }

    // Replaces pathObject, which makeWalker and addNodeBehaviour read, so it has to be called
    // before them. An earlier path stays in the world.
    ObjectHandle makePath(const std::vector<Vec3>& points, bool curve = false, int samples = 1) {
        pathObject = world.createObject("Path");
        auto& path = world.get(pathObject)->addComponent<Path>();
        path.curve = curve;
        path.sectionSamples = samples;
        for (Vec3 p : points) path.addPoint(p);
        return pathObject;
    }
    ObjectHandle alongX(int points) {
        std::vector<Vec3> p;
        // Four points, for example, lie at x = 0, 2, 4 and 6, so node n is at x = 2n.
        for (int i = 0; i < points; ++i) p.push_back({2.f * float(i), 0, 0});
        return makePath(p);
    }
    template <class Walker = TargetWalkerFull>
    Walker& makeWalker(float speed) {
        walkerObject = world.createObject("Walker");
        GameObject& o = *world.get(walkerObject);
        // The object is inactive while the component is added and filled in, so that it wakes up
        // with its path and speed already set and not with the defaults.
        o.setActive(false);
        auto& w = o.addComponent<Walker>();
        w.m_pathController = pathObject;
        w.m_speed = speed;
        // The walker's object gets no renderer, so its movement must not depend on being visible.
        w.m_runningOnlyWhenVisible = false;
        o.setActive(true);
        return w;
    }
    void addNodeBehaviour(int node, float wait, float speed) {
        ObjectHandle h = world.createObject("Node", pathObject);
        GameObject& o = *world.get(h);
        o.setActive(false);
        auto& b = o.addComponent<NodeBehaviour>();
        b.path = pathObject;
        b.node = node;
        b.waitTime = wait;
        b.speed = speed;
        o.setActive(true);
    }
    float x() { return world.get(walkerObject)->position().x; }

    // Declared before the world, which is given its address, so that the log is destroyed after
    // the world.
    RecordingLog log;
    World world;
    ObjectHandle pathObject, walkerObject;
};

TEST_F(TargetWalkerFullTest, PausesAtANodeWithABehaviourThenGoesOnAtItsSpeed) {
    alongX(4);
    // Node 2 is at x = 4, reached after 2 s at speed 2. The pause lasts from 2 s to 3 s, so the
    // checks at 2.5 s and 2.9 s both find x = 4. At 3.25 s speed 4 has added one unit; the old
    // speed would have given only 4.5.
    addNodeBehaviour(2, 1, 4);
    TargetWalkerFull& w = makeWalker(2);
    EXPECT_FALSE(w.m_running);  // made ready, not started
    w.Run();
    runSeconds(world, 2.5f);  // two segments of a second, then into the pause
    EXPECT_NEAR(x(), 4, 0.05);
    EXPECT_TRUE(w.pausing());
    runSeconds(world, 0.4f);
    EXPECT_NEAR(x(), 4, 0.05);
    runSeconds(world, 0.35f);  // a quarter second at speed 4 after the pause
    EXPECT_NEAR(x(), 5, 0.2);
    runSeconds(world, 0.5f);
    EXPECT_FALSE(w.m_running);
    EXPECT_NEAR(x(), 6, 0.1);
}

TEST_F(TargetWalkerFullTest, SetNextNodeWalksBackAndStopsThere) {
    alongX(5);
    TargetWalkerFull& w = makeWalker(4);
    w.setNextNode(0);  // already the recorded node
    EXPECT_FALSE(w.m_running);
    w.Run();
    while (w.targetIndex() < 3) runFrames(world, 1);
    // The walker is now heading for node 3 or beyond, so node 1 lies behind it. It must turn round
    // and stop at x = 2 instead of going on to the end at x = 8.
    w.setNextNode(1);
    EXPECT_TRUE(w.back);
    runSeconds(world, 3);
    EXPECT_FALSE(w.m_running);
    EXPECT_NEAR(x(), 2, 0.1);
    EXPECT_EQ(w.CurrentNode(), 1);
}

TEST_F(TargetWalkerFullTest, ReportsEachNewNodeWithItsPointObject) {
    alongX(3);
    TargetWalkerFull& w = makeWalker(8);
    std::vector<std::pair<int, std::string>> reports;
    w.OnChangeNode = [&](int node, ObjectHandle point) { reports.emplace_back(node, world.get(point)->name); };
    w.Run();
    runSeconds(world, 1);
    EXPECT_FALSE(w.m_running);
    // Node 0, where the walk starts, is not reported. The order counts as well as the contents.
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{1, "point1"}, {2, "point2"}}));
}

TEST_F(TargetWalkerFullTest, TurnsTowardsWhereItGoesUnlessToldToKeepItsRotation) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        makePath({{0, 0, 0}, {4, 0, 0}});
        TargetWalkerFull& w = makeWalker(2);
        w.m_keepRotation = keep;
        w.Run();
        runSeconds(world, 1);
        const float z = world.get(walkerObject)->eulerAngles().z;
        // Facing along +x is a turn of -90 degrees, which may also be read as 270. The remainder
        // by 360 makes both come out as 0.
        EXPECT_NEAR(std::remainder(z - (keep ? 0.f : -90.f), 360.f), 0, 1e-2);
    }
}

TEST_F(TargetWalkerFullTest, PingPongAndWrapKeepWalking) {
    struct Case {
        const char* name;
        bool pingPong, wrap;
    };
    // Two segments of a second out, then back (ping-pong) or round (wrap).
    for (Case c : {Case{"ping-pong", true, false}, Case{"wrap", false, true}}) {
        SCOPED_TRACE(c.name);
        makePath({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
        TargetWalkerFull& w = makeWalker(2);
        w.m_return = c.pingPong;
        w.m_rotate = c.wrap;
        w.Run();
        // A plain walk of 4 units at speed 2 would be over after 2 s, so still running here shows
        // that the end was not final.
        runSeconds(world, 2.5f);  // at the far end, turning back or round
        EXPECT_TRUE(w.m_running);
        runSeconds(world, 2.0f);
        EXPECT_TRUE(w.m_running);
        EXPECT_LT(x(), 4);
    }
}

TEST_F(TargetWalkerFullTest, OnlyTheFirstKindFollowsPointsThatMove) {
    struct Case {
        const char* name;
        bool follows;
    };
    for (Case c : {Case{"TargetWalkerFull", true}, Case{"TargetWalkerFull2", false}}) {
        SCOPED_TRACE(c.name);
        ObjectHandle path = makePath({{2, 0, 0}});
        // Both arms bind to the base class, so the steps below are the same for the two kinds.
        TargetWalkerFull& w = c.follows ? makeWalker(2) : makeWalker<TargetWalkerFull2>(2);
        w.resetWalker();
        w.Run();
        runSeconds(world, 0.5f);
        // The point moves halfway through the one-second segment. The first kind ends at the new
        // height of 3, the second at the old height of 0.
        world.get(world.get(path)->findChild("point0"))->setPosition({2, 3, 0});
        runSeconds(world, 2);
        EXPECT_FALSE(w.m_running);
        EXPECT_NEAR(world.get(walkerObject)->position().y, c.follows ? 3 : 0, 0.05);
    }
}

TEST_F(TargetWalkerFullTest, TheThirdKindTakesThePathsSwitchesWhenCreated) {
    makePath({{0, 0, 0}, {2, 0, 0}});
    world.component<Path>(pathObject)->setReturn(true);
    EXPECT_FALSE(makeWalker(2).m_return);
    // The switch is read while the walker is being made, so the path must be set before makeWalker
    // and each check needs a new walker.
    EXPECT_TRUE(makeWalker<TargetWalkerFull3>(2).m_return);
    world.component<Path>(pathObject)->setLoop(true);
    EXPECT_TRUE(makeWalker<TargetWalkerFull3>(2).m_rotate);
}

TEST_F(TargetWalkerFullTest, OnlyTheSecondKindLogsALoopedCurveComingRound) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        log.lines.clear();
        makePath({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, true, 2);
        world.component<Path>(pathObject)->setLoop(true);
        TargetWalkerFull& w = second ? makeWalker<TargetWalkerFull2>(20) : makeWalker(20);
        w.resetWalker();
        w.Run();
        runSeconds(world, 3);
        // A loop set on the path closes the curve but does not make the walk endless: it stops
        // after one round, back at node 0.
        EXPECT_FALSE(w.m_running);
        EXPECT_EQ(w.CurrentNode(), 0);
        EXPECT_EQ(log.lines, second ? std::vector<std::string>{"RESET TO BACK"} : std::vector<std::string>{});
    }
}

TEST_F(TargetWalkerFullTest, InPhysicsModeTheFixedStepsMoveTheBody) {
    alongX(2);
    TargetWalkerFull& w = makeWalker(4);
    world.get(walkerObject)->addComponent<RigidBody>().isKinematic = true;
    w.m_usePhysics = true;
    w.Run();
    // A quarter second at speed 4 is one unit. The bound is only half of that, leaving room for
    // the fixed steps to lag behind the frames.
    runSeconds(world, 0.25f);
    EXPECT_GT(x(), 0.5f);
    runSeconds(world, 1);
    EXPECT_FALSE(w.m_running);
    EXPECT_NEAR(x(), 2, 0.1);
}

}  // namespace
}  // namespace shunter
