/*
 * Checks the grid operations that level generation is put together from: sorted docks are trimmed
 * to the colours wanted, given empty docks, shuffled and rearranged, then counted, screened and
 * printed. A grid is a list of docks, with -1 for a free slot and free slots after the wagons.
 * Operations that need chance take their draws from a scripted list, so that a test can follow
 * each step and see that no draw is left over.
 */
#include "tools/generator/level_gen_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/generator/scripted_random.h"

namespace shunter {
namespace {

// Collects what an operation reports. The function from log() points back at this object, so it
// must not outlive it.
struct LogLines {
    std::vector<std::string> lines;
    LevelGenLog log() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(LevelGenMatrix, SortedSourcesHoldTwelveDocksOfOneColourEach) {
    for (const auto& [source, slots] : {std::pair{initialDelivery(), 4}, std::pair{initialDelivery5(), 5}}) {
        ASSERT_EQ(source.size(), 12u);
        for (int dock = 0; dock < 12; ++dock) EXPECT_EQ(source[dock], LevelGenLine(slots, dock));
    }
}

TEST(LevelGenMatrix, TrimKeepsTheFirstDocksOrRefuses) {
    LogLines log;
    auto three = trimArray(initialDelivery(), 3, log.log());
    ASSERT_TRUE(three);
    EXPECT_EQ(*three, (LevelGenMatrix{{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}}));
    EXPECT_TRUE(log.lines.empty());

    // The source has only twelve docks, so asking for 13 gives no grid and one log line, not a
    // shorter grid.
    EXPECT_FALSE(trimArray(initialDelivery5(), 13, log.log()));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Invalid Color numbers, impossible to trim"});
}

TEST(LevelGenMatrix, PivotAndEmptyDocksReshapeTheGrid) {
    const LevelGenMatrix grid = {{0, 1, 2}, {3, 4, 5}};
    // Rows become columns: two docks of three turn into three of two, and turning twice gives the
    // first grid back.
    EXPECT_EQ(pivotMatrix(grid), (LevelGenMatrix{{0, 3}, {1, 4}, {2, 5}}));
    EXPECT_EQ(pivotMatrix(pivotMatrix(grid)), grid);
    // The added docks are as wide as the existing ones, three slots here.
    EXPECT_EQ(addEmptySlots(grid, 2), (LevelGenMatrix{{0, 1, 2}, {3, 4, 5}, {-1, -1, -1}, {-1, -1, -1}}));
    EXPECT_EQ(addEmptySlots(grid, 0), grid);
}

TEST(LevelGenMatrix, MoveElementTakesTheLastWagonToTheLowestFreeCell) {
    struct Case {
        const char* name;
        LevelGenMatrix before;
        int from, to;
        LevelGenMatrix after;
    };
    const std::vector<Case> cases = {
        {"onto a dock with room", {{0, 1, -1}, {2, -1, -1}}, 0, 1, {{0, -1, -1}, {2, 1, -1}}},
        {"onto an empty dock", {{0, 1, 2}, {-1, -1, -1}}, 0, 1, {{0, 1, -1}, {2, -1, -1}}},
        {"colours are ignored", {{0, 1}, {2, -1}}, 0, 1, {{0, -1}, {2, 1}}},
        {"back onto its own dock", {{0, 1, -1}}, 0, 0, {{0, 1, -1}}},
        {"from an empty dock", {{-1, -1}, {1, -1}}, 0, 1, {{-1, -1}, {1, -1}}},
        {"onto a full dock the wagon stays", {{0, -1}, {1, 1}}, 0, 1, {{0, -1}, {1, 1}}},
        {"a dock that is not there", {{0, -1}}, 0, 3, {{0, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGenMatrix grid = c.before;
        // The grid is changed in place and the same object is returned, not a copy.
        EXPECT_EQ(&moveElement(grid, c.from, c.to), &grid);
        EXPECT_EQ(grid, c.after);
    }
}

TEST(LevelGenMatrix, ReshuffleLineSwapsWithLaterDraws) {
    // Step i draws from i up to but not including the length and swaps the two places. The draw 2
    // swaps 7 and 9, giving 9, 8, 7; the draws 1 and 2 then swap a wagon with itself.
    ScriptedRandom rnd({2, 1, 2});
    LevelGenLine line = {7, 8, 9};
    reshuffleLine(line, rnd);
    EXPECT_EQ(line, (LevelGenLine{9, 8, 7}));
    EXPECT_EQ(rnd.ranges, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));

    // Each dock of a matrix is shuffled on its own.
    ScriptedRandom each({1, 1, 0, 1});
    // Two draws go to each dock: 1, 1 turns {1, 2} into {2, 1}, and 0, 1 leaves {3, 4} as it is.
    LevelGenMatrix grid = {{1, 2}, {3, 4}};
    reshuffleMatrix(grid, each);
    EXPECT_EQ(grid, (LevelGenMatrix{{2, 1}, {3, 4}}));
    EXPECT_TRUE(each.finished());
}

TEST(LevelGenMatrix, ReArrangeMovesWhileTheDrawnBoundIsAhead) {
    // Pass 0: bound 2, wagon from dock 1 (draw 1), room found from draw 0 at
    // dock 2. Pass 1: bound 1 ends the moves.
    ScriptedRandom rnd({2, 1, 0, 1});
    // Docks 0 and 1 are full, so the search for room from dock 0 passes both and stops at dock 2,
    // where the last wagon of dock 1 lands.
    LevelGenMatrix grid = {{0, 1}, {1, 0}, {-1, -1}};
    reArrangeMatrix(grid, rnd);
    EXPECT_EQ(grid, (LevelGenMatrix{{0, 1}, {1, -1}, {0, -1}}));
    EXPECT_TRUE(rnd.finished());

    // A bound of 0 is not ahead of pass 0, so this single draw ends the work before a wagon moves.
    ScriptedRandom none({0});
    LevelGenMatrix untouched = {{0, 1}, {1, 0}, {-1, -1}};
    reArrangeMatrix(untouched, none);
    EXPECT_EQ(untouched, (LevelGenMatrix{{0, 1}, {1, 0}, {-1, -1}}));
}

TEST(LevelGenMatrix, LineCounts) {
    const LevelGenMatrix grid = {{0, 1, -1}, {-1, -1, -1}, {2, 2, 2}};
    // Wagons and free slots of a dock add up to its three slots: 2 + 1, 0 + 3 and 3 + 0.
    EXPECT_EQ(calcMatrixSummary(grid), (LevelGenLine{2, 0, 3}));
    EXPECT_EQ(calcMatrixEmptySlots(grid), (LevelGenLine{1, 3, 0}));
    // Colour 0 counts as a wagon; only -1 is left out.
    EXPECT_EQ(countPositiveElements({0, -1, 3, -1}), 2);
}

TEST(LevelGenMatrix, FindNextNoneEmptyLooksAheadThenWrapsAround) {
    struct Case {
        LevelGenLine line;
        int current;
        int found;
        bool critical;
    };
    // The search starts at the current dock itself, so from 1 in {0, 2, 0, 1} it finds 1. From 1
    // in {1, 0, 0} nothing lies ahead and it wraps round to 0. When all are empty it also answers
    // 0, and only the log line tells that apart from a real find.
    const std::vector<Case> cases = {
        {{0, 2, 0, 1}, 0, 1, false}, {{0, 2, 0, 1}, 1, 1, false}, {{0, 2, 0, 1}, 2, 3, false},
        {{1, 0, 0}, 1, 0, false},    {{0, 0, 4}, 0, 2, false},    {{0, 0, 0}, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line) + " from " + std::to_string(c.current));
        LogLines log;
        EXPECT_EQ(findNextNoneEmpty(c.line, c.current, log.log()), c.found);
        EXPECT_EQ(log.lines.size(), c.critical ? 1u : 0u);
    }
}

TEST(LevelGenMatrix, StupidLevelsAreReadFromTheDocksText) {
    struct Case {
        const char* name;
        LevelGenMatrix grid;
        bool acceptable;
    };
    // A dock is refused when a colour's number stands three times in a row in the joined text.
    // {12, 12, 12} reads 121212 and is refused, while {12, 12, 0} reads 12120 and passes. Joining
    // also makes runs the wagons do not have: {10, 0, 0} reads 1000, which holds 000.
    const std::vector<Case> cases = {
        {"mixed docks and a free dock", {{0, 1, 0, 1}, {1, 0, 1, 0}, {-1, -1, -1, -1}}, true},
        {"a run of two is fine", {{0, 1, 0, 0}, {2, 2, -1, -1}}, true},
        {"a run of three", {{0, 1, 1, 1}, {1, 0, 0, -1}}, false},
        {"run in a later dock", {{0, 1, 0, 1}, {2, 2, 2, 0}}, false},
        {"sorted dock of four", {{3, 3, 3, 3}}, false},
        {"sorted dock of five", {{0, 0, 0, 0, 0}}, false},
        {"sorted dock of colour 10", {{10, 10, 10, 10}}, false},
        {"two 12s and a 12", {{12, 12, 12}}, false},
        {"two 12s", {{12, 12, 0}}, true},
        {"1 then 11 read as 111", {{1, 11, 0}}, false},
        {"10 then two 0s read as 1000", {{10, 0, 0}}, false},
        {"empty slots do not make runs", {{1, -1, -1, -1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanforStupidLevels(c.grid), c.acceptable);
    }
}

TEST(LevelGenMatrix, MatrixText) {
    // Commas stand between docks but not after the last, and an empty grid gives an empty text.
    EXPECT_EQ(printMatrix({{1, 0, 1, 0}, {0, 1, 0, 1}, {-1, -1, -1, -1}}), "{1,0,1,0},{0,1,0,1},{-1,-1,-1,-1}");
    EXPECT_EQ(printMatrix({{10, 11}}), "{10,11}");
    EXPECT_EQ(printMatrix({}), "");
}

}  // namespace
}  // namespace shunter
