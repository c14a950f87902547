#include "tools/level_design/trap_density.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace shunter::design {
namespace {

using Rows = std::vector<std::vector<int>>;

// Four docks of three slots, one dock's worth of room. Four moves are legal at
// the start and three of them are traps:
// - a 0 from dock 0 onto dock 1 or dock 2 fills that dock; the other 0s can then
//   only shuttle between docks 1 and 2, and nothing else can move;
// - the 0 of dock 1 onto dock 2 leaves no move at all.
// Only the 0 of dock 2 onto dock 1 keeps the level: it frees a dock for the 2s.
const Rows HandMade = {{1, 1, 0}, {1, 0, -1}, {2, 0, -1}, {2, 2, -1}};
// Its shortest line, through positions with 2, 2, 3, 1, 2 and 2 legal moves and
// no trap; the second and third are the same position with two docks swapped.
const std::vector<Move> HandMadeLine = {{2, 1}, {3, 2}, {3, 2}, {0, 3}, {1, 3}, {1, 3}, {1, 0}};

Yard yardOfRows(const Rows& rows) { return yardOf(Delivery::fromRows(rows)); }

TEST(TrapDensity, CountsTheDeadEndsOfAHandMadeLevel) {
    TrapOptions onlyTheLine;
    onlyTheLine.randomGames = 0;

    const TrapMeasure start = measureTraps(Delivery::fromRows(HandMade), {}, onlyTheLine);
    EXPECT_EQ(start.positions, 1);
    EXPECT_EQ(start.moves, 4);
    EXPECT_EQ(start.traps, 3);
    EXPECT_TRUE(start.exact());
    EXPECT_DOUBLE_EQ(start.density(), 0.75);

    const TrapMeasure line = measureTraps(Delivery::fromRows(HandMade), HandMadeLine, onlyTheLine);
    EXPECT_EQ(line.positions, 6);
    EXPECT_EQ(line.moves, 4 + 2 + 3 + 1 + 2 + 2);
    EXPECT_EQ(line.traps, 3);

    // Random games add positions that can still be sorted, never dead ones.
    TrapOptions withGames;
    withGames.randomGames = 8;
    const TrapMeasure played = measureTraps(Delivery::fromRows(HandMade), HandMadeLine, withGames);
    EXPECT_GE(played.positions, line.positions);
    EXPECT_GE(played.traps, line.traps);
    EXPECT_TRUE(played.exact());
    EXPECT_EQ(measureTraps(Delivery::fromRows(HandMade), HandMadeLine, withGames).traps, played.traps);
}

TEST(TrapDensity, LegalMovesFollowTheGamesRule) {
    struct Case {
        Rows rows;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        // A complete dock may give its wagon, and any empty dock takes one.
        {{{0, 0}, {-1, -1}, {-1, -1}}, {{0, 1}, {0, 2}}},
        // Onto a wagon of its own colour with room, never onto a full dock.
        {{{0, -1}, {1, -1}, {0, 1}}, {{2, 1}}},
        {{{0, -1}, {0, 1}, {1, -1}}, {{1, 2}}},
    };
    for (const Case& k : cases) EXPECT_EQ(legalMoves(yardOfRows(k.rows)), k.moves);
}

// Every position reachable from the hand-made level, decided by the oracle in
// two orders, agrees with an exhaustive search of each on its own.
TEST(TrapDensity, OracleAgreesWithExhaustiveSearchOnEveryPosition) {
    std::vector<Yard> reachable{yardOfRows(HandMade)};
    std::unordered_set<ExactPosition, ExactPositionHash> seen{exactPositionOf(reachable[0])};
    for (size_t i = 0; i < reachable.size(); ++i)
        for (Move move : legalMoves(reachable[i])) {
            const Yard next = played(reachable[i], move);
            if (seen.insert(exactPositionOf(next)).second) reachable.push_back(next);
        }
    ASSERT_GT(reachable.size(), 10u);
    std::vector<Solvability> expected;
    for (const Yard& yard : reachable) {
        const SearchOutcome alone = shortestSolution(deliveryOf(yard), 100000);
        ASSERT_TRUE(alone.solved || alone.exhausted);
        expected.push_back(alone.solved ? Solvability::Solvable : Solvability::Dead);
    }
    SolvabilityOracle forwards(100000), backwards(100000);
    for (size_t i = 0; i < reachable.size(); ++i) EXPECT_EQ(forwards.decide(reachable[i]), expected[i]) << i;
    for (size_t i = reachable.size(); i-- > 0;) EXPECT_EQ(backwards.decide(reachable[i]), expected[i]) << i;
    const auto dead = std::count(expected.begin(), expected.end(), Solvability::Dead);
    EXPECT_GT(dead, 0);
    EXPECT_GT(forwards.positionsKnown(), 0u);
}

TEST(TrapDensity, BudgetLeavesLargeQuestionsUndecided) {
    // A trap of the hand-made level: its two 0s shuttle between two docks, two positions in all.
    const Yard trapped = played(yardOfRows(HandMade), {0, 1});
    EXPECT_EQ(SolvabilityOracle(1).decide(trapped), Solvability::Undecided);
    EXPECT_EQ(SolvabilityOracle(10).decide(trapped), Solvability::Dead);

    // A start the budget cannot settle is not looked at, and the measure says it is not exact.
    TrapOptions tight;
    tight.randomGames = 0;
    tight.positionsPerQuestion = 1;
    const TrapMeasure measure = measureTraps(Delivery::fromRows(HandMade), {}, tight);
    EXPECT_FALSE(measure.exact());
    EXPECT_EQ(measure.positions, 0);
}

TEST(TrapDensity, ExactPositionsKeepEveryCellAndIgnoreDockOrder) {
    const Yard a = yardOfRows({{0, 1, -1}, {1, 0, 0}, {-1, -1, -1}});
    const Yard swapped = yardOfRows({{-1, -1, -1}, {1, 0, 0}, {0, 1, -1}});
    const Yard other = yardOfRows({{0, 1, -1}, {1, 0, -1}, {0, -1, -1}});
    EXPECT_EQ(exactPositionOf(a), exactPositionOf(swapped));
    EXPECT_FALSE(exactPositionOf(a) == exactPositionOf(other));
}

TEST(TrapDensity, MeasuresNothingItCannotSearch) {
    const TrapMeasure measure = measureTraps(Delivery::fromRows({{15, -1}, {15, -1}}), {}, TrapOptions{});
    EXPECT_EQ(measure.moves, 0);
    EXPECT_DOUBLE_EQ(measure.density(), 0.0);
    // A line that breaks the move rule stops where it does.
    TrapOptions noGames;
    noGames.randomGames = 0;
    const TrapMeasure broken = measureTraps(Delivery::fromRows(HandMade), {{3, 0}}, noGames);
    EXPECT_EQ(broken.positions, 1);
}

}  // namespace
}  // namespace shunter::design
