#include <gtest/gtest.h>

#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

using testing::step;

class Physics : public ::testing::Test {
protected:
    Physics() : world(nullptr, nullptr) {}

    ObjectHandle box(const char* name, Vec3 at, Vec2 size) {
        ObjectHandle h = world.createObject(name);
        world.get(h)->setPosition(at);
        world.get(h)->addComponent<BoxCollider>().size = size;
        return h;
    }

    World world;
};

TEST_F(Physics, PointCastFindsTheFrontmostActiveColliderContainingThePoint) {
    // A dock at the back, a dialog panel over it, a button on the panel.
    ObjectHandle dock = box("dock", {0, 0, 5}, {10, 2});
    ObjectHandle panel = box("panel", {0, 0, -1}, {6, 6});
    ObjectHandle button = box("button", {1, 1, -2}, {1, 1});
    ObjectHandle hidden = box("hidden", {0, 0, -9}, {20, 20});
    world.get(hidden)->setActive(false);
    ObjectHandle off = box("off", {0, 0, -8}, {20, 20});
    world.get(off)->getComponent<BoxCollider>()->setEnabled(false);
    ObjectHandle popping = box("popping", {0, 0, -7}, {20, 20});
    world.get(popping)->setLocalScale({0, 0, 1});  // scaled to nothing, as at the start of a pop-in
    struct Case {
        Vec2 point;
        ObjectHandle expected;
    };
    for (Case c : {Case{{1, 1}, button}, Case{{1.5f, 1.5f}, button}, Case{{-1, -1}, panel},
                   Case{{4, 0}, dock}, Case{{4, 1.5f}, {}}, Case{{20, 0}, {}}}) {
        RaycastHit hit = world.raycast(c.point);
        EXPECT_EQ(hit.object, c.expected) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.hit(), !c.expected.isNone());
    }
    world.destroyImmediate(button);
    EXPECT_EQ(world.raycast({1, 1}).object, panel);
}

TEST_F(Physics, DepthIsTheWorldDepthOfNestedColliders) {
    // A wagon drawn over its dock: the dock at the back, the wagon a child of
    // a track object at the back too, but pulled forward by its own depth.
    ObjectHandle track = world.createObject("track");
    world.get(track)->setPosition({0, 0, 4});
    ObjectHandle dock = box("dock", {0, 0, 1}, {6, 2});
    ObjectHandle wagon = box("wagon", {0, 0, 0}, {1, 1});
    ASSERT_TRUE(world.get(wagon)->setParent(track));
    world.get(wagon)->setLocalPosition({0, 0, -2});  // world depth 2: behind the dock
    EXPECT_EQ(world.raycast({0, 0}).object, dock);
    world.get(wagon)->setLocalPosition({0, 0, -4});  // world depth 0: in front
    EXPECT_EQ(world.raycast({0, 0}).object, wagon);
    world.get(track)->setActive(false);  // an inactive parent hides its children from the cast
    EXPECT_EQ(world.raycast({0, 0}).object, dock);
}

TEST_F(Physics, ColliderFollowsTheObjectsScaleRotationAndOffset) {
    ObjectHandle h = box("bar", {0, 0, 0}, {4, 1});
    GameObject& o = *world.get(h);
    o.setLocalEulerAngles({0, 0, 90});  // now 1 wide, 4 tall
    EXPECT_TRUE(world.raycast({0, 1.9f}).hit());
    EXPECT_FALSE(world.raycast({1.9f, 0}).hit());
    o.setLocalScale({2, 2, 1});
    EXPECT_TRUE(world.raycast({0, 3.9f}).hit());
    o.getComponent<BoxCollider>()->offset = {2, 0};  // along the turned x: up
    EXPECT_TRUE(world.raycast({0, 7.9f}).hit());
    EXPECT_FALSE(world.raycast({0, -0.5f}).hit());
}

TEST_F(Physics, RayWithADirectionFindsTheFirstBoxAlongIt) {
    ObjectHandle nearBox = box("near", {5, 0, 0}, {1, 1});
    box("far", {10, 0, -3}, {1, 1});
    EXPECT_EQ(world.raycast({0, 0}, {1, 0}).object, nearBox);
    RaycastHit hit = world.raycast({0, 0}, {1, 0});
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
    EXPECT_FALSE(world.raycast({0, 0}, {-1, 0}).hit());
    EXPECT_FALSE(world.raycast({0, 2}, {1, 0}).hit());
    world.get(box("flat", {2, 0, -5}, {1, 1}))->setLocalScale({1, 0, 1});
    EXPECT_EQ(world.raycast({0, 0}, {1, 0}).object, nearBox);
}

TEST_F(Physics, GravityAndForcesMoveABodyOnFixedSteps) {
    ObjectHandle h = world.createObject("coin");
    RigidBody& body = world.get(h)->addComponent<RigidBody>();
    step(world, 0);
    for (int i = 0; i < 5; ++i) step(world, 0.1f);  // 25 steps of 0.02 s under gravity
    GameObject& o = *world.get(h);
    float t = 0.5f;
    // Semi-implicit Euler lands a little below the exact -g t^2 / 2.
    EXPECT_NEAR(o.position().y, -9.81f * t * t / 2, 0.1f);
    EXPECT_NEAR(body.velocity.y, -9.81f * t, 1e-3);
    EXPECT_EQ(o.position().x, 0.f);
}

TEST_F(Physics, RelativeForceIsTurnedWithTheBody) {
    world.gravity = {};
    ObjectHandle h = world.createObject("coin");
    world.get(h)->setLocalEulerAngles({0, 0, 90});
    RigidBody& body = world.get(h)->addComponent<RigidBody>();
    body.angularDrag = 0;
    step(world, 0);
    body.addRelativeForce({10, 0});  // the body's right is the world's up
    body.addRelativeTorque(1);
    step(world, 0.02f);
    EXPECT_NEAR(body.velocity.x, 0, 1e-4);
    EXPECT_NEAR(body.velocity.y, 0.2f, 1e-4);
    EXPECT_GT(body.angularVelocity, 0);
    float spin = body.angularVelocity;
    step(world, 0.02f);  // forces were used up by the step
    EXPECT_NEAR(body.velocity.y, 0.2f, 1e-4);
    EXPECT_NEAR(body.angularVelocity, spin, 1e-4);
}

TEST_F(Physics, MovePositionPutsTheBodyThereOnTheNextStep) {
    ObjectHandle h = world.createObject("coin");
    world.get(h)->setPosition({0, 0, 4});
    RigidBody& body = world.get(h)->addComponent<RigidBody>();
    body.isKinematic = true;
    step(world, 0);
    body.movePosition({3, 2});
    EXPECT_EQ(world.get(h)->position(), (Vec3{0, 0, 4}));
    step(world, 0.02f);
    EXPECT_EQ(world.get(h)->position(), (Vec3{3, 2, 4}));
    step(world, 0.1f);  // kinematic: no gravity
    EXPECT_EQ(world.get(h)->position(), (Vec3{3, 2, 4}));
}

}  // namespace
}  // namespace shunter
