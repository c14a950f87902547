/*
 * Pins the text of a generated level's record and the name of the file it goes into. A record is
 * filled with counts and a ready-made grid text, and the formatter works out the complexity and
 * writes the figures twice, once as fields and once inside the source line.
 */
#include "tools/generator/level_gen_record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace shunter {
namespace {

LevelGenRecord makeRecord(int slots, int freeSlots, int slotsPerDock, int64_t solutions, int64_t branches,
                          int64_t totalMoves, std::string matrix) {
    LevelGenRecord record;
    record.Slots = slots;
    record.FreeSlots = freeSlots;
    record.slotsPerDock = slotsPerDock;
    record.Solutions = solutions;
    record.Branches = branches;
    record.TotalPossibleMovesLeadToSuccess = totalMoves;
    record.Matrix = std::move(matrix);
    return record;
}

TEST(LevelGenRecord, RecordLineCarriesTheCatalogueSourceLine) {
    // The sixth field is worked out: 45 branches over 3 solutions give 15. The array size is docks
    // by slots, 3 by 4.
    EXPECT_EQ(formatLevelGenRecord(makeRecord(3, 1, 4, 3, 45, 71, "{1,0,1,0},{0,1,0,1},{-1,-1,-1,-1}")),
              "3;1;3;45;71;15;{1,0,1,0},{0,1,0,1},{-1,-1,-1,-1};"
              "/* 3|45|71|15*/ Levels.Add(new int[3,4]{{1,0,1,0},{0,1,0,1},{-1,-1,-1,-1}})$");
}

TEST(LevelGenRecord, ComplexityIsTheWholeQuotient) {
    struct Case {
        int64_t solutions, branches, complexity;
    };
    // The quotient is cut, not rounded: 45 over 4 gives 11 and 19 over 20 gives 0. No solutions
    // gives 0 instead of a division by zero.
    for (const auto& c : {Case{3, 45, 15}, Case{4, 45, 11}, Case{0, 45, 0}, Case{20, 19, 0}}) {
        EXPECT_EQ(makeRecord(3, 1, 4, c.solutions, c.branches, 0, "").calculatedCompexity(), c.complexity)
            << c.solutions << " solutions, " << c.branches;
    }
    // The grid text is passed on as it stands and is not held against the size 5 by 5.
    EXPECT_EQ(formatLevelGenRecord(makeRecord(5, 1, 5, 0, 9, 12, "{0}")), "5;1;0;9;12;0;{0};/* 0|9|12|0*/ Levels.Add(new int[5,5]{{0}})$");
}

TEST(LevelGenRecord, FileNameHasNoPadding) {
    // The numbers keep their order and get no leading zero: 5 stays 5, not 05.
    EXPECT_EQ(levelDbFileName(22, 23, 5, 9), "LevelDB22 23 5 9.csv");
    EXPECT_EQ(levelDbFileName(1, 0, 0, 0), "LevelDB1 0 0 0.csv");
}

}  // namespace
}  // namespace shunter
