// The shortest-line search against a plain breadth-first search written here
// over whole positions (sorted rows), on small yards where that is quick, and
// on the cases where it must say that it does not know.
#include "solver/shortest_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <random>
#include <set>

#include "solver/finder_test_grids.h"

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

Rows sortedRows(const Delivery& d) {
    Rows rows = d.rows();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// -1 when no position reachable is won.
int breadthFirstLength(const Delivery& start) {
    std::map<Rows, int> depth{{sortedRows(start), 0}};
    std::queue<Delivery> queue;
    queue.push(start);
    while (!queue.empty()) {
        const Delivery d = queue.front();
        queue.pop();
        const int g = depth[sortedRows(d)];
        if (checkForWinnConditions(d)) return g;
        for (const SolutionMove& m : legalMoves(d)) {
            Delivery next = *moveAtoB(d, m[0], m[1]);
            if (depth.emplace(sortedRows(next), g + 1).second) queue.push(next);
        }
    }
    return -1;
}

// Plays a line, every move checked against the rule; the position reached.
Delivery played(Delivery d, const std::vector<SolutionMove>& line) {
    for (const SolutionMove& m : line) {
        const auto legal = legalMoves(d);
        EXPECT_NE(std::find(legal.begin(), legal.end(), m), legal.end()) << "an illegal move " << m[0] << "->" << m[1];
        d = *moveAtoB(d, m[0], m[1]);
    }
    return d;
}

Delivery randomlyPlayed(std::mt19937& random, Delivery d, int moves) {
    for (int i = 0; i < moves; ++i) {
        const auto legal = legalMoves(d);
        if (legal.empty()) break;
        const SolutionMove m = legal[random() % legal.size()];
        d = *moveAtoB(d, m[0], m[1]);
    }
    return d;
}

TEST(ShortestLine, AgreesWithBreadthFirstSearchOnSmallYards) {
    std::mt19937 random(7);
    struct Shape {
        int docks, slots, freeDocks;
    };
    int solved = 0, deadEnds = 0;
    for (const Shape shape : {Shape{4, 3, 1}, Shape{5, 3, 1}, Shape{5, 4, 2}, Shape{6, 3, 2}, Shape{5, 4, 1}}) {
        for (int sample = 0; sample < 25; ++sample) {
            const Delivery start =
                randomlyPlayed(random, testing_grids::randomYard(random, shape.docks, shape.slots, shape.freeDocks),
                               int(random() % 12));
            const int expected = breadthFirstLength(start);
            const ShortestLine line = findShortestLine(start);
            SCOPED_TRACE(getDeliveryStamp(start));
            if (expected < 0) {
                EXPECT_EQ(line.answer, ShortestLine::Answer::NoSolution);
                ++deadEnds;
                continue;
            }
            ASSERT_EQ(line.answer, ShortestLine::Answer::Solved);
            EXPECT_EQ(line.length(), expected);
            EXPECT_TRUE(checkForWinnConditions(played(start, line.line)));
            EXPECT_LE(movesLeftAtLeast(start), expected);
            ++solved;
        }
    }
    // The samples must hold both kinds, or the table proves little.
    EXPECT_GT(solved, 20);
    EXPECT_GT(deadEnds, 2);
}

// A dock is stored four bits a cell: the tallest docks and the highest
// colours are where a slip in that packing would show.
TEST(ShortestLine, AgreesWithBreadthFirstSearchOnTallDocksAndTheHighestColours) {
    std::mt19937 random(5);
    const Rows starts[] = {
        {{14, 13, 14, 13, 14, 13, 14, 13}, {13, 14, 13, 14, 13, 14, 13, 14}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {{14, 13, 14, 13, 14, 13, 14}, {13, 14, 13, 14, 13, 14, 13}, {-1, -1, -1, -1, -1, -1, -1}},
        {{0, 14, 0, 14, 0}, {14, 0, 14, 0, 14}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    };
    for (const Rows& rows : starts) {
        for (int moves : {0, 3, 9}) {
            const Delivery start = randomlyPlayed(random, Delivery::fromRows(rows), moves);
            SCOPED_TRACE(getDeliveryStamp(start));
            const int expected = breadthFirstLength(start);
            const ShortestLine line = findShortestLine(start);
            EXPECT_EQ(line.length(), expected);
            if (expected >= 0) {
                EXPECT_TRUE(checkForWinnConditions(played(start, line.line)));
            }
        }
    }
}

TEST(ShortestLine, KnownPositions) {
    struct Case {
        const char* what;
        Rows rows;
        ShortestLine::Answer answer;
        int length;
    };
    const Case cases[] = {
        {"won", {{0, 0, 0}, {-1, -1, -1}, {1, 1, 1}}, ShortestLine::Answer::Solved, 0},
        {"one move", {{0, 0, -1}, {0, -1, -1}, {1, 1, 1}}, ShortestLine::Answer::Solved, 1},
        {"the first level", testing_grids::levelOne().rows(), ShortestLine::Answer::Solved, 2},
        // Nothing can move but onto the full docks: no way at all.
        {"stuck", {{0, 1, 0}, {1, 0, 1}}, ShortestLine::Answer::NoSolution, -1},
        {"a gap below a wagon", {{0, -1, 0}, {0, -1, -1}}, ShortestLine::Answer::Refused, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShortestLine line = findShortestLine(Delivery::fromRows(c.rows));
        EXPECT_EQ(line.answer, c.answer);
        EXPECT_EQ(line.length(), c.length);
    }
}

TEST(ShortestLine, TheLineIsInTheStartsOwnDockOrder) {
    // The same position with its docks in two orders: the lines differ by the
    // order and both win.
    const Rows rows = {{1, 0, -1}, {0, 0, 1}, {-1, -1, -1}, {1, -1, -1}};
    Rows reversed(rows.rbegin(), rows.rend());
    for (const Rows& r : {rows, reversed}) {
        const Delivery d = Delivery::fromRows(r);
        const ShortestLine line = findShortestLine(d);
        ASSERT_EQ(line.answer, ShortestLine::Answer::Solved);
        EXPECT_EQ(line.length(), breadthFirstLength(d));
        EXPECT_TRUE(checkForWinnConditions(played(d, line.line)));
    }
}

TEST(ShortestLine, SaysItDoesNotKnowPastTheBoundOrOnAStopRequest) {
    const Delivery big = testing_grids::deadEnd12x4();
    const ShortestLine bounded = findShortestLine(big, 1000);
    EXPECT_EQ(bounded.answer, ShortestLine::Answer::OverBound);
    EXPECT_EQ(bounded.length(), -1);
    EXPECT_LE(bounded.positions, 1000u + 200u);  // one position's children past the bound at most

    const std::atomic<bool> stop{true};
    EXPECT_EQ(findShortestLine(big, ShortestLineMaxPositions, &stop).answer, ShortestLine::Answer::Stopped);
}

TEST(ShortestLine, FallsByOneAlongItsOwnLine) {
    std::mt19937 random(11);
    Delivery d = testing_grids::randomYard(random, 8, 4, 2);
    ShortestLine line = findShortestLine(d);
    ASSERT_EQ(line.answer, ShortestLine::Answer::Solved);
    for (int left = line.length(); left > 0; --left) {
        d = *moveAtoB(d, line.line[0][0], line.line[0][1]);
        line = findShortestLine(d);
        ASSERT_EQ(line.answer, ShortestLine::Answer::Solved);
        EXPECT_EQ(line.length(), left - 1);
    }
    EXPECT_TRUE(checkForWinnConditions(d));
}

}  // namespace
}  // namespace shunter
