/*
 * Checks the cells that subWorldGrid and pagedGrid work out for the level menus: place, level
 * number, open and completed marks, and the size of the whole. Both read their state from a
 * settings store, so each test fills a MemorySettingsStore first and then builds the grid. The
 * first group lays one sub-world out in rows, the second spreads forty levels over three pages.
 */
#include "menus/level_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace shunter {
namespace {

constexpr SubWorldGridLayout Layout{6, -10, 6, 4, 3.5f, 4};
constexpr float OrthoSize = 7;

// store is declared before db because db is built from it, and members are built in the order of
// declaration.
struct Store {
    MemorySettingsStore store;
    LevelsDB db{store};
    SubWorldGrid grid(int sub) {
        // Must come before the call below, which takes the sub-world from the store and not from
        // an argument.
        store.setInt("world_sub", sub);
        return subWorldGrid(db, store, Layout, OrthoSize);
    }
};

TEST(SubWorldGrid, LaysOutEachListInRowsOfSixNumberedByPlace) {
    struct Case {
        int sub;
        size_t buttons;
        int rows;
        int lastRowButtons;
    };
    // Rows are the button count divided by six and rounded up: 53 is 8 * 6 + 5, so nine rows with
    // five buttons in the last.
    const Case cases[] = {{EvolutionTutorial, 4, 1, 4}, {EvolutionEasy, 53, 9, 5}, {EvolutionMedium, 40, 7, 4},
                          {EvolutionHard, 50, 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        Store s;
        const SubWorldGrid g = s.grid(c.sub);
        ASSERT_EQ(g.cells.size(), c.buttons);
        EXPECT_EQ(g.rows, c.rows);
        const float lastY = g.cells.back().y;
        // The exact comparison of floats relies on the cells of a row having the very same y.
        EXPECT_EQ(std::count_if(g.cells.begin(), g.cells.end(), [&](const LevelCell& cell) { return cell.y == lastY; }),
                  c.lastRowButtons);
        for (size_t i = 0; i < g.cells.size(); ++i) EXPECT_EQ(g.cells[i].shown, int(i) + 1);
        // For the easy list the ninth row stands at 6 - 8 * 3.5 = -22, so the height is 22 + 3.5 +
        // 7 = 32.5.
        EXPECT_FLOAT_EQ(g.contentHeight, std::fabs(lastY) + Layout.stepY + OrthoSize);
    }
}

TEST(SubWorldGrid, TheEasyListsThirdButtonStartsLevel140) {
    Store s;
    const SubWorldGrid g = s.grid(EvolutionEasy);
    const LevelCell& third = g.cells[2];
    EXPECT_EQ(third.shown, 3);
    // shown is the place in the list and level the number of the level behind it; the two need not
    // match.
    EXPECT_EQ(third.level, 140);
    EXPECT_FLOAT_EQ(third.x, -10 + 2 * 4);
    EXPECT_FLOAT_EQ(third.y, 6);
    // The second row starts at the base x one step down.
    EXPECT_FLOAT_EQ(g.cells[6].x, -10);
    EXPECT_FLOAT_EQ(g.cells[6].y, 6 - 3.5f);
}

TEST(SubWorldGrid, TheTutorialRowStandsOneColumnRightAtTheTop) {
    Store s;
    const SubWorldGrid g = s.grid(EvolutionTutorial);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.cells[i].x, -10 + 4 * float(i + 1));
        EXPECT_EQ(g.cells[i].y, 0);
        EXPECT_EQ(g.cells[i].level, int(i) + 1);
    }
}

TEST(SubWorldGrid, OpensTheFirstFourAndUnlockedLevelsAndMarksCompletedOnes) {
    Store s;
    s.store.setInt("LVL5", 1);        // place 9 of the easy list
    s.store.setInt("LVLCOMPL3", 1);   // place 1
    // Place 7 is neither among the first four nor unlocked, so it stays closed and its completed
    // mark must not show.
    s.store.setInt("LVLCOMPL144", 1); // place 7: completed but never unlocked
    s.store.setInt("LVLCOMPL4", 2);   // only the value 1 marks
    const SubWorldGrid g = s.grid(EvolutionEasy);
    std::set<int> open, completed;
    for (const LevelCell& c : g.cells) {
        if (c.open) open.insert(c.shown);
        if (c.completed) completed.insert(c.shown);
    }
    EXPECT_EQ(open, (std::set<int>{1, 2, 3, 4, 9}));
    EXPECT_EQ(completed, (std::set<int>{1}));
}

TEST(SubWorldGrid, ASubWorldOutsideTheFourIsEmpty) {
    for (int sub : {-1, 4, 1111}) {
        Store s;
        // Here -1 is not stored; it stands for a store without the key.
        if (sub != -1) s.store.setInt("world_sub", sub);
        const SubWorldGrid g = subWorldGrid(s.db, s.store, Layout, OrthoSize);
        EXPECT_TRUE(g.cells.empty());
        EXPECT_EQ(g.rows, 0);
        // With no cells the height is the same as for a last row at y 0: 3.5 + 7 = 10.5.
        EXPECT_FLOAT_EQ(g.contentHeight, Layout.stepY + OrthoSize);
    }
}

TEST(PagedGrid, HoldsLevelsOneToFortyOnThreePages) {
    MemorySettingsStore store;
    const PagedGridLayout layout;
    const PagedGrid g = pagedGrid(store, layout);
    ASSERT_EQ(g.cells.size(), 40u);
    EXPECT_EQ(g.backgrounds,
              (std::vector<PageBackground>{PageBackground::Tutorial, PageBackground::Easy, PageBackground::Easy}));
    // Page 1: levels 1-4 in the second row, columns 2 to 5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.cells[size_t(i)].level, i + 1);
        EXPECT_FLOAT_EQ(g.cells[size_t(i)].x, -12.5f + 5 * float(i + 1));
        EXPECT_FLOAT_EQ(g.cells[size_t(i)].y, 5.52f - 4.76f);
    }
    // Page 2 starts with level 5 in its top-left cell, page 3 with 23.
    EXPECT_EQ(g.cells[4].level, 5);
    EXPECT_FLOAT_EQ(g.cells[4].x, -12.5f + 32);
    EXPECT_FLOAT_EQ(g.cells[4].y, 5.52f);
    // Page 1 holds 4 levels and pages 2 and 3 hold 18 each, so index 22 is the first cell of page
    // 3, two page widths of 32 along.
    EXPECT_EQ(g.cells[22].level, 23);
    EXPECT_FLOAT_EQ(g.cells[22].x, -12.5f + 64);
    EXPECT_EQ(g.cells.back().level, 40);
    EXPECT_EQ(g.cells.back().shown, 40);
}

TEST(PagedGrid, OpensOnThePageOfTheStoredLevel) {
    struct Case {
        int stored;  // 0: absent
        int page;
    };
    // A stored level beyond the last one opens the last page, and a negative one the first.
    const Case cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {22, 1}, {23, 2}, {40, 2}, {120, 2}, {-7, 0}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        if (c.stored) store.setInt("selectedLevel0", c.stored);
        EXPECT_EQ(findPageToOpen(store, PagedGridLayout{}), c.page) << c.stored;
    }
}

}  // namespace
}  // namespace shunter
