/*
 * Pins down the grids, play orders, limits and completion counts that LevelsDB serves for world 0
 * and world 1. Most tests build a Catalogue, which writes settings keys into an in-memory store,
 * loads both worlds and collects log lines, and then query its db. The store steers the answers:
 * world_sub picks the play order of world 0, edit switches to the designer grids, and the
 * completion keys feed the passed counts. Level numbers double as list indexes, which is why slot
 * 0 holds an empty grid.
 */
#include "levels/levels_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shunter {
namespace {

struct Key {
    std::string name;
    int value;
};

// A catalogue over a store holding the given keys, both worlds loaded.
struct Catalogue {
    // The keys are written after db is constructed and still take effect, so db consults the store
    // later than its constructor. The log callback captures this, so a Catalogue has to stay where
    // it was built.
    explicit Catalogue(const std::vector<Key>& keys) : db(store) {
        for (const Key& key : keys) store.setInt(key.name, key.value);
        db.setLog([this](std::string_view line) { log.emplace_back(line); });
        db.load(0);
        db.load(1);
    }
    // Must stay above db: members are initialised in declaration order, and db is built on this
    // store.
    MemorySettingsStore store;
    LevelsDB db;
    std::vector<std::string> log;
};

TEST(LevelsDB, CompiledListsParse) { EXPECT_EQ(builtInCatalogue().error, ""); }

// Each size is the highest level number plus one for the empty slot 0: 145 levels in world 0, 91
// in world 1 and 46 designer grids.
TEST(LevelsDB, LoadFillsEveryListWithTheEmptyGridFirst) {
    Catalogue c({});
    EXPECT_EQ(c.db.Levels.size(), 146u);
    EXPECT_EQ(c.db.Levels2.size(), 92u);
    EXPECT_EQ(c.db.LevelsEdit.size(), 47u);
    EXPECT_EQ(c.db.Timing2.size(), 92u);
    EXPECT_EQ(c.db.Moves2.size(), 92u);
    for (const auto* list : {&c.db.Levels, &c.db.Levels2, &c.db.LevelsEdit}) {
        EXPECT_EQ((*list)[0].docks, 0);
        EXPECT_EQ((*list)[0].slots, 0);
    }
    EXPECT_EQ(c.db.Timing2[0], 0);
    EXPECT_EQ(c.db.Moves2[0], 0);
}

// load() does not clear what is there, so a second call for the same world doubles its list to 292
// entries. Level numbers index only the first copy, so one call per world is enough. Loading world
// 0 leaves world 1 empty.
TEST(LevelsDB, LoadAppendsOnEveryCall) {
    MemorySettingsStore store;
    LevelsDB db(store);
    EXPECT_TRUE(db.Levels.empty());
    db.load(0);
    db.load(0);
    EXPECT_EQ(db.Levels.size(), 2u * 146u);
    EXPECT_TRUE(db.Levels2.empty());
}

// Play order is not numeric order: in the easy list, levels 140 to 145 come between 4 and 5. The
// three sizes add up to 53 + 40 + 50 = 143, which is levels 3 to 145; levels 1 and 2 belong to the
// tutorial alone.
TEST(LevelsDB, SubWorldListsFollowTheirPlayOrder) {
    Catalogue c({});
    EXPECT_EQ(c.db.LevelsTutorial, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(c.db.LevelsEasy.size(), 53u);
    EXPECT_EQ(std::vector<int>(c.db.LevelsEasy.begin(), c.db.LevelsEasy.begin() + 9),
              (std::vector<int>{3, 4, 140, 141, 142, 143, 144, 145, 5}));
    EXPECT_EQ(c.db.LevelsEasy.back(), 121);
    EXPECT_EQ(c.db.LevelsMedium.size(), 40u);
    EXPECT_EQ(c.db.LevelsHard.size(), 50u);
    // Every level 3-145 stands in exactly one of easy, medium and hard.
    std::vector<int> seen(146, 0);
    for (const auto* list : {&c.db.LevelsEasy, &c.db.LevelsMedium, &c.db.LevelsHard})
        for (int n : *list) ++seen[n];
    for (int n = 3; n <= 145; ++n) EXPECT_EQ(seen[n], 1) << n;
}

// The returned reference points into the catalogue itself, so a write through it changes what the
// next getLevel gives. A caller that wants to alter a grid for one game needs its own copy.
TEST(LevelsDB, GetLevelReturnsTheCatalogueOwnGrid) {
    Catalogue c({});
    Delivery& grid = c.db.getLevel(0, 7);
    grid.at(0, 0) = 9;
    EXPECT_EQ(c.db.Levels[7].at(0, 0), 9);
    EXPECT_EQ(&c.db.getLevel(1, 64), &c.db.Levels2[64]);
}

// Only edit 1 selects the designer list, and then the mode no longer matters. Levels beyond its
// end give the last grid, so 47 and 48 both land on index 46; edit 2 behaves like edit 0.
TEST(LevelsDB, GetLevelInDesignerMode) {
    struct Case {
        int edit;
        int mode;
        int level;
        int expectedList;  // 0 Levels, 1 Levels2, 2 LevelsEdit
        int expectedIndex;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 5}, {0, 1, 5, 1, 5}, {1, 0, 5, 2, 5}, {1, 1, 46, 2, 46},
        {1, 0, 47, 2, 46}, {1, 0, 48, 2, 46}, {2, 0, 5, 0, 5},
    };
    for (const Case& k : cases) {
        Catalogue c({{"edit", k.edit}});
        const std::vector<Delivery>* lists[] = {&c.db.Levels, &c.db.Levels2, &c.db.LevelsEdit};
        EXPECT_EQ(&c.db.getLevel(k.mode, k.level), &(*lists[k.expectedList])[k.expectedIndex])
            << "edit " << k.edit << " mode " << k.mode << " level " << k.level;
    }
}

// Outside designer mode a level number past the end is not pulled back to the last grid: it yields
// a grid with no docks, as does a negative one.
TEST(LevelsDB, GetLevelOutsideTheListGivesAnEmptyGrid) {
    Catalogue c({});
    for (int level : {-1, 146, 1000}) EXPECT_EQ(c.db.getLevel(0, level).docks, 0) << level;
    EXPECT_EQ(c.db.getLevel(1, 92).docks, 0);
}

TEST(LevelsDB, GivenGridsStandAsGiven) {
    Catalogue c({});
    const Delivery level1 = Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}});
    EXPECT_EQ(c.db.getLevel(0, 1), level1);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.db.getLevel(0, n), c.db.getLevel(1, n)) << n;
    EXPECT_EQ(c.db.getLevel(1, 64).rows()[6], (std::vector<int>{1, 3, 1, 3, 1}));
}

