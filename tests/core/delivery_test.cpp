/*
 * Checks the rules for moving wagons between docks, mostly through tables of small grids in which
 * each row is a dock, slot 0 comes first and -1 marks a free slot. The single-dock queries come
 * first, then the summary in DockState, which has to agree with them on random cells. Moving is
 * tested in two forms: moveAtoB returns a new position or nothing, while shiftLastWagon changes
 * the grid it is given. The last tests cover the win check and the two ways of handling raw rows:
 * fromRows cuts them to fit, validateRows explains what is wrong.
 */
#include "core/delivery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

// No validation happens here, so a badly shaped row in a case is cut or padded by fromRows instead
// of failing the test.
Delivery grid(const Rows& rows) { return Delivery::fromRows(rows); }

// One dock per case, asked every single-dock question.
TEST(Delivery, DockQueries) {
    struct Case {
        std::vector<int> dock;
        int last, lastSlot, belowLast;
        bool complete, emptyOrComplete;
    };
    // A full dock is not enough to be complete: {5, 5, 5, 6} has its last wagon in slot 3 but
    // mixes colours. The one-slot dock {7} is complete although nothing lies below its last wagon,
    // so belowLast is -1 there.
    const Case cases[] = {
        {{-1, -1, -1, -1}, -1, -1, -1, false, true},
        {{3, -1, -1, -1}, 3, 0, -1, false, false},
        {{2, 2, 2, -1}, 2, 2, 2, false, false},
        {{1, 4, -1, -1}, 4, 1, 1, false, false},
        {{5, 5, 5, 5}, 5, 3, 5, true, true},
        {{5, 5, 5, 6}, 6, 3, 5, false, false},
        {{0, 0, 0, 0, 0}, 0, 4, 0, true, true},
        {{7}, 7, 0, -1, true, true},
    };
    for (const auto& c : cases) {
        Delivery d = grid({c.dock});
        SCOPED_TRACE(testing::PrintToString(c.dock));
        // This is the highest slot index, not the slot count: a dock of four slots gives 3.
        EXPECT_EQ(getProbetaSize(d), static_cast<int>(c.dock.size()) - 1);
        EXPECT_EQ(getLastTubeElem(d, 0), c.last);
        EXPECT_EQ(getLastTubeElemNo(d, 0), c.lastSlot);
        EXPECT_EQ(getLastAfterLastTubeElem(d, 0), c.belowLast);
        EXPECT_EQ(checkForWinnProbe(d, 0), c.complete);
        EXPECT_EQ(checkForWinnOrEmptyProbe(d, 0), c.emptyOrComplete);
    }
}

// The one-pass summary the finders keep must answer as the rule functions do,
// on any cells, validated or not.
TEST(Delivery, DockStateAgreesWithTheRuleFunctions) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> slots(1, Delivery::MaxSlots), cell(-3, 3), kind(0, 3);
    for (int round = 0; round < 20000; ++round) {
        Delivery d(1, slots(random));
        // Mostly well-formed docks, sometimes any bytes at all.
        const bool wellFormed = kind(random) != 0;
        std::uniform_int_distribution<int> height(0, d.slots);
        const int wagons = height(random);
        for (int slot = 0; slot < d.slots; ++slot) {
            int value = cell(random);
            // Taking the absolute value turns -3..3 into colours 0..3, and slots from wagons
            // upwards become free. The other rounds keep the raw value, which allows gaps and
            // cells below -1.
            if (wellFormed) value = slot < wagons ? std::abs(value) : -1;
            d.at(0, slot) = static_cast<int8_t>(value);
        }
        const DockState state = getDockState(d, 0);
        const int last = getLastTubeElem(d, 0);
        ASSERT_EQ(state.lastColour, last);
        // Asking with the dock's own last colour means the colour rule cannot refuse, so the
        // answer depends on free room.
        ASSERT_EQ(state.hasRoom, isPossibleToPlace(d, 0, last)) << testing::PrintToString(d.rows());
        ASSERT_EQ(state.complete, checkForWinnProbe(d, 0));
        ASSERT_EQ(state.emptyOrComplete, checkForWinnOrEmptyProbe(d, 0));
    }
}

