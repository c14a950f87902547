/*
 * Exercises the career map: which levels are open, how stars are stored, and how a marker moves
 * between levels. Stars live in a settings store under one key per level, and the map works out
 * from them what is locked, so the tests change the state either through completeLevel or by
 * writing the store directly. Picking a level and sending the marker to it are separate calls, and
 * arrival is reported from update, which has to be called frame by frame.
 */
#include "levels/career_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/levels_db.h"

namespace shunter {
namespace {

// A map over its own store, with every event written down.
struct Map {
    // The order of the members matters: the map is built on the store, and the subscription's
    // initialiser needs both the map and the event list. The listeners capture this, so a Map must
    // stay where it was built.
    MemorySettingsStore store;
    CareerMap map{store};
    std::vector<std::string> events;
    int subscription = map.subscribe([this](int n) { events.push_back("selected " + std::to_string(n)); },
                                     [this](int n) { events.push_back("reached " + std::to_string(n)); });

    // Level numbers start at 1, so the count itself is a valid level.
    std::vector<int> openLevels() const {
        std::vector<int> open;
        for (int n = 1; n <= CareerMap::LevelCount; ++n)
            if (!map.isLocked(n)) open.push_back(n);
        return open;
    }
    // Runs the marker in frames of 1/60 s until it stops; the seconds it took.
    float travel() {
        float t = 0;
        // The limit of 60 simulated seconds keeps a marker that never arrives from hanging the
        // test.
        while (map.travelling() && t < 60) {
            map.update(1.f / 60);
            t += 1.f / 60;
        }
        return t;
    }
};

TEST(CareerMap, ALevelOpensOnceTheOneBeforeHasStars) {
    Map m;
    EXPECT_EQ(m.openLevels(), (std::vector<int>{1}));
    // What the career screen does on every visit.
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(m.map.completeLevel(n));
    // Four completed levels open five, since level 1 needs nothing before it. The levels had to be
    // completed in rising order, because each one opens the next.
    EXPECT_EQ(m.openLevels(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m.map.lastOpenLevel(), 5);
    EXPECT_EQ(m.store.getInt("Mode1.004", -1), 1);

    // Stars stored out of order open only the level after each.
    m.store.setInt("Mode1.010", 1);
    // A stored 0 counts as no stars, so level 6 stays locked although level 5 has a key.
    m.store.setInt("Mode1.005", 0);
    EXPECT_EQ(m.openLevels(), (std::vector<int>{1, 2, 3, 4, 5, 11}));
    // The end of the unbroken run from level 1, not the highest open level, which is now 11.
    EXPECT_EQ(m.map.lastOpenLevel(), 5);
    for (int off : {0, -1, 92}) EXPECT_TRUE(m.map.isLocked(off)) << off;
}

TEST(CareerMap, CompletingStoresStarsOnlyForAnOpenLevelAndKeepsTheMost) {
    Map m;
    EXPECT_FALSE(m.map.completeLevel(3));
    // A refused completion must leave no key behind.
    EXPECT_FALSE(m.store.hasKey("Mode1.003"));
    EXPECT_FALSE(m.map.completeLevel(0));
    EXPECT_FALSE(m.map.completeLevel(92));
    EXPECT_TRUE(m.map.completeLevel(1, 3));
    // Replaying with the default single star succeeds but does not lower the 3 already stored.
    EXPECT_TRUE(m.map.completeLevel(1));
    EXPECT_EQ(m.map.stars(1), 3);
    // A stored value the map never writes reads as no stars.
    m.store.setInt("Mode1.002", -1);
    EXPECT_EQ(m.map.stars(2), 0);
    EXPECT_TRUE(m.map.isLocked(3));
}

TEST(CareerMap, MarksTheEighteenBossLevels) {
    Map m;
    std::vector<int> bosses;
    for (int n = 1; n <= CareerMap::LevelCount; ++n)
        if (m.map.isBoss(n)) bosses.push_back(n);
    // Stops here on a wrong count, since the lines below index into the list. Eighteen fits two
    // bosses closing each ten levels up to 90.
    ASSERT_EQ(bosses.size(), 18u);
    EXPECT_EQ(bosses.front(), 9);
    EXPECT_EQ(bosses[1], 10);
    EXPECT_EQ(bosses.back(), 90);
}

TEST(CareerMap, APickedOpenLevelIsSelectedAndTheMarkerTravelsThere) {
    Map m;
    for (int n = 1; n <= 6; ++n) m.map.completeLevel(n);
    m.map.placeMarker(1);
    // Stars up to level 6 open level 7, so 9 exists but is locked, while 95 is not on the map.
    EXPECT_EQ(m.map.selectLevel(9), CareerMap::Pick::Locked);
    EXPECT_EQ(m.map.selectLevel(95), CareerMap::Pick::Outside);
    EXPECT_FALSE(m.map.goToLevel(9));
    EXPECT_FALSE(m.map.travelling());
    EXPECT_TRUE(m.events.empty());

    EXPECT_EQ(m.map.selectLevel(7), CareerMap::Pick::Selected);
    EXPECT_EQ(m.events, (std::vector<std::string>{"selected 7"}));
    ASSERT_TRUE(m.map.goToLevel(7));
    // Half way it stands past level 1 and short of 7, and has reached nothing.
    for (int i = 0; i < 30; ++i) m.map.update(1.f / 60);
    EXPECT_GT(m.map.markerLevel(), 1);
    EXPECT_LT(m.map.markerLevel(), 7);
    EXPECT_EQ(m.events.size(), 1u);
    // The 30 frames already run make up the added 0.5 s. Levels 1 to 7 are 6 apart and the speed
    // counts levels per second; the tolerance is three frames.
    const float took = m.travel() + 0.5f;
    EXPECT_NEAR(took, 6 / m.map.markerSpeed, 0.05f);
    EXPECT_EQ(m.events, (std::vector<std::string>{"selected 7", "reached 7"}));
    EXPECT_EQ(m.map.markerPosition(), 7);
    EXPECT_EQ(m.map.markerLevel(), 7);
}

TEST(CareerMap, TheMarkerReachesItsOwnLevelAtOnceAndTurnsBackMidWay) {
    Map m;
    for (int n = 1; n <= 20; ++n) m.map.completeLevel(n);
    m.map.placeMarker(4);
    m.map.goToLevel(4);
    m.map.update(1.f / 60);
    // Going to the level it already stands on still reports an arrival.
    EXPECT_EQ(m.events, (std::vector<std::string>{"reached 4"}));

    m.events.clear();
    m.map.goToLevel(20);
    for (int i = 0; i < 60; ++i) m.map.update(1.f / 60);
    const float between = m.map.markerPosition();
    EXPECT_GT(between, 4);
    m.map.goToLevel(2);
    m.map.update(1.f / 60);
    EXPECT_LT(m.map.markerPosition(), between);
    m.travel();
    // The full list matters: the abandoned trip to 20 must report nothing, and neither must level
    // 4, which the marker passes on its way back.
    EXPECT_EQ(m.events, (std::vector<std::string>{"reached 2"}));
}

TEST(CareerMap, UnsubscribedListenersHearNothing) {
    Map m;
    int other = 0;
    const int id = m.map.subscribe([&](int) { ++other; }, {});
    m.map.selectLevel(1);
    m.map.unsubscribe(m.subscription);
    m.map.unsubscribe(id);
    m.map.selectLevel(1);
    m.map.goToLevel(1);
    m.map.update(0.1f);
    EXPECT_EQ(m.events, (std::vector<std::string>{"selected 1"}));
    // One call from the pick made before unsubscribing, none from the pick after it.
    EXPECT_EQ(other, 1);
}

TEST(CareerMap, TheMarkerStartsAtTheStoredLevelWhenItIsOpen) {
    struct Case {
        int stored;  // 0: none
        int starsUpTo;
        int expected;
    };
    // With nothing stored the marker starts at 1 however many levels are open. A stored level that
    // is locked or off the map falls back to the last open one: 9 with stars up to 4 gives 5, and
    // 400 with stars up to 10 gives 11.
    const Case cases[] = {{0, 0, 1}, {0, 4, 1}, {3, 4, 3}, {5, 4, 5}, {9, 4, 5}, {-2, 4, 5}, {400, 10, 11}};
    for (const Case& c : cases) {
        Map m;
        if (c.stored) m.store.setInt("selectedLevel1", c.stored);
        for (int n = 1; n <= c.starsUpTo; ++n) m.map.completeLevel(n);
        EXPECT_EQ(m.map.startingMarkerLevel(), c.expected) << c.stored << " " << c.starsUpTo;
    }
}

}  // namespace
}  // namespace shunter
