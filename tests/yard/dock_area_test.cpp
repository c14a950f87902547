/*
 * Checks how a dock takes, holds, gives up and clears its wagons. The fixture fills docks directly
 * or moves a wagon as the game does: removed from one dock, then added to another with a path to
 * travel. The dock's status ties the tests together: an arriving wagon or a departing train
 * changes it, and it decides which moves are allowed. Wagons are listed from the closed end of the
 * track, so the last in the list is the one that is selected, removed and compared in colour.
 * Travel, clearing and destruction take frames, so those tests run the world before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "yard/dock_size_semafor.h"
#include "yard/yard_test_support.h"

namespace shunter {
namespace {

using testing::runFrames;
using testing::runSeconds;

// Docks of the play scene's yard: Dock3 on the left (direction 0, centre
// x = -8.25), Dock10 on the right (direction 2, x = +8.25), both at y = 0.6,
// tracks 14.5 long, wagons 1.96 wide.
class DockAreaTest : public ::testing::Test, protected testing::YardFixture {
protected:
    // The dock's own y plus the height of the wagons above it: 1.2.
    static constexpr float SlotY = 0.6f + 0.6f;

    // The route a moved wagon takes: along its own track to the centre line,
    // along that line, and out along the receiving track.
    ObjectHandle travelPath(int from, int to) {
        // Both outer points lie on the giving dock's side, even when the receiving dock is on the
        // other one. That does no harm, because the walker's route has its two ends replaced by
        // the wagon's position and its slot; only the middle points on x = 0 are used as given.
        Vec3 a = object(dockObject(from)).position(), b = object(dockObject(to)).position();
        ObjectHandle h = world.createObject("Path");
        auto& path = world.get(h)->addComponent<Path>();
        float e = a.x > 0 ? 15.f : -15.f;
        for (Vec3 p : {Vec3{e, a.y + 0.6f, a.z}, Vec3{0, a.y + 0.6f, a.z}, Vec3{0, b.y + 0.6f, b.z}, Vec3{e, b.y + 0.6f, b.z}})
            path.addPoint(p);
        return h;
    }
    // Takes the last wagon of one dock and sends it to another.
    ObjectHandle move(int from, int to) {
        // Removal comes first, so the wagon is never listed on two docks. The path goes along with
        // the wagon and is destroyed with the journey, so callers do not clean it up.
        ObjectHandle w = dock(from).removeVagon();
        dock(to).addVagon(w, travelPath(from, to));
        return w;
    }
    // The lamp's sprite, on the indicator or on the child the yard draws it on.
    SpriteId lampShown(int number) {
        // Returns 0 when neither the indicator nor its "Light" child has a sprite, which matches
        // no lamp colour the tests look for.
        const GameObject* lamp = world.get(dock(number).DockSizeSemaforPrefab);
        const SpriteRenderer* r = lamp ? lamp->getComponent<SpriteRenderer>() : nullptr;
        if (const GameObject* light = lamp && !r ? world.get(lamp->findChild("Light")) : nullptr)
            r = light->getComponent<SpriteRenderer>();
        return r ? r->sprite : 0;
    }
};

// The reasons have an order. A dock out of play says so whatever the colours are, and a wrong
// colour is named before a full track: {1, 1, 1, 2} with room for four refuses a 1 as NotAllowed,
// not TrackFull.
TEST_F(DockAreaTest, MoveRuleAndRefusalReasons) {
    struct Case {
        const char* name;
        std::vector<int> onDock;
        int capacity;
        int status;
        int arriving;
        bool accepted;
        int reason;  // when refused
    };
    const Case cases[] = {
        {"empty takes any colour", {}, 4, dockarea::Ready, 7, true, 0},
        {"no room at all", {}, 0, dockarea::Ready, 7, false, dockarea::TrackFull},
        {"same colour with room", {1, 1}, 4, dockarea::Ready, 1, true, 0},
        {"other colour with room", {1, 1}, 4, dockarea::Ready, 2, false, dockarea::NotAllowed},
        {"full, same colour", {1, 1, 1, 1}, 4, dockarea::Ready, 1, false, dockarea::TrackFull},
        {"full, other colour", {1, 1, 1, 2}, 4, dockarea::Ready, 1, false, dockarea::NotAllowed},
        {"full of five", {3, 3, 3, 3, 3}, 5, dockarea::Ready, 3, false, dockarea::TrackFull},
        {"room for a fifth", {3, 3, 3, 3}, 5, dockarea::Ready, 3, true, 0},
        {"not in play", {}, 4, dockarea::NotInPlay, 1, false, dockarea::OutOfPlay},
        {"being cleared", {1}, 4, dockarea::BeingCleared, 1, false, dockarea::OutOfPlay},
        {"being cleared, other colour", {1}, 4, dockarea::BeingCleared, 2, false, dockarea::OutOfPlay},
        {"wagon arriving, same colour", {1}, 4, dockarea::WagonArriving, 1, true, 0},
        {"wagon arriving, other colour", {1}, 4, dockarea::WagonArriving, 2, false, dockarea::NotAllowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One dock serves every row, so it is emptied first. The status is set after filling,
        // because the reset puts it back to Ready.
        dock(3).resetDockZone();
        fill(3, c.onDock, c.capacity);
        dock(3).status = c.status;
        ObjectHandle arriving = newWagon(c.arriving);
        EXPECT_EQ(dock(3).canAddVagon(arriving), c.accepted);
        // The reason is only asked for after a refusal; accepted rows carry a 0 that is not looked
        // at.
        if (!c.accepted) {
            EXPECT_EQ(dock(3).cantAddVagonReason(arriving), c.reason);
        }
    }
}

TEST_F(DockAreaTest, OnlyAReadyDockWithAWagonCanGiveOne) {
    struct Case {
        std::vector<int> onDock;
        int status;
        bool gives;
    };
    // The status alone is enough to refuse: the same single wagon is given from a Ready dock and
    // held back in the three other states.
    for (Case c : {Case{{}, dockarea::Ready, false}, Case{{2}, dockarea::Ready, true},
                   Case{{2}, dockarea::WagonArriving, false}, Case{{2}, dockarea::NotInPlay, false},
                   Case{{2}, dockarea::BeingCleared, false}}) {
        SCOPED_TRACE(c.status);
        dock(4).resetDockZone();
        fill(4, c.onDock);
        dock(4).status = c.status;
        EXPECT_EQ(dock(4).canRemoveVagon(), c.gives);
    }
}

TEST_F(DockAreaTest, ADockWithAWagonOnItsWayReceivesMoreButGivesNoneUntilItArrives) {
    fill(3, {1});
    fill(4, {1, 1});
    ObjectHandle first = move(4, 3);
    EXPECT_EQ(dock(3).status, dockarea::WagonArriving);
    EXPECT_FALSE(dock(3).canRemoveVagon());
    // The receiving dock lists the wagon as soon as it sets off, so its slot is taken and its
    // colour counts while it is still rolling.
    EXPECT_EQ(colours(3), (std::vector<int>{1, 1}));
    EXPECT_EQ(colours(4), (std::vector<int>{1}));

    // A few frames bring the wagon under way without letting it arrive; the assertion below
    // confirms that before the second one is sent after it.
    runFrames(world, 3);
    ASSERT_EQ(dock(3).status, dockarea::WagonArriving);
    ASSERT_TRUE(dock(3).canAddVagon(dock(4).getLastVagonRef()));
    ObjectHandle second = move(4, 3);
    EXPECT_EQ(colours(3), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(dock(4).vagons.empty());

    runSeconds(world, 4);
    EXPECT_EQ(dock(3).status, dockarea::Ready);
    EXPECT_TRUE(dock(3).canRemoveVagon());
    // The first slot is at -8.25 - 7.25 + 1.5 * 1.96 + 0.15 = -12.41. The wagon already there
    // holds it, so the two arrivals stand one and two wagon widths further in.
    EXPECT_NEAR(object(first).position().x, -12.41f + 1.96f, 1e-3);
    EXPECT_NEAR(object(second).position().x, -12.41f + 2 * 1.96f, 1e-3);
    EXPECT_NEAR(object(second).position().y, SlotY, 1e-3);
    EXPECT_EQ(object(second).parent(), dockObject(3));
    EXPECT_TRUE(world.find("Path").isNone());
}

TEST_F(DockAreaTest, RoutesOfWagonsTurnedBackOrRemovedOnTheirWayGoWithThem) {
    fill(3, {1});
    fill(4, {1, 1});
    struct Case {
        const char* name;
        bool sendBack;  // else the yard is emptied, as a restart does
    };
    // The second case starts from what the first leaves behind: sending the wagon back restores
    // one wagon on dock 3 and two on dock 4.
    for (Case c : {Case{"sent back", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.name);
        ObjectHandle wagon = move(4, 3);
        runFrames(world, 5);
        ASSERT_EQ(dock(3).status, dockarea::WagonArriving);
        if (c.sendBack) {
            // removeVagon hands the wagon over although the dock's status is WagonArriving, where
            // canRemoveVagon would say no. The rule is the caller's to ask; the removal does not
            // enforce it.
            dock(4).addVagon(dock(3).removeVagon(), travelPath(3, 4));
            runSeconds(world, 3);
            EXPECT_EQ(colours(4), (std::vector<int>{1, 1}));
            EXPECT_NEAR(object(wagon).position().x, -12.41f + 1.96f, 1e-3);
            // The dock the wagon was called back from must become Ready as well, though nothing
            // ever arrived there; otherwise it could give no wagon again.
            EXPECT_EQ(dock(3).status, dockarea::Ready);
            EXPECT_EQ(dock(4).status, dockarea::Ready);
        } else {
            dock(3).resetDockZone();
            // Destroyed objects are looked for only after a frame has run.
            runFrames(world, 1);
            EXPECT_FALSE(world.alive(wagon));
        }
        EXPECT_TRUE(world.find("Path").isNone());
        // The path's points are objects of their own, so they are checked separately from the
        // path.
        EXPECT_TRUE(world.find("point0").isNone());
    }
}

TEST_F(DockAreaTest, TravelPathRunsFromTheWagonToItsSlot) {
    fill(10, {5, 5});
    fill(3, {5});
    ObjectHandle path = travelPath(10, 3);
    ObjectHandle wagon = dock(10).removeVagon();
    // Read before addVagon, since the route has to begin exactly where the wagon stood, not at the
    // path's outer point at x = 15.
    const float startX = object(wagon).position().x;
    dock(3).addVagon(wagon, path);
    const auto& route = world.component<TargetWalker>(wagon)->route();
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route.front().x, startX);
    EXPECT_NEAR(route.back().x, -12.41f + 1.96f, 1e-3);
    EXPECT_EQ(route[1].x, 0);
    EXPECT_NEAR(route.back().y, SlotY, 1e-3);
}

// The two docks mirror each other: dock 3 starts at -12.41 and steps by +1.96, dock 10 starts at
// 12.41 and steps by -1.96. The fifth wagon therefore stands at -4.57 or 4.57, nearest the centre
// line.
TEST_F(DockAreaTest, PlacementFillsSlotsFromTheClosedEnd) {
    struct Case {
        int dock;
        float firstX, step;
    };
    // dock.x -+ half +- (1.5 w + 0.15), then one wagon width a slot.
    for (Case c : {Case{3, -8.25f - 7.25f + 1.5f * 1.96f + 0.15f, 1.96f}, Case{10, 8.25f + 7.25f - 1.5f * 1.96f - 0.15f, -1.96f}}) {
        SCOPED_TRACE(c.dock);
        std::vector<ObjectHandle> wagons = fill(c.dock, {0, 1, 2, 3, 4}, 5);
        for (size_t k = 0; k < wagons.size(); ++k) {
            Vec3 p = object(wagons[k]).position();
            EXPECT_NEAR(p.x, c.firstX + float(k) * c.step, 1e-3);
            EXPECT_NEAR(p.y, SlotY, 1e-4);
            EXPECT_EQ(p.z, 0);
            EXPECT_EQ(object(wagons[k]).parent(), dockObject(c.dock));
        }
        // Five wagons fit on the track, and the last one, raised as selected,
        // still keeps clear of the centre line's switching track.
        const Bounds track{object(dockObject(c.dock)).position(), {14.5f, 100, 100}};
        // Only x is compared. The track of dock 3 runs from -15.5 to -1, that of dock 10 from 1 to
        // 15.5.
        for (ObjectHandle w : wagons) {
            const Bounds b = object(w).renderer()->bounds();
            EXPECT_GE(b.min().x, track.min().x - 1e-4f);
            EXPECT_LE(b.max().x, track.max().x + 1e-4f);
        }
        dock(c.dock).selectVagonBeforeMove();
        const Bounds raised = object(wagons.back()).renderer()->bounds();
        // The edge facing the centre is the right one on the left dock and the left one on the
        // right dock; the smaller absolute value picks it on either side.
        EXPECT_GT(std::min(std::fabs(raised.min().x), std::fabs(raised.max().x)), 0.6f);
    }
}

TEST_F(DockAreaTest, IndicatorSitsAtTheEndOfTheLastSlot) {
    struct Case {
        int dock, capacity, status;
        float x;
    };
    // One more slot moves the indicator by one wagon width, from 3.12 to 5.08, and the right-hand
    // docks mirror the sign. A dock not in play puts it at -100 on both sides, far out of view.
    const Case cases[] = {
        {3, 4, dockarea::Ready, 3.12f},  {3, 5, dockarea::Ready, 5.08f},      {10, 4, dockarea::Ready, -3.12f},
        {10, 5, dockarea::Ready, -5.08f}, {3, 5, dockarea::NotInPlay, -100}, {10, 4, dockarea::NotInPlay, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dock * 100 + c.capacity * 10 + c.status);
        // Set before the capacity, because setMaxVagonsInDock places the indicator and takes the
        // status into account; no frame runs in between.
        dock(c.dock).status = c.status;
        dock(c.dock).setMaxVagonsInDock(c.capacity);
        Vec3 local = object(dock(c.dock).DockSizeSemaforPrefab).localPosition();
        EXPECT_FLOAT_EQ(local.x, c.x);
        EXPECT_FLOAT_EQ(local.y, 0.54f);
        EXPECT_FLOAT_EQ(local.z, 1);
    }
}

TEST_F(DockAreaTest, IndicatorIsRedOnlyWhileTheDockIsFull) {
    const SpriteId red = world.sprites().find("lamp_red"), green = world.sprites().find("lamp_green");
    fill(4, {2, 2, 2});
    EXPECT_EQ(lampShown(4), green);
    // The fourth wagon fills the dock, as fill gives it a capacity of four unless told otherwise.
    dock(4).addVagon(newWagon(2));
    EXPECT_EQ(lampShown(4), red);
    dock(4).removeVagon();
    EXPECT_EQ(lampShown(4), green);
    // Three wagons remain, so lowering the capacity to three makes the dock full without any wagon
    // moving.
    dock(4).setMaxVagonsInDock(3);
    EXPECT_EQ(lampShown(4), red);
    // Hauled away by its locomotive, the dock has room again.
    dock(4).clearDocksBecauseOfWin();
    // The frame limit ends the wait if the dock never empties, so the test fails at the check
    // below instead of hanging.
    for (int i = 0; i < 300 && !dock(4).vagons.empty(); ++i) testing::runFrames(world, 1);
    EXPECT_EQ(lampShown(4), green);
}

TEST_F(DockAreaTest, CompleteMeansFullToCapacityInOneColour) {
    struct Case {
        std::vector<int> onDock;
        int capacity;
        bool complete;
    };
    // The odd wagon is tried at both ends of the row, {1, 1, 1, 2} and {2, 1, 1, 1}, so comparing
    // only the last wagons would not pass. Four of one colour count on a dock for four but not on
    // one for five.
    for (Case c : {Case{{}, 4, false}, Case{{1, 1, 1}, 4, false}, Case{{1, 1, 1, 1}, 4, true},
                   Case{{1, 1, 1, 2}, 4, false}, Case{{2, 1, 1, 1}, 4, false}, Case{{6, 6, 6, 6, 6}, 5, true},
                   Case{{6, 6, 6, 6}, 5, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.onDock));
        dock(9).resetDockZone();
        fill(9, c.onDock, c.capacity);
        EXPECT_EQ(dock(9).checkForWinnConditions(), c.complete);
    }
}

TEST_F(DockAreaTest, SelectionRaisesTheLastWagonTowardsTheOpenEndOnce) {
    // The shift points towards the centre line, where each track is open: positive on the left,
    // negative on the right.
    for (auto [number, shift] : {std::pair{3, 0.5f}, std::pair{10, -0.5f}}) {
        SCOPED_TRACE(number);
        std::vector<ObjectHandle> wagons = fill(number, {1, 2});
        const Vec3 rest = object(wagons[1]).position();
        dock(number).selectVagonBeforeMove();
        // The repeated call must change nothing: a second shift would leave the wagon 1 away from
        // its rest position instead of 0.5.
        dock(number).selectVagonBeforeMove();
        EXPECT_TRUE(dock(number).selected);
        EXPECT_NEAR(object(wagons[1]).position().x, rest.x + shift, 1e-5);
        EXPECT_EQ(object(wagons[1]).localScale(), (Vec3{1.5f, 1.5f, 1}));
        EXPECT_EQ(object(wagons[0]).localScale(), (Vec3{1, 1, 1}));
        // Drawn over its neighbour, on a glow larger than itself and behind it.
        EXPECT_LT(object(wagons[1]).position().z, object(wagons[0]).position().z);
        const GameObject* glow = world.get(object(wagons[1]).findChild("SelectedGlow"));
        ASSERT_NE(glow, nullptr);
        const Bounds wagon = object(wagons[1]).renderer()->bounds(), halo = glow->renderer()->bounds();
        EXPECT_GT(halo.size.x, wagon.size.x);
        EXPECT_GT(halo.size.y, wagon.size.y);
        // Smaller z is nearer the viewer, so the order from the front is raised wagon, glow,
        // neighbour.
        EXPECT_GT(glow->position().z, object(wagons[1]).position().z);
        EXPECT_LT(glow->position().z, object(wagons[0]).position().z);
        dock(number).unSelectVagon();
        // Unselecting twice must not push the wagon past its rest position either.
        dock(number).unSelectVagon();
        EXPECT_FALSE(dock(number).selected);
        EXPECT_NEAR(object(wagons[1]).position().x, rest.x, 1e-5);
        EXPECT_EQ(object(wagons[1]).position().z, rest.z);
        EXPECT_TRUE(object(wagons[1]).findChild("SelectedGlow").isNone());
        EXPECT_EQ(object(wagons[1]).localScale(), (Vec3{1, 1, 1}));
    }
    dock(5).selectVagonBeforeMove();  // an empty dock has nothing to raise
    EXPECT_FALSE(dock(5).selected);
}

TEST_F(DockAreaTest, EditorSelectionScalesOneWagonAndClearsAll) {
    std::vector<ObjectHandle> wagons = fill(2, {1, 2, 3});
    dock(2).selectVagonBeforeEdit(1);
    dock(2).selectVagonBeforeEdit(7);  // no such slot: nothing to scale
    EXPECT_TRUE(dock(2).selected);
    EXPECT_EQ(object(wagons[1]).localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(object(wagons[0]).localScale(), (Vec3{1, 1, 1}));
    // Takes no slot number: it brings every wagon on the dock back to its normal scale.
    dock(2).unSelectVagonEdit();
    EXPECT_FALSE(dock(2).selected);
    for (ObjectHandle w : wagons) EXPECT_EQ(object(w).localScale(), (Vec3{1, 1, 1}));
}

TEST_F(DockAreaTest, ResetAndWipeDestroyTheWagonsButNotTheDocksOwnParts) {
    for (bool wipe : {false, true}) {
        SCOPED_TRACE(wipe ? "wipe" : "reset");
        std::vector<ObjectHandle> wagons = fill(8, {4, 4, 5});
        dock(8).selectVagonBeforeMove();
        // Set away from Ready so that the check below shows the call itself restoring it.
        dock(8).status = dockarea::WagonArriving;
        if (wipe)
            dock(8).wipeDockZone();
        else
            dock(8).resetDockZone();
        runFrames(world, 1);
        EXPECT_TRUE(dock(8).vagons.empty());
        EXPECT_EQ(dock(8).status, dockarea::Ready);
        // Only the reset is expected to drop the selection; for a wipe nothing is claimed about
        // it.
        if (!wipe) {
            EXPECT_FALSE(dock(8).selected);
        }
        for (ObjectHandle w : wagons) EXPECT_FALSE(world.alive(w));
        EXPECT_TRUE(world.alive(dock(8).DockSizeSemaforPrefab));
        EXPECT_FALSE(world.get(dockObject(8))->findChild("Locomotive").isNone());
        // Clears by hand what a wipe may leave set, so that it does not outlast the loop.
        dock(8).selected = false;
    }
}

TEST_F(DockAreaTest, RemovingFromAnEmptyDockGivesNothing) {
    EXPECT_TRUE(dock(6).removeVagon().isNone());
    EXPECT_TRUE(dock(6).getLastVagonRef().isNone());
    // An empty handle is ignored instead of taking up a slot.
    dock(6).addVagon({});  // a wagon that is gone is not added
    EXPECT_TRUE(dock(6).vagons.empty());
}

TEST_F(DockAreaTest, LocomotivePathsComeInFromOutOfViewAndLeaveFurther) {
    struct Case {
        int dock, argument;
        float fromX, toX;
    };
    // Argument 0 gives the way in and 1 the way out. The way out starts at 14.7, where the way in
    // ended, so the locomotive does not jump between them.
    for (Case c : {Case{3, 0, -18, -14.7f}, Case{3, 1, -14.7f, -22}, Case{10, 0, 18, 14.7f}, Case{10, 1, 14.7f, 22}}) {
        SCOPED_TRACE(c.dock * 10 + c.argument);
        ObjectHandle h = dock(c.dock).getPathForLocomotive(c.argument);
        const Path& path = *world.component<Path>(h);
        EXPECT_EQ(object(h).name, "Path");
        EXPECT_FALSE(path.curve);
        EXPECT_EQ(path.sectionSamples, 2);
        EXPECT_FALSE(path.loop());
        EXPECT_FALSE(path.returns());
        std::vector<Vec3> points = path.routePoints();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FLOAT_EQ(points[0].x, c.fromX);
        EXPECT_FLOAT_EQ(points[1].x, c.toX);
        for (Vec3 p : points) {
            EXPECT_FLOAT_EQ(p.y, 0.6f + 0.95f);
            EXPECT_EQ(p.z, 0);
        }
        // These paths are not handed to a walker, so the test destroys each one itself.
        world.destroy(h);
    }
}

TEST_F(DockAreaTest, AFullDockIsClearedAtOnceOnlyWhenItSaysSo) {
    fill(4, {3, 3, 3, 3});
    // Being full and of one colour starts nothing by itself; the same dock is cleared on the next
    // frame once the flag is set.
    runFrames(world, 2);
    EXPECT_EQ(dock(4).status, dockarea::Ready);
    dock(4).clearDockOnFull = true;
    runFrames(world, 1);
    EXPECT_EQ(dock(4).status, dockarea::BeingCleared);
}

TEST_F(DockAreaTest, AWinningWagonStillOnItsWayIsCoupledOnlyWhenItStandsInItsSlot) {
    // The winning move's wagon has the long way round from dock 10, slowly;
    // the locomotive, 3.3 units out of view, arrives before it does.
    fill(3, {5, 5, 5});
    // The wagon goes from 12.41 on dock 10 to the fourth slot of dock 3 at -12.41 + 3 * 1.96 =
    // -6.53, about 18.9 units against the locomotive's 3.3.
    fill(10, {5});
    ObjectHandle late = move(10, 3);
    world.component<TargetWalker>(late)->m_speed = 5;
    // Called while the fourth wagon is still rolling, as happens when the winning move itself
    // completes the dock.
    dock(3).clearDocksBecauseOfWin();
    ObjectHandle engine = object(dockObject(3)).findChild("Locomotive");
    for (int i = 0; i < 120 && world.component<TargetWalker>(engine)->m_running; ++i) testing::runFrames(world, 1);
    // Extra frames after the locomotive has stopped give the dock the chance to couple too early,
    // which the checks below would catch.
    testing::runFrames(world, 2);
    // These two assertions secure the timing the test depends on. If speeds or distances change so
    // that the wagon arrives first, it stops here, as the rest would prove nothing.
    ASSERT_FALSE(world.component<TargetWalker>(engine)->m_running) << "the locomotive has arrived";
    ASSERT_TRUE(world.component<TargetWalker>(late)->m_running) << "the wagon has not";
    // The wagons stay in the dock's list until the whole train is coupled, including the late one.
    EXPECT_EQ(dock(3).vagons.size(), 4u);
    EXPECT_NE(object(late).parent(), engine);

    for (int i = 0; i < 300 && !dock(3).vagons.empty(); ++i) testing::runFrames(world, 1);
    ASSERT_TRUE(dock(3).vagons.empty());
    // Coupling makes the wagon a child of the locomotive, which then pulls it along; its own
    // walker must have stopped, or the two movements would add up.
    EXPECT_EQ(object(late).parent(), engine);
    EXPECT_FALSE(world.component<TargetWalker>(late)->m_running);
    // It leaves as the train's last car, one wagon's length from the one before.
    testing::runSeconds(world, 0.3f);
    // Starts far above any real distance so that the first wagon compared replaces it. The
    // locomotive may have children that are not wagons, hence the test for the component.
    float nearest = 1e9f;
    for (ObjectHandle w : object(engine).children())
        if (w != late && world.component<vagon>(w))
            nearest = std::min(nearest, std::fabs(object(w).position().x - object(late).position().x));
    // The other three wagons should be about 1.96, 3.92 and 5.88 away, so the smallest distance is
    // one wagon's width. Measured on the move, it also shows that the late wagon keeps pace.
    EXPECT_NEAR(nearest, 1.96f, 0.05f);
}

}  // namespace
}  // namespace shunter
