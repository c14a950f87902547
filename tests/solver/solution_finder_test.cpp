/*
 * Holds solutionFinder to a recursive depth-first search written out here: on random yards, some
 * past the work bound, both must give the same answer, work count, line and number of visited
 * positions. Fixed cases cover starts settled without a move, a stop request and reuse. A finder
 * keeps state between searches, so the order of findSolution and resetFinder matters.
 */
#include "solver/solution_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "solver/finder_test_grids.h"

namespace shunter {
namespace {

using testing_grids::levelOne;
using testing_grids::lineWins;
using testing_grids::randomYard;

// The depth-first search written as plainly as it reads: recursion, a set of
// plain stamps, the move functions of the delivery.
struct PlainDepthFirst {
    int calculations = 0;
    bool found = false;
    std::set<std::string> visited;
    // Filled as the recursion unwinds, so the winning move comes first: a line played A, B, C is
    // stored C, B, A.
    std::vector<SolutionMove> path;

    bool mainCircle(const Delivery& d) {
        if (found) return true;
        // Tested only on entry and before the win test: a won position reached past the bound is
        // refused, while loops already open go on counting beyond it.
        if (calculations > solutionFinder::MaxCalculations) return false;
        if (checkForWinnConditions(d)) return found = true;
        if (d.docks == 0) return false;
        for (int a = 0; a < d.docks; ++a) {
            if (checkForWinnProbe(d, a)) continue;
            int colour = getLastTubeElem(d, a);
            if (colour == -1) continue;
            for (int b = 0; b < d.docks; ++b) {
                if (b == a || checkForWinnProbe(d, b)) continue;
                if (isPossibleToPlace(d, b, colour)) {
                    Delivery next = *moveAtoB(d, a, b);
                    // A stamp is marked before its position is searched and stays marked, so
                    // cycles end and a second route to it is not followed. The start is marked
                    // only if a move leads back to it.
                    if (visited.insert(getDeliveryStamp(next)).second && mainCircle(next)) {
                        path.push_back({a, b});
                        return true;
                    }
                }
                // Counts a target whether legal or not, once its subtree has failed; moves of the
                // winning line are not counted. With four docks, none skipped by the probe, a
                // source without a legal target adds 3.
                ++calculations;
            }
        }
        return false;
    }
};

TEST(SolutionFinder, FirstLevel) {
    solutionFinder finder(levelOne());
    finder.resetFinder();
    ASSERT_TRUE(finder.findSolution());
    EXPECT_TRUE(lineWins(levelOne(), finder.SolutionPath));
    // Plain stamps tell dock orders apart, so the line differs from the
    // memoising finder's: it finds 0000,1111,2222 only after trying more.
    PlainDepthFirst plain;
    plain.mainCircle(levelOne());
    EXPECT_EQ(finder.SolutionPath, plain.path);
    EXPECT_EQ(finder.calculations, plain.calculations);
}

TEST(SolutionFinder, EdgePositions) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> rows;
        bool solvable;
    };
    const Case cases[] = {
        {"no docks", {}, true},
        {"already won", {{1, 1, 1, 1}, {-1, -1, -1, -1}, {0, 0, 0, 0}}, true},
        {"one unfinished dock", {{3, 3, 3, -1}}, false},
    };
    for (const auto& c : cases) {
        solutionFinder finder(Delivery::fromRows(c.rows));
        EXPECT_EQ(finder.findSolution(), c.solvable) << c.name;
        // No target is tried in these cases: the first two win on entry, and a single dock has no
        // other to move to.
        EXPECT_EQ(finder.calculations, 0) << c.name;
        EXPECT_TRUE(finder.SolutionPath.empty()) << c.name;
    }
}

TEST(SolutionFinder, AgreesWithThePlainSearch) {
    struct Shape {
        int docks, slots, freeDocks;
    };
    // The larger shapes run into the work bound.
    const Shape shapes[] = {{4, 4, 1}, {5, 3, 1}, {6, 4, 2}, {6, 4, 1}, {8, 4, 2}, {9, 4, 1}, {10, 4, 2}, {12, 5, 2}};
    std::mt19937 random(77);
    int solved = 0, failed = 0, bounded = 0;
    for (const auto& shape : shapes) {
        for (int round = 0; round < 12; ++round) {
            Delivery start = randomYard(random, shape.docks, shape.slots, shape.freeDocks);
            solutionFinder finder(start);
            PlainDepthFirst plain;
            bool answer = finder.findSolution();
            bool expected = plain.mainCircle(start);
            SCOPED_TRACE(getDeliveryStamp(start));
            ASSERT_EQ(answer, expected);
            ASSERT_EQ(finder.calculations, plain.calculations);
            ASSERT_EQ(finder.SolutionPath, plain.path);
            ASSERT_EQ(finder.visitedPositions(), plain.visited.size());
            if (answer) {
                EXPECT_TRUE(lineWins(start, finder.SolutionPath));
            }
            (answer ? solved : failed) += 1;
            if (finder.calculations > solutionFinder::MaxCalculations) ++bounded;
        }
    }
    EXPECT_GT(solved, 0);
    EXPECT_GT(failed, 0);
    EXPECT_GT(bounded, 0);
}

TEST(SolutionFinder, ReuseWithoutResetKeepsAnswerAndLine) {
    solutionFinder finder(levelOne());
    ASSERT_TRUE(finder.findSolution());
    const auto line = finder.SolutionPath;
    // Without a reset every search answers true at once.
    finder.delivery = Delivery::fromRows({{3, 3, 3, -1}});
    // This delivery has no solution, as the edge cases show, so true can only be the answer kept
    // from the first search.
    EXPECT_TRUE(finder.findSolution());
    EXPECT_EQ(finder.SolutionPath, line);
    // A reset clears the answer but not the line: the next line is appended.
    finder.resetFinder();
    finder.delivery = levelOne();
    ASSERT_TRUE(finder.findSolution());
    ASSERT_EQ(finder.SolutionPath.size(), 2 * line.size());
    EXPECT_TRUE(std::equal(line.begin(), line.end(), finder.SolutionPath.begin() + line.size()));
}

TEST(SolutionFinder, StopRequestEndsTheSearch) {
    std::atomic<bool> stop{true};
    solutionFinder finder(levelOne(), &stop);
    EXPECT_FALSE(finder.findSolution());
    // The first level is solvable, so the false above comes from the stop; stopped() tells it
    // apart from a dead end.
    EXPECT_TRUE(finder.stopped());
}

}  // namespace
}  // namespace shunter