TEST(Delivery, PlacingRule) {
    struct Case {
        std::vector<int> dock;
        int colour;
        bool allowed;
    };
    // Only the last wagon decides the colour: {2, 2, 1, -1} refuses a 2 despite the two below.
    // Four alike in a five-slot dock are not yet complete and still take a fifth.
    const Case cases[] = {
        {{-1, -1, -1, -1}, 0, true},  {{-1, -1, -1, -1}, 9, true},   {{2, -1, -1, -1}, 2, true},
        {{2, -1, -1, -1}, 3, false},  {{1, 2, 2, -1}, 2, true},      {{2, 2, 1, -1}, 2, false},
        {{2, 2, 2, 2}, 2, false},     {{2, 2, 2, 3}, 3, false},      {{4, 4, 4, 4, -1}, 4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPossibleToPlace(grid({c.dock}), 0, c.colour), c.allowed)
            << testing::PrintToString(c.dock) << " colour " << c.colour;
}

TEST(Delivery, MoveMakesNewValue) {
    const Delivery start = grid({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {-1, -1, -1, -1}});
    const Delivery before = start;
    struct Case {
        int from, to;
        Rows after;
    };
    const Case cases[] = {
        {1, 2, {{0, 0, 0, 0}, {1, 1, 1, -1}, {2, 2, 2, 2}, {-1, -1, -1, -1}}},
        {1, 3, {{0, 0, 0, 0}, {1, 1, 1, -1}, {2, 2, 2, -1}, {2, -1, -1, -1}}},
        {2, 3, {{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, -1, -1}, {2, -1, -1, -1}}},
    };
    for (const auto& c : cases) {
        auto moved = moveAtoB(start, c.from, c.to);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(moved->rows(), c.after) << c.from << " -> " << c.to;
        // Every case moves from the same start, so a move that altered its input would also spoil
        // the cases after it.
        EXPECT_EQ(start, before);
    }
}

TEST(Delivery, MoveRefusesCallerErrors) {
    const Delivery d = grid({{0, 0, 0, 0}, {-1, -1, -1, -1}, {1, -1, -1, -1}});
    struct Case {
        int from, to;
    };
    // From an empty dock, onto a full one, onto itself, docks that do not exist.
    const Case cases[] = {{1, 2}, {2, 0}, {2, 2}, {-1, 1}, {0, 3}, {3, 0}};
    for (const auto& c : cases) EXPECT_FALSE(moveAtoB(d, c.from, c.to).has_value()) << c.from << " -> " << c.to;
}

TEST(Delivery, UndoingAMoveRestoresThePosition) {
    Delivery d = grid({{0, 1, -1, -1}, {2, 2, 1, -1}, {-1, -1, -1, -1}});
    const Delivery start = d;
    ASSERT_TRUE(shiftLastWagon(d, 1, 0));
    ASSERT_TRUE(shiftLastWagon(d, 0, 1));
    EXPECT_EQ(d, start);
    // The colour test is the caller's: a wagon may go back onto another colour.
    ASSERT_TRUE(shiftLastWagon(d, 1, 2));
    // Dock 2 held {1} after the first shift, so this one sets a 2 on a 1.
    ASSERT_TRUE(shiftLastWagon(d, 1, 2));
    EXPECT_EQ(d.rows(), (Rows{{0, 1, -1, -1}, {2, -1, -1, -1}, {1, 2, -1, -1}}));
}

TEST(Delivery, WinConditions) {
    struct Case {
        Rows rows;
        bool won;
    };
    // No docks at all counts as won, and empty docks do not prevent a win. Colour 1 split over two
    // docks does, even with nothing else out of place.
    const Case cases[] = {
        {{}, true},
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}}, true},
        {{{0, 0, 0, 0}, {1, 1, 1, -1}, {1, -1, -1, -1}}, false},
        {{{2, 2, 2, -1}}, false},
        {{{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}}, false},
        {{{3, 3, 3, 3, 3}, {-1, -1, -1, -1, -1}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(checkForWinnConditions(grid(c.rows)), c.won) << testing::PrintToString(c.rows);
}

TEST(Delivery, FromRowsCutsWhatDoesNotFit) {
    struct Case {
        Rows rows;
        Rows kept;
    };
    // The first row sets the slot count: {2} is padded to two slots, while an empty first row
    // leaves no slot for the 1 after it. Cells out of range become free, and anything past 8 slots
    // or 16 docks is dropped.
    const Case cases[] = {
        {{{0, 1}, {2}}, {{0, 1}, {2, -1}}},
        {{{0, -2, 100}}, {{0, -1, -1}}},
        {{{0, 0, 0, 0, 0, 0, 0, 0, 3}}, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {Rows(17, {4}), Rows(16, {4})},
        {{{}, {1}}, {{}, {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Delivery::fromRows(c.rows).rows(), c.kept) << testing::PrintToString(c.rows);
}

TEST(Delivery, ValidateRowsNamesTheFault) {
    struct Case {
        Rows rows;
        const char* fragment;  // empty: the grid is fine
    };
    const Case cases[] = {
        {{}, ""},
        {{{0, 0, -1, -1}, {-1, -1, -1, -1}}, ""},
        {{{0, 0}, {1}}, "dock 1 has 1 slots"},
        {{{0, -1, 1}}, "gap"},
        {{{0, -2}}, "outside"},
        {{{0, 100}}, "outside"},
        {{{}}, "at least one slot"},
        {{{0, 0, 0, 0, 0, 0, 0, 0, 0}}, "slots per dock"},
        {Rows(17, {0}), "docks"},
    };
    for (const auto& c : cases) {
        std::string why = validateRows(c.rows);
        // An empty fragment needs its own exact comparison, because find("") succeeds on any
        // message.
        if (*c.fragment == 0)
            EXPECT_EQ(why, "") << testing::PrintToString(c.rows);
        else
            EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace shunter
