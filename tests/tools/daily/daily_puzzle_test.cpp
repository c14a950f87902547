/*
 * Checks that a date alone decides the daily puzzle and that the puzzle keeps the rules given for
 * its weekday. Seeds are tried in order from attempt 0, and each try is dealt from its seed and
 * then judged; the tests go through makeDailyPuzzle for the whole path and call dailySeed, the
 * dealer and verifyDailyCandidate directly to replay single steps. The replay holds only while it
 * deals with the same shape and the same random source as the puzzle maker.
 */
#include "tools/daily/daily_puzzle.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/daily/daily_test_support.h"
#include "tools/generator/level_gen_random.h"
#include "tools/generator/level_generator.h"

namespace shunter {
namespace {

TEST(DailyPuzzle, SameDateSameGrid) {
    const DailyDate christmas{2026, 12, 25};
    const DailyPuzzle first = makeDailyPuzzle(christmas);
    const DailyPuzzle again = makeDailyPuzzle(christmas);
    EXPECT_EQ(again.grid, first.grid);
    EXPECT_EQ(again.attempt, first.attempt);
    EXPECT_EQ(again.line, first.line);
    // Pinned, so that a change of the generator, the seed or the rules that
    // would hand players a different puzzle for a day already played shows here.
    EXPECT_EQ(first.seed, 2347388484u);
    EXPECT_EQ(first.attempt, 7);
    // Eight colours of four wagons fill 32 of the 36 cells, so the four free cells lie spread over
    // three docks rather than in a dock of their own.
    EXPECT_EQ(first.grid, Delivery::fromRows({{6, 0, 7, -1},
                                              {3, 6, 3, -1},
                                              {7, 3, 0, 1},
                                              {1, 1, 2, 2},
                                              {5, 5, 4, 0},
                                              {2, 2, 5, 6},
                                              {4, 4, 6, 7},
                                              {0, 7, 1, 3},
                                              {4, 5, -1, -1}}));
}

TEST(DailyPuzzle, AWeekGivesSevenDistinctGridsThatKeepTheRules) {
    const DailyRules rules;
    std::set<std::vector<std::vector<int>>> grids;
    DailyDate day{2027, 1, 4};  // a Monday
    // Zero lets the first day pass the comparison; from then on each day is held against the day
    // before, so equal sizes are allowed but a smaller one is not.
    int previousCells = 0;
    for (int weekday = 0; weekday < 7; ++weekday, day = day.next()) {
        ASSERT_EQ(day.weekday(), weekday);
        const DailyPuzzle puzzle = makeDailyPuzzle(day, rules);
        testing::expectDailyRules(puzzle, rules);
        grids.insert(puzzle.grid.rows());
        // Smaller early in the week.
        const int cells = puzzle.shape.docks() * puzzle.shape.slots;
        EXPECT_GE(cells, previousCells) << day.text();
        previousCells = cells;
    }
    EXPECT_EQ(grids.size(), 7u);
}

// Each seed of the day that was passed over really fails the rules; the kept
// one is the first that passes.
TEST(DailyPuzzle, FallsBackToTheNextSeedOfTheDay) {
    DailyRules rules;
    bool sawFallBack = false;
    // The end date is left out, so this covers seven days, 1 to 7 March, one of each weekday and
    // its shape.
    for (DailyDate day{2027, 3, 1}; day < DailyDate{2027, 3, 8}; day = day.next()) {
        const DailyPuzzle puzzle = makeDailyPuzzle(day, rules);
        ASSERT_TRUE(puzzle.meetsRules);
        EXPECT_EQ(puzzle.seed, dailySeed(day, puzzle.attempt));
        const DailyShape& shape = puzzle.shape;
        for (int attempt = 0; attempt < puzzle.attempt; ++attempt) {
            SeededLevelGenRandom random(dailySeed(day, attempt));
            // The same seed and shape deal the same candidate again. A seed that dealt no grid has
            // already failed, so there is nothing to verify for it.
            const LevelGenDeal deal =
                dealLevelGenCandidate({shape.colours, shape.emptyDocks, shape.slots == 5, true}, random);
            if (!deal.matrix) continue;
            DailyPuzzle candidate;
            EXPECT_NE(verifyDailyCandidate(Delivery::fromRows(*deal.matrix), rules, candidate), DailyVerdict::Accepted)
                << day.text() << " attempt " << attempt;
        }
        // Without this flag the test would pass even if each day kept attempt 0 and the loop over
        // passed-over seeds never ran.
        sawFallBack = sawFallBack || puzzle.attempt > 0;
    }
    EXPECT_TRUE(sawFallBack);
}

TEST(DailyPuzzle, RulesNoSeedCanMeetStillGiveAPlayableLevel) {
    DailyRules impossible;
    // A shortest line of 1000 moves is out of reach, so each of the five attempts is turned down
    // and the fallback has to answer. It must still be solvable, have its Monday shape (week[0])
    // and come out the same on a second call.
    impossible.shortestAtLeast = 1000;
    impossible.attempts = 5;
    const DailyPuzzle puzzle = makeDailyPuzzle({2027, 1, 4}, impossible);
    EXPECT_FALSE(puzzle.meetsRules);
    EXPECT_GT(puzzle.shortest, 0);
    EXPECT_EQ(static_cast<int>(puzzle.line.size()), puzzle.shortest);
    EXPECT_EQ(puzzle.grid.docks, impossible.week[0].docks());
    EXPECT_EQ(makeDailyPuzzle({2027, 1, 4}, impossible).grid, puzzle.grid);
}

TEST(DailyPuzzle, VerdictsOfHandMadeCandidates) {
    const DailyRules rules;
    struct Case {
        std::vector<std::vector<int>> rows;
        DailyVerdict verdict;
    };
    // The second case takes three moves: the 1 at the end of the first dock goes to the empty
    // dock, the 0 at the end of the second goes onto the 0s, and the 1 then joins the other 1s.
    const Case cases[] = {
        {{{0, 1}, {1, 0}}, DailyVerdict::Unsolved},                                // no room at all
        {{{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}}, DailyVerdict::TooShort},  // a few moves
        {{{15, -1}, {15, -1}}, DailyVerdict::Refused},                             // colours it cannot search
    };
    for (const Case& k : cases) {
        DailyPuzzle puzzle;
        EXPECT_EQ(verifyDailyCandidate(Delivery::fromRows(k.rows), rules, puzzle), k.verdict);
    }
}

TEST(DailyPuzzle, SeedsDifferByDayAndAttempt) {
    // If the attempt did not change the seed, falling back would deal the rejected grid again.
    EXPECT_NE(dailySeed({2027, 1, 4}, 0), dailySeed({2027, 1, 4}, 1));
    EXPECT_NE(dailySeed({2027, 1, 4}, 0), dailySeed({2027, 1, 5}, 0));
}

}  // namespace
}  // namespace shunter
