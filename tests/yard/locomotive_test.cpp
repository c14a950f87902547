/*
 * Follows a dock from a win until it is in play again: its engine drives in from the side, takes
 * the wagons as children, hauls them outward and goes back hidden to its parked place. The call to
 * clearDocksBecauseOfWin only starts the trip; the world must then be run for the walker to move.
 * The dock's status and the engine's isForward flag show how far the trip has come, so the waits
 * between checks depend on the drive speeds.
 */
#include <gtest/gtest.h>

#include "yard/yard_test_support.h"

namespace shunter {
namespace {

using testing::runFrames;
using testing::runSeconds;

class LocomotiveTest : public ::testing::Test, protected testing::YardFixture {
protected:
    // Looks the engine up again on each call. The three helpers below dereference the result
    // without a check, so call them only while the dock still has its Locomotive child.
    ObjectHandle engineOf(int number) { return object(dockObject(number)).findChild("Locomotive"); }
    SpriteRenderer& spriteOf(int number) { return *world.get(engineOf(number))->getComponent<SpriteRenderer>(); }
    locomotive& driverOf(int number) { return *world.component<locomotive>(engineOf(number)); }
    TargetWalker& walkerOf(int number) { return *world.component<TargetWalker>(engineOf(number)); }
};

TEST_F(LocomotiveTest, WearsTheColourOfTheWagonInSlotZero) {
    struct Case {
        int dock;
        std::vector<int> wagons;
    };
    // Only {6, 1} mixes colours and can tell slot zero from another slot: it must give
    // locomotive_6. Each case uses a different dock, so no win meets the state an earlier one left
    // behind.
    for (const Case& c : {Case{3, {4, 4, 4, 4}}, Case{4, {0, 0, 0, 0}}, Case{9, {9, 9, 9, 9, 9}}, Case{10, {6, 1}}}) {
        SCOPED_TRACE(c.dock);
        fill(c.dock, c.wagons, int(c.wagons.size()));
        EXPECT_FALSE(spriteOf(c.dock).enabled());
        dock(c.dock).clearDocksBecauseOfWin();
        EXPECT_TRUE(spriteOf(c.dock).enabled());
        EXPECT_EQ(spriteOf(c.dock).sprite, world.sprites().find("locomotive_" + std::to_string(c.wagons.front())));
    }
}

TEST_F(LocomotiveTest, FetchesTheSortedDockHaulsItAwayAndGoesBackHidden) {
    struct Case {
        int dock;
        float side;
    };
    for (Case c : {Case{3, -1}, Case{10, 1}}) {
        SCOPED_TRACE(c.dock);
        std::vector<ObjectHandle> wagons = fill(c.dock, {2, 2, 2, 2});
        const Vec3 parked = object(engineOf(c.dock)).position();
        EXPECT_FLOAT_EQ(parked.x, c.side * 18);
        EXPECT_FLOAT_EQ(parked.y, 0.6f + 0.95f);

        dock(c.dock).clearDocksBecauseOfWin();
        EXPECT_EQ(dock(c.dock).status, dockarea::BeingCleared);
        EXPECT_EQ(walkerOf(c.dock).m_speed, locomotive::DriveInSpeed);
        EXPECT_FALSE(dock(c.dock).canAddVagon(newWagon(2)));

        runSeconds(world, 0.6f);  // driving in: 3.3 units at 4.5 a second
        // Arrival is due after 3.3 / 4.5 = 0.73 s. At 0.6 s the engine has gone about 2.7 units,
        // from 18 to 15.3, which lies between the two bounds below; the next wait then covers the
        // arrival.
        const float x = object(engineOf(c.dock)).position().x;
        EXPECT_GT(spriteOf(c.dock).color.a, 0.5f);
        EXPECT_GT(std::fabs(x), 14.7f);
        EXPECT_LT(std::fabs(x), 18.f);
        EXPECT_EQ(dock(c.dock).vagons.size(), 4u);

        runSeconds(world, 0.6f);  // arrived; the dock hands its wagons over
        EXPECT_EQ(dock(c.dock).status, dockarea::Ready);
        EXPECT_TRUE(dock(c.dock).vagons.empty());
        EXPECT_TRUE(driverOf(c.dock).isForward);
        EXPECT_EQ(walkerOf(c.dock).m_speed, locomotive::HaulOutSpeed);
        for (ObjectHandle w : wagons) EXPECT_EQ(object(w).parent(), engineOf(c.dock));
        const float wagonX = object(wagons.front()).position().x;

        runSeconds(world, 0.5f);  // hauling out: the wagons go with it, fading
        // Distance from the centre is compared because outward means a falling x at dock 3 and a
        // rising x at dock 10.
        EXPECT_GT(std::fabs(object(wagons.front()).position().x), std::fabs(wagonX) + 1);
        EXPECT_TRUE(spriteOf(c.dock).enabled());
        const float fading = spriteOf(c.dock).color.a;
        EXPECT_GT(fading, 0);
        EXPECT_LT(fading, 1);
        EXPECT_EQ(world.get(wagons.back())->getComponent<SpriteRenderer>()->color.a, fading);

        runSeconds(world, 1.0f);  // 7.3 units at 10 a second, then back home
        for (ObjectHandle w : wagons) EXPECT_FALSE(world.alive(w));
        EXPECT_FALSE(driverOf(c.dock).isForward);
        EXPECT_FALSE(spriteOf(c.dock).enabled());
        EXPECT_EQ(object(engineOf(c.dock)).position(), parked);
        EXPECT_EQ(spriteOf(c.dock).color.a, 1);  // seen again on its next trip
        EXPECT_TRUE(world.find("Path").isNone());

        // The dock is in play again and takes new wagons.
        EXPECT_TRUE(dock(c.dock).canAddVagon(newWagon(5)));
    }
}

TEST_F(LocomotiveTest, ASetUpWhileItDrivesInSendsItBackHidden) {
    fill(4, {7, 7, 7, 7});
    const Vec3 parked = object(engineOf(4)).position();
    dock(4).clearDocksBecauseOfWin();
    runSeconds(world, 0.5f);
    // Half a second is less than the 0.73 s the drive takes, so the reset comes while the engine
    // is still on its way.
    dock(4).resetDockZone();
    runFrames(world, 2);
    EXPECT_FALSE(spriteOf(4).enabled());
    EXPECT_EQ(object(engineOf(4)).position(), parked);
    EXPECT_FALSE(walkerOf(4).m_running);
    EXPECT_TRUE(world.find("Path").isNone());

    // The next win fetches the dock as before.
    fill(4, {2, 2, 2, 2});
    dock(4).clearDocksBecauseOfWin();
    runSeconds(world, 1.2f);
    EXPECT_TRUE(driverOf(4).isForward);
    EXPECT_TRUE(dock(4).vagons.empty());
}

TEST_F(LocomotiveTest, ADockWithoutALocomotiveIsStillCleared) {
    std::vector<ObjectHandle> wagons = fill(5, {1, 1, 1, 1});
    world.destroyImmediate(engineOf(5));
    dock(5).clearDocksBecauseOfWin();
    // With no drive to wait for, two frames must do: the dock destroys its wagons itself instead
    // of handing them over.
    runFrames(world, 2);
    EXPECT_EQ(dock(5).status, dockarea::Ready);
    EXPECT_TRUE(dock(5).vagons.empty());
    for (ObjectHandle w : wagons) EXPECT_FALSE(world.alive(w));
}

}  // namespace
}  // namespace shunter
