// What every daily puzzle must be, checked from the outside: a level the game
// can play, whose shortest line an independent search confirms, within the
// rules of its day.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "tools/daily/daily_puzzle.h"

namespace shunter::testing {

inline void expectDailyRules(const DailyPuzzle& puzzle, const DailyRules& rules) {
    const std::string day = puzzle.date.text();
    EXPECT_TRUE(puzzle.meetsRules) << day;
    const DailyShape& shape = rules.week[static_cast<size_t>(puzzle.date.weekday())];
    EXPECT_EQ(puzzle.shape, shape) << day;
    ASSERT_EQ(puzzle.grid.docks, shape.docks()) << day;
    ASSERT_EQ(puzzle.grid.slots, shape.slots) << day;
    EXPECT_EQ(validateRows(puzzle.grid.rows()), "") << day;
    std::map<int, int> wagons;
    for (int dock = 0; dock < puzzle.grid.docks; ++dock)
        for (int slot = 0; slot < puzzle.grid.slots; ++slot)
            if (puzzle.grid.at(dock, slot) >= 0) ++wagons[puzzle.grid.at(dock, slot)];
    EXPECT_EQ(static_cast<int>(wagons.size()), shape.colours) << day;
    for (const auto& [colour, count] : wagons) EXPECT_EQ(count, shape.slots) << day << " colour " << colour;

    // The line sorts the yard, and a search with far more room finds none shorter.
    Delivery position = puzzle.grid;
    for (const design::Move& move : puzzle.line) {
        ASSERT_TRUE(isPossibleToPlace(position, move.to, getLastTubeElem(position, move.from))) << day;
        position = *moveAtoB(position, move.from, move.to);
    }
    EXPECT_TRUE(checkForWinnConditions(position)) << day;
    const design::SearchOutcome shortest = design::shortestSolution(puzzle.grid, 2000000);
    ASSERT_TRUE(shortest.exact) << day;
    EXPECT_EQ(shortest.length, puzzle.shortest) << day;
    EXPECT_EQ(static_cast<int>(puzzle.line.size()), puzzle.shortest) << day;
    EXPECT_GE(puzzle.shortest, rules.shortestAtLeast) << day;
    EXPECT_LE(puzzle.shortest, rules.shortestAtMost) << day;
    EXPECT_TRUE(puzzle.traps.exact()) << day;
    EXPECT_GE(puzzle.traps.density(), rules.trapsAtLeast) << day;
    EXPECT_LE(puzzle.traps.density(), rules.trapsAtMost) << day;
}

}  // namespace shunter::testing
