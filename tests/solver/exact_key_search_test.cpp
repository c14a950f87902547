// The benchmarks' exact-key yardstick against a plain breadth-first
// enumeration written here over whole positions: the ratios the benchmarks
// report are only worth something if the yardstick visits every position
// exactly once, no more (a key that tells two positions apart wrongly) and
// no fewer (two positions packed into one key).
#include "exact_key_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <random>
#include <set>

#include "solver/finder_test_grids.h"
#include "solver/shortest_line.h"

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

// The positions one move or more from start, known by their rows sorted
// (sorted) or in dock order; won positions are counted but not left.
struct Reached {
    size_t positions = 0, won = 0;
};
Reached breadthFirst(const Delivery& start, bool sorted) {
    auto keyOf = [&](const Delivery& d) {
        Rows rows = d.rows();
        if (sorted) std::sort(rows.begin(), rows.end());
        return rows;
    };
    std::set<Rows> seen;
    std::queue<Delivery> queue;
    queue.push(start);
    Reached reached;
    while (!queue.empty()) {
        const Delivery d = queue.front();
        queue.pop();
        for (const SolutionMove& m : legalMoves(d)) {
            const Delivery next = *moveAtoB(d, m[0], m[1]);
            if (!seen.insert(keyOf(next)).second) continue;
            if (checkForWinnConditions(next)) {
                ++reached.won;
                continue;
            }
            ++reached.positions;
            queue.push(next);
        }
    }
    return reached;
}

// Small yards of every shape the keys take, up to the widest (docks of
// eight slots) and the highest colour, where a packing slip would show.
std::vector<Delivery> smallYards() {
    std::mt19937 random(20261225);
    std::vector<Delivery> yards;
    const struct {
        int docks, slots, freeDocks;
    } shapes[] = {{4, 2, 1}, {4, 3, 1}, {5, 3, 2}, {5, 4, 1}, {4, 5, 1}, {4, 6, 1}, {3, 8, 1}, {4, 8, 1}, {6, 3, 2}};
    for (const auto& shape : shapes)
        for (int i = 0; i < 6; ++i) {
            Delivery d = testing_grids::randomYard(random, shape.docks, shape.slots, shape.freeDocks);
            // Repaint a wagon so that some yards are dead ends, searched to their last position.
            if (i % 2 == 1) {
                for (int8_t& cell : d.cells)
                    if (cell == 1) {
                        cell = 0;
                        break;
                    }
            }
            yards.push_back(d);
        }
    // The highest colour a four-bit cell holds.
    yards.push_back(Delivery::fromRows({{14, 13, 14}, {13, 14, -1}, {13, -1, -1}}));
    return yards;
}

TEST(ExactKeySearch, MemoisingSearchOfADeadEndMarksEveryPositionOnce) {
    int deadEnds = 0;
    for (const Delivery& start : smallYards()) {
        const Reached reached = breadthFirst(start, true);
        if (reached.won > 0) continue;  // the search stops at its first win
        ++deadEnds;
        SCOPED_TRACE(start.docks * 10 + start.slots);
        size_t entered = 0;
        const auto result = exact_reference::searchMemoising<exact_reference::ExactKeys>(
            start, LLONG_MAX - 1, [&](const exact_reference::PackedDocks&) { ++entered; });
        EXPECT_FALSE(result.solved);
        EXPECT_EQ(result.positions, reached.positions);
        // Every marked position is entered, and the start besides.
        EXPECT_EQ(entered, reached.positions + 1);
    }
    EXPECT_GE(deadEnds, 10) << "too few dead ends among the yards to hold the search to";
}

TEST(ExactKeySearch, CounterEntersEveryUnwonPositionOnce) {
    for (const Delivery& start : smallYards()) {
        SCOPED_TRACE(start.docks * 10 + start.slots);
        const Reached reached = breadthFirst(start, false);
        const auto result = exact_reference::countExhaustively<exact_reference::ExactKeys>(start, 0);
        EXPECT_EQ(static_cast<size_t>(result.positions), reached.positions);
        EXPECT_EQ(result.solutions > 0, reached.won > 0);
    }
}

}  // namespace
}  // namespace shunter