// Limits exist for world 1 only; the same level numbers give 0 in world 0. A level may carry a
// time, a move count, both or neither: level 5 has 90 and 0, level 7 has 0 and 50, level 64 has
// 150 and 75, level 1 has none.
TEST(LevelsDB, LimitsOfBothWorlds) {
    struct Case {
        int mode;
        int level;
        int time;
        int moves;
    };
    const Case cases[] = {
        {1, 5, 90, 0}, {1, 7, 0, 50}, {1, 64, 150, 75}, {1, 91, 160, 106}, {1, 1, 0, 0}, {1, 89, 0, 131},
        {0, 5, 0, 0},  {0, 64, 0, 0}, {0, 91, 0, 0},
    };
    Catalogue c({});
    for (const Case& k : cases) {
        EXPECT_EQ(c.db.getTimes(k.mode, k.level), k.time) << k.mode << ":" << k.level;
        EXPECT_EQ(c.db.getMoves(k.mode, k.level), k.moves) << k.mode << ":" << k.level;
    }
}

// GetLevelsSubNo hands back the stored number unchecked, so 7 comes out as 7, and -1 means the key
// is absent. In both cases the level list is simply empty.
TEST(LevelsDB, SubWorldQueries) {
    struct Case {
        int worldSub;  // -2: key absent
        int subNo;
        bool tutorial;
        size_t listSize;
    };
    const Case cases[] = {{-2, -1, false, 0}, {0, 0, true, 4}, {1, 1, false, 53}, {2, 2, false, 40},
                          {3, 3, false, 50},  {4, 4, false, 0}, {7, 7, false, 0}};
    for (const Case& k : cases) {
        Catalogue c(k.worldSub == -2 ? std::vector<Key>{} : std::vector<Key>{{"world_sub", k.worldSub}});
        EXPECT_EQ(c.db.GetLevelsSubNo(), k.subNo);
        EXPECT_EQ(c.db.isTutorialLevel(), k.tutorial);
        EXPECT_EQ(c.db.GetLevelsList().size(), k.listSize);
    }
}

// 1111 and 2222 are codes for whole worlds. The first gives 53 + 40 + 50 = 143 and leaves the
// tutorial out, as its levels 3 and 4 would otherwise count twice.
TEST(LevelsDB, LevelCountsBySubWorldCode) {
    Catalogue c({});
    const std::pair<int, int> cases[] = {{0, 4}, {1, 53}, {2, 40}, {3, 50}, {1111, 143}, {2222, 91}, {4, 0}, {-1, 0}};
    for (auto [sub, count] : cases) EXPECT_EQ(c.db.GetLevelNoInList(sub), count) << sub;
}

