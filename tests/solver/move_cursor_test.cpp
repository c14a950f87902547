#include "solver/move_cursor.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace shunter {
namespace {

// Cells of any value, gaps and all, as a grid nobody validated may hold.
Delivery anyCells(std::mt19937& random) {
    std::uniform_int_distribution<int> docks(1, Delivery::MaxDocks), slots(1, Delivery::MaxSlots);
    std::uniform_int_distribution<int> kind(0, 5), colour(0, 3), byte(-128, 127);
    Delivery d(docks(random), slots(random));
    std::uniform_int_distribution<int> height(0, d.slots);
    for (int dock = 0; dock < d.docks; ++dock) {
        const int wagons = height(random);
        for (int slot = 0; slot < d.slots; ++slot) {
            const int pick = kind(random);
            // Mostly a run of few colours under empty slots; now and then any byte.
            const int cell = pick == 0 ? byte(random) : slot < wagons ? colour(random) : -1;
            d.at(dock, slot) = static_cast<int8_t>(cell);
        }
    }
    return d;
}

TEST(DockCells, StateAndMoveAgreeWithTheCellByCellForms) {
    struct Case {
        std::vector<int> cells;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1}}, {{2, 2, 2, 2}}, {{2, 2, 2, -1}}, {{1, 2, 2, 2}}, {{0, -1, 0, 0}},
        {{-5, -1, -1, -1}}, {{127, -128, -1, -1}}, {{-7, -7, -7, -7}}, {{4}}, {{-1}},
        {{9, 9, 9, 9, 9, 9, 9, 9}}, {{9, 9, 9, 9, 9, 9, 9, -1}},
    };
    for (const Case& c : cases) {
        Delivery d(1, static_cast<int>(c.cells.size()));
        for (size_t slot = 0; slot < c.cells.size(); ++slot) d.at(0, static_cast<int>(slot)) = static_cast<int8_t>(c.cells[slot]);
        const DockState expected = getDockState(d, 0), state = dockStateOfCells(dockCells(d, 0), d.slots);
        SCOPED_TRACE(getRowStamp(d, 0));
        EXPECT_EQ(state.lastColour, expected.lastColour);
        EXPECT_EQ(state.hasRoom, expected.hasRoom);
        EXPECT_EQ(state.complete, expected.complete);
        EXPECT_EQ(state.emptyOrComplete, expected.emptyOrComplete);
    }

    std::mt19937 random(17);
    for (int round = 0; round < 20000; ++round) {
        Delivery d = anyCells(random);
        std::uniform_int_distribution<int> dock(0, d.docks - 1);
        const int a = dock(random), b = dock(random);
        SCOPED_TRACE(getDeliveryStamp(d));
        const DockState expected = getDockState(d, a), state = dockStateOfCells(dockCells(d, a), d.slots);
        ASSERT_EQ(state.lastColour, expected.lastColour);
        ASSERT_EQ(state.hasRoom, expected.hasRoom);
        ASSERT_EQ(state.complete, expected.complete);
        ASSERT_EQ(state.emptyOrComplete, expected.emptyOrComplete);
        if (a == b) continue;
        Delivery byCells = d, byWords = d;
        shiftLastWagon(byCells, a, b);
        uint64_t source = dockCells(d, a), target = dockCells(d, b);
        shiftLastWagon(source, target, d.slots);
        setDockCells(byWords, a, source);
        setDockCells(byWords, b, target);
        ASSERT_EQ(byWords, byCells);
    }
}

struct Pair {
    int source, target, passed;
    bool operator==(const Pair&) const = default;
};

// The plain double loop of the search order: every allowed pair, with the
// count of pairs passed before it; the total in passed.
std::vector<Pair> pairsInSearchOrder(const Delivery& d, int& passed) {
    std::vector<Pair> pairs;
    passed = 0;
    for (int a = 0; a < d.docks; ++a) {
        if (checkForWinnOrEmptyProbe(d, a)) continue;
        const int colour = getLastTubeElem(d, a);
        for (int b = 0; b < d.docks; ++b) {
            if (b == a || checkForWinnProbe(d, b)) continue;
            if (isPossibleToPlace(d, b, colour)) pairs.push_back({a, b, passed});
            ++passed;
        }
    }
    return pairs;
}

std::vector<Pair> pairsOfTheCursor(const DockSummary& yard, int& counted) {
    std::vector<Pair> pairs;
    MoveCursor cursor;
    counted = 0;
    // The search counts each tried pair once it is done with it.
    while (cursor.advance(yard, counted)) pairs.push_back({cursor.source, cursor.target, counted++});
    return pairs;
}

// The cursor on a summary built at once, and on one kept up to date through a
// line of moves as a finder keeps it, against the plain double loop.
TEST(MoveCursor, PassesPairsInTheSearchOrder) {
    std::mt19937 random(23);
    for (int round = 0; round < 3000; ++round) {
        Delivery d = anyCells(random);
        DockSummary yard;
        yard.refreshAll(d);
        for (int move = 0; move < 8; ++move) {
            SCOPED_TRACE(getDeliveryStamp(d));
            int passed = 0, counted = 0;
            const std::vector<Pair> expected = pairsInSearchOrder(d, passed);
            ASSERT_EQ(pairsOfTheCursor(yard, counted), expected);
            ASSERT_EQ(counted, passed);
            if (expected.empty()) break;
            const Pair& next = expected[std::uniform_int_distribution<size_t>(0, expected.size() - 1)(random)];
            uint64_t source = dockCells(d, next.source), target = dockCells(d, next.target);
            shiftLastWagon(source, target, d.slots);
            setDockCells(d, next.source, source);
            setDockCells(d, next.target, target);
            yard.refresh(next.source, source, d.slots);
            yard.refresh(next.target, target, d.slots);
        }
    }
}

}  // namespace
}  // namespace shunter
