/*
 * Drives a path through a world with no render device: points are added, then the route or the
 * sampled curve is compared with positions worked out by hand. The fixture covers the geometry and
 * the loop and return flags. Node behaviours need a loaded scene, so their test builds its own
 * world and steps it until they have registered with their path.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

class PathTest : public ::testing::Test {
protected:
    PathTest() : world(nullptr, nullptr) {
        pathObject = world.createObject("Path");
        path = &world.get(pathObject)->addComponent<Path>();
    }

    World world;
    ObjectHandle pathObject;
    // Points into the component owned by the world, and is used after further objects are created,
    // so adding points must not move the component.
    Path* path;
};

TEST_F(PathTest, StraightRouteIsThePointsWorldPositions) {
    world.get(pathObject)->setPosition({1, 0, 0});  // points follow their parent
    path->addPoint({0, 0, 0});
    ObjectHandle mid = path->addPoint({5, 2, 1});
    path->addPoint({5, 6, 1});
    EXPECT_EQ(world.get(mid)->name, "point1");
    EXPECT_EQ(world.get(mid)->parent(), pathObject);
    world.get(pathObject)->translate({0, 1, 0});
    std::vector<Vec3> r = path->route();
    ASSERT_EQ(r.size(), 3u);
    // addPoint takes a world position: the parent at x 1 leaves the point's 5 alone. The later
    // move of the parent by 1 in y carries the point from 2 to 3.
    EXPECT_EQ(r[1], (Vec3{5, 3, 1}));
    world.destroyImmediate(mid);
    EXPECT_EQ(path->route().size(), 2u);
}

TEST_F(PathTest, CurvePassesThroughEveryPointAtTheSectionBoundaries) {
    std::vector<Vec3> pts{{0, 0, 0}, {4, 3, 0}, {8, 0, 0}, {12, 3, 0}};
    for (Vec3 p : pts) path->addPoint(p);
    struct Case {
        bool loop;
        int samples;
    };
    for (Case c : {Case{false, 1}, Case{false, 5}, Case{true, 4}}) {
        path->setLoop(c.loop);
        std::vector<Vec3> s = path->sampleCurve(c.samples);
        size_t sections = c.loop ? pts.size() : pts.size() - 1;
        // Neighbouring sections share a node, so only one sample is added at the end: 3 open
        // sections of 5 give 16, and 4 looped sections of 4 give 17.
        ASSERT_EQ(s.size(), sections * size_t(c.samples) + 1);
        for (size_t k = 0; k <= sections; ++k) {
            // In a loop the last node is the first point again, which the remainder brings about:
            // k = 4 of 4 points gives point 0.
            Vec3 expected = pts[k % pts.size()];
            EXPECT_NEAR(Vec3::distance(s[k * size_t(c.samples)], expected), 0, 1e-4)
                << "loop " << c.loop << " samples " << c.samples << " node " << k;
        }
    }
}

TEST_F(PathTest, CurveIsSmoothAtTheInnerPoints) {
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4, 3, 0}, Vec3{8, 0, 0}}) path->addPoint(p);
    // With 50 samples a section, sample 50 is point 1 itself, so 49 and 51 are its close
    // neighbours on either side.
    std::vector<Vec3> s = path->sampleCurve(50);
    // Directions just before and after point 1 agree: no corner there.
    Vec2 in = (s[50] - s[49]).xy().normalized();
    Vec2 out = (s[51] - s[50]).xy().normalized();
    EXPECT_LT(Vec2::angle(in, out), 5.f);
    // A straight route has a corner of about 74 degrees there.
    EXPECT_GT(Vec2::angle(Vec2{4, 3}, Vec2{4, -3}), 70.f);
}

TEST_F(PathTest, CurveModeRouteUsesTheSectionSampleCount) {
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}}) path->addPoint(p);
    path->curve = true;
    path->sectionSamples = 3;
    // Two sections of 3 samples and the closing one: 2 * 3 + 1 = 7.
    EXPECT_EQ(path->route().size(), 7u);
    path->sectionSamples = 0;  // at least one sample a section
    EXPECT_EQ(path->route().size(), 3u);
}

TEST_F(PathTest, FewPointsAreTheirOwnCurve) {
    EXPECT_TRUE(path->sampleCurve(4).empty());
    path->addPoint({1, 2, 3});
    EXPECT_EQ(path->sampleCurve(4), (std::vector<Vec3>{{1, 2, 3}}));
}

TEST_F(PathTest, LoopAndReturnExcludeEachOther) {
    path->setLoop(true);
    path->setReturn(true);
    EXPECT_TRUE(path->returns());
    EXPECT_FALSE(path->loop());
    path->setLoop(true);
    EXPECT_FALSE(path->returns());
    // Turning the loop off does not bring back the return that it had cleared.
    path->setLoop(false);
    EXPECT_FALSE(path->loop());
    EXPECT_FALSE(path->returns());
}

TEST(PathNodes, NodeBehavioursRegisterThemselvesAndTheFirstOneCounts) {
    World world(nullptr, nullptr);
    // Node behaviours register in awake, so they are set up as a scene builder does.
    world.registerScene("S", [](World& w) {
        ObjectHandle p = w.createObject("Path");
        w.get(p)->addComponent<Path>();
        ObjectHandle other = w.createObject("OtherPath");
        w.get(other)->addComponent<Path>();
        struct Spec {
            ObjectHandle path;
            int node;
            float wait, speed;
        };
        // Node 2 of the first path is given twice, to show which one counts, and node 1 belongs to
        // the other path only.
        for (Spec s : {Spec{p, 2, 1, 3}, Spec{p, 2, 9, 9}, Spec{p, 0, 0, 7}, Spec{other, 1, 4, 4}}) {
            auto& b = w.get(w.createObject("node"))->addComponent<NodeBehaviour>();
            b.path = s.path;
            b.node = s.node;
            b.waitTime = s.wait;
            b.speed = s.speed;
        }
    });
    world.loadScene("S");
    testing::step(world);
    testing::step(world);
    const Path* path = world.component<Path>(world.find("Path"));
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->nodeBehaviour(2), nullptr);
    EXPECT_EQ(path->nodeBehaviour(2)->waitTime, 1);
    EXPECT_EQ(path->nodeBehaviour(2)->speed, 3);
    EXPECT_EQ(path->nodeBehaviour(0)->speed, 7);
    EXPECT_EQ(path->nodeBehaviour(1), nullptr);  // the other path's
    EXPECT_EQ(path->nodeBehaviour(5), nullptr);
    // All the behaviour objects share the name, and find gives the earliest, which holds the first
    // entry for node 2. The second, with wait 9, then takes over, so a duplicate has to be
    // remembered rather than dropped when it registers.
    world.destroyImmediate(world.find("node"));
    ASSERT_NE(path->nodeBehaviour(2), nullptr);
    EXPECT_EQ(path->nodeBehaviour(2)->waitTime, 9);
}

}  // namespace
}  // namespace shunter