// A stored 2 counts as passed just like a 1, while 0 does not. The tutorial gets 3 from levels 1,
// 3 and 4; code 1111 gets 4 from levels 3, 4, 60 and 100, because level 1 is in none of its lists.
TEST(LevelsDB, CountsPassedLevels) {
    Catalogue c({{"LVLCOMPL3", 1},
                 {"LVLCOMPL4", 2},
                 {"LVLCOMPL1", 1},
                 {"LVLCOMPL50", 0},
                 {"LVLCOMPL60", 1},
                 {"LVLCOMPL100", 1},
                 {"Mode1.001", 1},
                 {"Mode1.002", 0},
                 {"Mode1.003", -1},
                 {"Mode1.091", 1},
                 {"Mode1.092", 1}});
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {1111, 4}, {2222, 3}, {5, 0}};
    for (auto [sub, passed] : cases) EXPECT_EQ(c.db.countLevelsPassed(sub), passed) << sub;
}

// Positions start at 1, so 0 is free to mean that the selected level is not in the current list,
// as with level 50 in the easy one. With no selected level stored, the tutorial shows 1.
TEST(LevelsDB, VisibleNumberIsThePositionInTheSubWorldList) {
    struct Case {
        int worldSub;
        int selected;  // 0: key absent
        int visible;
    };
    const Case cases[] = {{1, 140, 3}, {1, 3, 1}, {1, 121, 53}, {0, 0, 1}, {0, 4, 4},
                          {2, 122, 37}, {1, 50, 0}, {3, 77, 1}, {5, 140, 0}};
    for (const Case& k : cases) {
        std::vector<Key> keys{{"world_sub", k.worldSub}};
        if (k.selected) keys.push_back({"selectedLevel0", k.selected});
        Catalogue c(keys);
        EXPECT_EQ(c.db.GetLevelVisibleNumberForWorld0(), k.visible) << k.worldSub << ":" << k.selected;
    }
}

// In world 0 the next level is the following list entry, with -1 at the end. A level missing from
// the list leads to the first entry and a log line: level 50 under easy gives 3. World 1 ignores
// world_sub and adds one, even past the end, where level 91 gives 92, so checkNextLevelExists has
// to be asked first.
TEST(LevelsDB, NextLevelWalksTheListOrder) {
    struct Case {
        int worldSub;
        int mode;
        int level;
        bool exists;
        int next;
        const char* logLine;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {1, 0, 4, true, 140, nullptr},   {0, 0, 4, false, -1, nullptr},  {1, 0, 145, true, 5, nullptr},
        {1, 0, 40, true, 113, nullptr},  {1, 0, 121, false, -1, nullptr}, {2, 0, 76, true, 122, nullptr},
        {2, 0, 125, false, -1, nullptr}, {3, 0, 112, true, 126, nullptr}, {3, 0, 139, false, -1, nullptr},
        {0, 0, 1, true, 2, nullptr},     {2, 0, 3, true, 41, "LevelConfig FAILURE sub2"},
        {1, 0, 50, true, 3, "LevelConfig FAILURE sub1"},
        {3, 0, 5, true, 77, "LevelConfig FAILURE sub3"},
        {9, 0, 5, false, -1, "LevelConfig FAILURE!!!!!!!!!!!!!"},
        {9, 1, 90, true, 91, nullptr},   {9, 1, 91, false, 92, nullptr},  {1, 1, 5, true, 6, nullptr},
    };
    for (const Case& k : cases) {
        Catalogue c({{"world_sub", k.worldSub}});
        EXPECT_EQ(c.db.checkNextLevelExists(k.mode, k.level), k.exists) << k.worldSub << ":" << k.level;
        EXPECT_EQ(c.db.getNextLevel(k.mode, k.level), k.next) << k.worldSub << ":" << k.level;
        // Both queries have run by now and a single line is expected, so only one of the two may
        // log.
        if (k.logLine)
            EXPECT_EQ(c.log, std::vector<std::string>{k.logLine});
        else
            EXPECT_TRUE(c.log.empty());
    }
}

// Boss levels are the numbers ending in 9 or 0 from 9 to 90, so 0, 99 and 100 are excluded. Career
// keys pad the number to at least three digits and do not cut longer ones.
TEST(LevelsDB, BossLevelsAndCareerKeys) {
    std::vector<int> bosses;
    for (int n = 0; n <= 100; ++n)
        if (isBossLevel(n)) bosses.push_back(n);
    EXPECT_EQ(bosses, (std::vector<int>{9, 10, 19, 20, 29, 30, 39, 40, 49, 50, 59, 60, 69, 70, 79, 80, 89, 90}));
    EXPECT_EQ(keys::careerLevelKey(7), "Mode1.007");
    EXPECT_EQ(keys::careerLevelKey(91), "Mode1.091");
    EXPECT_EQ(keys::careerLevelKey(1234), "Mode1.1234");
}

}  // namespace
}  // namespace shunter
