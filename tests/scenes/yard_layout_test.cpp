/*
 * Builds the yard through the shared fixture and checks it by measured geometry: where docks, rail
 * links, markers, lamps and signs lie relative to one another and to the camera's view. Docks are
 * reached by number, filled with wagons where a test needs them, and compared by world position
 * and renderer bounds. Direction 0 is the left column and 2 the right, and sideways offsets and
 * leans change sign with it. A frame is run wherever a result depends on the world having caught
 * up with a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "scenes/yard_layout.h"
#include "yard/timed_removal.h"
#include "yard/track_full_prefab_script.h"
#include "yard/yard_test_support.h"

namespace shunter {
namespace {

using testing::runFrames;
using testing::runSeconds;

class YardLayoutTest : public ::testing::Test, protected testing::YardFixture {
protected:
    // Takes a path with slashes, such as "Sign/Plate/Label", to reach a part several levels down.
    ObjectHandle childNamed(ObjectHandle parent, std::string_view path) { return object(parent).findChild(path); }
};

TEST_F(YardLayoutTest, DocksAreNumberedDownTheLeftColumnAndUpTheRight) {
    struct Row {
        int left, right;  // dock numbers on one row, top row first
    };
    const Row rows[] = {{1, 12}, {2, 11}, {3, 10}, {4, 9}, {5, 8}, {6, 7}};
    // Starts above any row so that the first comparison passes; after that each row must lie
    // strictly below the one before.
    float above = 1e9f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.left);
        const Vec3 l = object(dockObject(r.left)).position(), rr = object(dockObject(r.right)).position();
        EXPECT_LT(l.y, above);
        EXPECT_EQ(l.y, rr.y);
        EXPECT_LT(l.x, 0);
        EXPECT_EQ(rr.x, -l.x);
        EXPECT_EQ(dock(r.left).direction, 0);
        EXPECT_EQ(dock(r.right).direction, 2);
        above = l.y;
    }
    // The docks a small level fills first are the middle rows.
    const float middle = (object(dockObject(1)).position().y + object(dockObject(6)).position().y) / 2;
    // Docks 3 and 10 share the third row, 4 and 9 the fourth, so they lie on either side of the
    // midpoint between rows one and six.
    for (int n : {3, 4, 9, 10}) EXPECT_LT(std::fabs(object(dockObject(n)).position().y - middle), 1.5f);
}

TEST_F(YardLayoutTest, EveryDockCarriesItsNumberTagColliderAndLocomotive) {
    for (int n = 1; n <= YardLayout::DockCount; ++n) {
        SCOPED_TRACE(n);
        const GameObject& o = object(dockObject(n));
        EXPECT_EQ(o.name, "Dock" + std::to_string(n));
        EXPECT_EQ(o.tag, "dock" + std::to_string(n));
        EXPECT_EQ(world.find(o.name), dockObject(n));
        EXPECT_EQ(dock(n).DocNumber, n);
        EXPECT_FALSE(dock(n).clearDockOnFull);
        EXPECT_EQ(dock(n).status, dockarea::Ready);
        ASSERT_NE(o.getComponent<BoxCollider>(), nullptr);
        EXPECT_FLOAT_EQ(o.getComponent<BoxCollider>()->worldSize().x, 14.5f);
        const auto* walker = world.component<TargetWalker>(childNamed(dockObject(n), "Locomotive"));
        ASSERT_NE(walker, nullptr);
        // A locomotive can wait outside the view, so a walker that ran only when visible would
        // never bring it in.
        EXPECT_FALSE(walker->m_runningOnlyWhenVisible);
        EXPECT_NE(world.component<locomotive>(childNamed(dockObject(n), "Locomotive")), nullptr);
        EXPECT_TRUE(world.alive(dock(n).DockSizeSemaforPrefab));
        EXPECT_EQ(object(dock(n).DockSizeSemaforPrefab).parent(), dockObject(n));
    }
}

TEST_F(YardLayoutTest, ATapOnAWagonFindsItsDock) {
    for (int n : {1, 6, 7, 12}) {
        SCOPED_TRACE(n);
        std::vector<ObjectHandle> wagons = fill(n, {1, 2, 3, 4, 5}, 5);
        // The first and last wagons probe both ends of the row: the ray must hit the dock's
        // collider there, not the wagon drawn over it.
        for (ObjectHandle w : {wagons.front(), wagons.back()})
            EXPECT_EQ(world.raycast(object(w).position().xy()).object, dockObject(n));
    }
}

TEST_F(YardLayoutTest, TheCameraShowsTheDocksAndTheLocomotivesAtThemButNotWhereTheyWait) {
    for (float aspect : {4.f / 3.f, 16.f / 9.f, 21.f / 9.f}) {
        SCOPED_TRACE(aspect);
        const float half = yardOrthoSize(aspect);
        // The orthographic size is half the view's height, so multiplying by the aspect gives half
        // its width.
        const float halfWidth = half * aspect;
        for (int n = 1; n <= YardLayout::DockCount; ++n) {
            const Vec3 p = object(dockObject(n)).position();
            // The outermost x of a locomotive standing at its dock: 14.7 + 1.3 = 16.
            const float locomotiveAtDock = 14.7f + 1.3f;
            EXPECT_LE(locomotiveAtDock, halfWidth + 1e-3f);
            EXPECT_LE(p.y + 0.95f + 0.95f, half);   // a locomotive's roof
            EXPECT_GE(p.y - 0.4f, -half);           // the rails under the wagons
        }
        // The ground reaches every edge of the view.
        Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
        for (ObjectHandle tile : object(yard.ground).children()) {
            const Bounds b = object(tile).renderer()->bounds();
            lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), 0};
            hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), 0};
        }
        EXPECT_LE(lo.x, -halfWidth);
        EXPECT_GE(hi.x, halfWidth);
        EXPECT_LE(lo.y, -half);
        EXPECT_GE(hi.y, half);
        // Waiting at 18, a locomotive reaches in to 18 - 1.3 = 16.7, so below an aspect of 2 the
        // half width must lie between 16 and 16.7. At 16:9 that means a size of about 9 to 9.4.
        // The 21:9 view is left out, since its height must still hold every row and the width
        // follows from it.
        if (aspect < 2) {
            EXPECT_GE(18 - 1.3f, halfWidth);  // waiting out of view
        }
    }
    // A zero aspect must give the 16:9 size, not a division by zero.
    EXPECT_FLOAT_EQ(yardOrthoSize(0), yardOrthoSize(16.f / 9.f));
}

TEST_F(YardLayoutTest, TheWagonTemplateWalksEvenOutOfView) {
    const GameObject& t = object(yard.VagonPrefab);
    EXPECT_EQ(t.tag, "vagon");
    EXPECT_TRUE(t.isTemplate());
    ASSERT_NE(t.getComponent<TargetWalker>(), nullptr);
    EXPECT_FALSE(t.getComponent<TargetWalker>()->m_runningOnlyWhenVisible);
    ObjectHandle w = newWagon(3);
    EXPECT_EQ(world.get(w)->getComponent<SpriteRenderer>()->sprite, world.sprites().find("wagon_3"));
}

TEST_F(YardLayoutTest, EachRailsCopyHasOneLinkPartPerDock) {
    ObjectHandle rails = world.instantiate(yard.RailsPrefab);
    std::unordered_set<ObjectHandle> links;
    for (int n = 1; n <= YardLayout::DockCount; ++n) {
        SCOPED_TRACE(n);
        const std::string tag = "DockZoneBlokingArea" + std::to_string(n);
        std::vector<ObjectHandle> found = world.findAllWithTag(tag);
        // Exactly one match, rooted in the copy, also shows that the template's own parts stay out
        // of the tag search.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(object(found[0]).root(), rails);
        // The link joins the dock's open end to the centre line.
        const Vec3 link = object(found[0]).position(), d = object(dockObject(n)).position();
        EXPECT_EQ(link.y, d.y);
        EXPECT_LT(std::fabs(link.x), std::fabs(d.x));
        links.insert(found[0]);
    }
    EXPECT_EQ(links.size(), size_t(YardLayout::DockCount));
    world.destroy(rails);
    // The destruction needs a frame to take effect before the tags are searched again.
    runFrames(world, 1);
    EXPECT_TRUE(world.findWithTag("DockZoneBlokingArea1").isNone());
}

// The play scene turns the blocked marker by +90 degrees for direction 0 and
// -90 otherwise, and puts it 6.9 towards the open end.
TEST_F(YardLayoutTest, TheBlockedMarkerLiesOverTheDocksWagonSlots) {
    ObjectHandle rails = world.instantiate(yard.RailsPrefab);
    for (int n : {1, 3, 6, 7, 10, 12}) {
        SCOPED_TRACE(n);
        const Vec3 d = object(dockObject(n)).position();
        const bool open = dock(n).direction == 0;
        ObjectHandle marker = world.instantiate(yard.DockAreaBlockedPrefab, rails);
        object(marker).setEulerAngles({0, 0, open ? 90.f : -90.f});
        object(marker).setPosition({d.x + (open ? 6.9f : -6.9f), d.y + (open ? 0.1f : -0.099f), d.z});
        const Bounds barrier = world.get(childNamed(marker, "Barrier"))->renderer()->bounds();
        fill(n, {1, 1, 1, 1, 1}, 5);
        Bounds slots = object(dock(n).vagons.front()).renderer()->bounds();
        const Bounds last = object(dock(n).vagons.back()).renderer()->bounds();
        // Averages the first wagon's left edge and the last one's right edge. The wagons are
        // alike, so their half widths cancel and the result is the middle of the row, whichever
        // side it is filled from.
        EXPECT_NEAR(barrier.centre.x, (slots.min().x + last.max().x) / 2, 0.3f);
        // Measured after the quarter turn: longer than 8 * 1.96 / 2 = 7.84 along the track and
        // under 2 across it. Without the turn these two would be swapped.
        EXPECT_GT(barrier.size.x, 8 * 1.96f / 2);
        EXPECT_LT(barrier.size.y, 2);
        EXPECT_NEAR(barrier.centre.y, d.y, 0.6f);
        dock(n).resetDockZone();
    }
}

TEST_F(YardLayoutTest, ASelectedWagonLeavesItsDocksLampInSight) {
    // Full docks of four and five on both sides, their last wagon raised and
    // enlarged: the lamp is drawn beside it, red, on its own track's line.
    struct Case {
        int dock, capacity;
    };
    for (Case c : {Case{2, 4}, Case{2, 5}, Case{11, 4}, Case{11, 5}}) {
        SCOPED_TRACE(std::to_string(c.dock) + " of " + std::to_string(c.capacity));
        fill(c.dock, std::vector<int>(size_t(c.capacity), 3), c.capacity);
        dock(c.dock).selectVagonBeforeMove();
        runFrames(world, 1);
        const GameObject& lightObject = object(childNamed(dock(c.dock).DockSizeSemaforPrefab, "Light"));
        const Bounds light = lightObject.renderer()->bounds();
        const Bounds wagon = object(dock(c.dock).vagons.back()).renderer()->bounds();
        EXPECT_FALSE(light.overlaps2D(wagon));
        EXPECT_EQ(lightObject.getComponent<SpriteRenderer>()->sprite, world.sprites().find("lamp_red"));
        EXPECT_NEAR(light.centre.y, wagon.centre.y, 0.3f);
        // Beyond the wagon, still over the dock's own track.
        const float towardsOpenEnd = dock(c.dock).direction == 0 ? 1.f : -1.f;
        // The sign makes one check serve both columns: at dock 11 the open end is to the left, so
        // a lamp 2 units left of the wagon gives -2 * -1 = 2.
        EXPECT_GT((light.centre.x - wagon.centre.x) * towardsOpenEnd, 0);
        // Half the dock collider's width of 14.5, so the lamp may be at most 7.25 from the dock's
        // centre.
        EXPECT_LT(std::fabs(light.centre.x - object(dockObject(c.dock)).position().x), 14.5f / 2);
        // Docks 2 and 11 each serve for two capacities, so the selection is dropped and the dock
        // emptied before the next fill.
        dock(c.dock).unSelectVagon();
        dock(c.dock).resetDockZone();
    }
}

TEST_F(YardLayoutTest, SignsShowTheirTextsLeanByDirectionAndGoAway) {
    struct Case {
        const char* language;
        // A pointer to member lets the same checks run on both sign templates of whichever layout
        // was just built.
        ObjectHandle YardLayout::*sign;
        const char* key;
    };
    for (const char* language : {"EN", "RU", "DE"}) {
        // The language is loaded before the build, since the labels are expected to hold that
        // language's texts.
        texts.reloadLocalizationData(language);
        YardLayout again = buildYardLayout(world, texts);
        for (Case c : {Case{language, &YardLayout::TrackFullPrefab, "LABEL_TrackFull"},
                       Case{language, &YardLayout::NotAllowedPrefab, "LABEL_NotAllowed"}}) {
            SCOPED_TRACE(std::string(c.language) + " " + c.key);
            ObjectHandle t = again.*c.sign;
            const auto* label = world.get(childNamed(t, "Sign/Plate/Label"))->getComponent<TextLabel>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, texts.localizationGetString(c.key));
            EXPECT_FALSE(label->text.empty());
            // A limit of 3.0 on a plate of 3.56 leaves a margin of 0.28 at either end, whatever
            // the language.
            EXPECT_LE(world.measureText(label->text, label->fontSize).x, 3.0f + 1e-3f);  // the plate is 3.56 wide
        }
        // The extra layout's docks and ground go before the next build, so that duplicates don't
        // pile up beside the fixture's own yard.
        for (ObjectHandle d : again.docks) world.destroy(d);
        world.destroy(again.ground);
    }
    runFrames(world, 1);

    for (auto [direction, lean] : {std::pair{0, -35.f}, std::pair{2, 35.f}}) {
        SCOPED_TRACE(direction);
        ObjectHandle sign = world.instantiate(yard.NotAllowedPrefab);
        object(sign).setPosition({-5, 1, -5});
        world.component<TrackFullPrefabScript>(childNamed(sign, "Sign"))->SetPrefabDirection(direction);
        const float z = object(childNamed(sign, "Sign")).eulerAngles().z;
        // Angles may come back as 0 to 360: a lean of -35 read as 325 differs by 360, which the
        // remainder turns into 0.
        EXPECT_NEAR(std::remainder(z - lean, 360.f), 0, 1e-3);
        const auto* label = world.get(childNamed(sign, "Sign/Plate/Label"))->getComponent<TextLabel>();
        // The sign's life in three steps: still opaque after 1.0 s, partly faded but alive at 1.4
        // s, and gone by 1.6 s.
        runSeconds(world, 1.0f);
        EXPECT_EQ(label->color.a, 1);
        runSeconds(world, 0.4f);  // fading out
        EXPECT_TRUE(world.alive(sign));
        EXPECT_LT(label->color.a, 1);
        // Plate and label must fade together, or one would be left showing without the other.
        EXPECT_EQ(world.get(childNamed(sign, "Sign/Plate"))->getComponent<SpriteRenderer>()->color.a, label->color.a);
        runSeconds(world, 0.2f);
        EXPECT_FALSE(world.alive(sign));
    }
    // Only the copies remove themselves; the template has to survive so that later signs can be
    // made from it.
    EXPECT_TRUE(world.alive(yard.NotAllowedPrefab));
}

}  // namespace
}  // namespace shunter
