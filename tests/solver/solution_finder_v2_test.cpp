#include "solver/solution_finder_v2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <thread>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "reference_solution_finder.h"
#include "solver/finder_test_grids.h"

namespace shunter {
namespace {

using testing_grids::levelOne;
using testing_grids::lineWins;
using testing_grids::randomYard;

int32_t hashOf(const char* normalisedStamp) { return stampHashAscii(normalisedStamp); }

TEST(SolutionFinderV2, FirstLevelWorkedExample) {
    DeliveryStampMemo memo;
    SolutionFinderV2 finder(levelOne(), &memo);
    ASSERT_TRUE(finder.findSolution());
    EXPECT_EQ(finder.calculations, 3);
    EXPECT_EQ(finder.SolutionPath, (std::vector<SolutionMove>{{3, 1}, {1, 2}}));
    EXPECT_EQ(finder.memoAdditions(), (std::vector<int32_t>{hashOf("00001111-1-1-1-12222"),
                                                            hashOf("0000111-11-1-1-12222"),
                                                            hashOf("00001-1-1-11112222-1")}));
    EXPECT_TRUE(memo.empty()) << "the finder only reads the memo";
    EXPECT_FALSE(finder.stopped());
}

TEST(SolutionFinderV2, MemoAnswersAtFirstLookUp) {
    const Delivery start = levelOne();
    // The start itself, and the start with its docks in another order.
    const Delivery permuted = Delivery::fromRows({{1, -1, -1, -1}, {2, 2, 2, -1}, {0, 0, 0, 0}, {1, 1, 1, 2}});
    for (const Delivery& asked : {start, permuted}) {
        DeliveryStampMemo memo;
        memo.insert(normalisedStampHash(start));
        SolutionFinderV2 finder(asked, &memo);
        EXPECT_TRUE(finder.findSolution());
        EXPECT_EQ(finder.calculations, 0);
        EXPECT_TRUE(finder.SolutionPath.empty());
        EXPECT_TRUE(finder.memoAdditions().empty());
    }
}

TEST(SolutionFinderV2, LineEndingInAKnownPositionStopsThere) {
    DeliveryStampMemo memo;
    SolutionFinderV2 first(levelOne(), &memo);
    ASSERT_TRUE(first.findSolution());
    memo.insertAll(first.memoAdditions());
    // A position before the start: its line ends where the memo knows the
    // way, and only the positions before that are new.
    Delivery before = Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, -1, -1}, {1, 2, -1, -1}});
    SolutionFinderV2 second(before, &memo);
    ASSERT_TRUE(second.findSolution());
    ASSERT_FALSE(second.memoAdditions().empty());
    EXPECT_EQ(second.memoAdditions().back(), normalisedStampHash(before));
    for (int32_t key : second.memoAdditions()) EXPECT_FALSE(memo.contains(key));
    Delivery end = before;
    for (auto move = second.SolutionPath.rbegin(); move != second.SolutionPath.rend(); ++move)
        end = *moveAtoB(end, (*move)[0], (*move)[1]);
    EXPECT_TRUE(memo.contains(normalisedStampHash(end)));
    EXPECT_EQ(second.memoAdditions().size(), second.SolutionPath.size());
}

TEST(SolutionFinderV2, EdgePositions) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> rows;
        bool solvable;
        int calculations;
        size_t additions;
    };
    const Case cases[] = {
        {"no docks", {}, true, 0, 1},
        {"already won", {{0, 0, 0, 0}, {-1, -1, -1, -1}}, true, 0, 1},
        {"one unfinished dock", {{3, 3, 3, -1}}, false, 0, 0},
        // Both full docks are tried as targets and counted.
        {"no move at all", {{0, 1, 0, 1}, {1, 0, 1, 0}}, false, 2, 0},
    };
    for (const auto& c : cases) {
        SolutionFinderV2 finder(Delivery::fromRows(c.rows));
        EXPECT_EQ(finder.findSolution(), c.solvable) << c.name;
        EXPECT_EQ(finder.calculations, c.calculations) << c.name;
        EXPECT_EQ(finder.memoAdditions().size(), c.additions) << c.name;
        EXPECT_TRUE(finder.SolutionPath.empty()) << c.name;
    }
    SolutionFinderV2 empty{Delivery()};
    ASSERT_TRUE(empty.findSolution());
    EXPECT_EQ(empty.memoAdditions(), std::vector<int32_t>{371857150});
}

// Grids nobody validated (a gap, cells below -1 or above the colours) give
// some answer and nothing worse.
TEST(SolutionFinderV2, UnvalidatedGridsEndQuietly) {
    const std::vector<std::vector<std::vector<int>>> grids = {
        {{0, -1, 0, 0}, {0, -1, -1, -1}, {-1, -1, -1, -1}},
        {{-5, -1, -1, -1}, {1, 1, 1, -1}, {1, -1, -1, -1}},
        {{127, 127, -1, -1}, {127, -128, -1, -1}, {-1, -1, -1, -1}},
        {{-7, -7, -7, -7}, {3, 3, 3, 3}},
    };
    for (const auto& rows : grids) {
        // Written cell by cell: fromRows would read the odd cells as empty slots.
        Delivery d(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (size_t dock = 0; dock < rows.size(); ++dock)
            for (size_t slot = 0; slot < rows[dock].size(); ++slot)
                d.at(static_cast<int>(dock), static_cast<int>(slot)) = static_cast<int8_t>(rows[dock][slot]);
        SolutionFinderV2 finder(d);
        finder.findSolution();
        EXPECT_LE(finder.calculations, SolutionFinderV2::MaxCalculations + 1000) << getDeliveryStamp(d);
        (void)normalisedStampHash(d);
        (void)plainStampHash(d);
    }
}

TEST(SolutionFinderV2, AgreesWithThePlainSearch) {
    struct Shape {
        int docks, slots, freeDocks, limit;
        int colourOffset;  // added to every colour: two-digit colours take the stamps' longer texts
    };
    const int all = SolutionFinderV2::MaxCalculations;
    const Shape shapes[] = {
        {4, 4, 1, all, 0}, {5, 3, 1, all, 0}, {6, 4, 2, all, 0}, {6, 4, 1, all, 0}, {7, 3, 2, all, 0},
        {6, 4, 1, 50, 0},  {7, 4, 2, 0, 0},   {7, 4, 2, 1, 0},   {6, 4, 2, all, 8}, {5, 8, 2, all, 90},
    };
    std::mt19937 random(31);
    int solved = 0, failed = 0;
    for (const auto& shape : shapes) {
        for (int round = 0; round < 40; ++round) {
            Delivery start = randomYard(random, shape.docks, shape.slots, shape.freeDocks);
            for (auto& cell : start.cells)
                if (cell >= 0) cell = static_cast<int8_t>(cell + shape.colourOffset);
            // Half the searches start with a memo of another deal's line.
            std::vector<int32_t> known;
            if (round % 2) {
                SolutionFinderV2 other(randomYard(random, shape.docks, shape.slots, shape.freeDocks));
                other.findSolution();
                known = other.memoAdditions();
            }
            DeliveryStampMemo memo;
            memo.insertAll(known);
            SolutionFinderV2 finder(start, &memo);
            finder.calculationsLimit = shape.limit;
            reference::ReferenceSolutionFinderV2 plain(known, shape.limit);
            bool answer = finder.findSolution();
            reference::ReferenceResult expected = plain.findSolution(start);
            SCOPED_TRACE(getDeliveryStamp(start));
            ASSERT_EQ(answer, expected.solved);
            ASSERT_EQ(finder.calculations, expected.calculations);
            ASSERT_EQ(finder.SolutionPath, expected.path);
            ASSERT_EQ(finder.memoAdditions(), expected.memoAdditions);
            if (answer && !finder.SolutionPath.empty() && known.empty()) {
                EXPECT_TRUE(lineWins(start, finder.SolutionPath));
            }
            (answer ? solved : failed) += 1;
        }
    }
    // Both answers must have been exercised for the comparison to mean anything.
    EXPECT_GT(solved, 0);
    EXPECT_GT(failed, 0);
}

TEST(SolutionFinderV2, DeadEndLeavesNoTraceAndRepeatsItsWork) {
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        Delivery start = randomYard(random, 6, 4, 1);
        DeliveryStampMemo memo;
        SolutionFinderV2 finder(start, &memo);
        if (finder.findSolution()) continue;
        if (finder.calculations < 10) continue;
        int firstCount = finder.calculations;
        EXPECT_TRUE(finder.memoAdditions().empty());
        EXPECT_FALSE(finder.findSolution());
        EXPECT_EQ(finder.calculations, firstCount);
        return;
    }
    FAIL() << "no dead end among the random yards";
}

// Everything a search answers, for comparing two searches of one position.
struct Answer {
    bool solved;
    int calculations;
    std::vector<SolutionMove> path;
    std::vector<int32_t> additions;
    size_t marked;
    bool operator==(const Answer&) const = default;
};

Answer uninterrupted(const Delivery& start, const DeliveryStampMemo& memo) {
    SolutionFinderV2 finder(start, &memo);
    bool solved = finder.findSolution();
    return {solved, finder.calculations, finder.SolutionPath, finder.memoAdditions(), finder.markedPositions()};
}

Answer inSlices(const Delivery& start, const DeliveryStampMemo& memo, int64_t budget) {
    SolutionFinderV2 finder(start, &memo);
    finder.startSearch();
    SolutionFinderV2::Progress progress;
    while ((progress = finder.search(budget)) == SolutionFinderV2::Progress::NotYet) {
    }
    EXPECT_EQ(finder.search(budget), progress) << "an answered search keeps its answer";
    return {progress == SolutionFinderV2::Progress::Solved, finder.calculations, finder.SolutionPath,
            finder.memoAdditions(), finder.markedPositions()};
}

// A search run in slices of any size answers as the uninterrupted one, on
// every catalogue start, positions a few random moves on from them (with the
// memo the start's search left), dead ends run to the work limit and random yards.
TEST(SolutionFinderV2, SlicedSearchAnswersAsTheUninterruptedOne) {
    std::mt19937 random(77);
    const int64_t budgets[] = {1, 3, 64, 5000};
    auto expectSame = [&](const Delivery& start, const DeliveryStampMemo& memo, size_t round) {
        const Answer whole = uninterrupted(start, memo);
        const Answer sliced = inSlices(start, memo, budgets[round % std::size(budgets)]);
        EXPECT_TRUE(sliced == whole) << getDeliveryStamp(start) << " in slices of " << budgets[round % std::size(budgets)];
    };
    size_t round = 0;
    for (int world : {0, 1}) {
        MemorySettingsStore settings;
        LevelsDB levels(settings);
        levels.load(world);
        for (const Delivery& level : world == 0 ? levels.Levels : levels.Levels2) {
            DeliveryStampMemo memo;
            expectSame(level, memo, round++);
            SolutionFinderV2 first(level, &memo);
            first.findSolution();
            memo.insertAll(first.memoAdditions());
            Delivery walked = level;
            for (int move = 0; move < 12; ++move) {
                std::vector<SolutionMove> moves;
                for (int a = 0; a < walked.docks; ++a)
                    for (int b = 0; b < walked.docks; ++b)
                        if (a != b && getLastTubeElem(walked, a) >= 0 &&
                            isPossibleToPlace(walked, b, getLastTubeElem(walked, a)))
                            moves.push_back({a, b});
                if (moves.empty()) break;
                const SolutionMove chosen = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
                walked = *moveAtoB(walked, chosen[0], chosen[1]);
            }
            expectSame(walked, memo, round++);
        }
    }
    for (const Delivery& deadEnd : {testing_grids::deadEnd12x4(), testing_grids::deadEnd12x5()}) {
        const Answer whole = uninterrupted(deadEnd, DeliveryStampMemo{});
        EXPECT_FALSE(whole.solved);
        EXPECT_GT(whole.calculations, SolutionFinderV2::MaxCalculations);
        EXPECT_TRUE(inSlices(deadEnd, DeliveryStampMemo{}, 1000) == whole);
    }
    for (int yard = 0; yard < 300; ++yard) {
        const Delivery start = randomYard(random, 5 + yard % 4, 3 + yard % 3, 1 + yard % 2);
        expectSame(start, DeliveryStampMemo{}, round++);
    }
}

// Yards whose positions have more moves than the finder looks ahead at once.
// Sixteen docks of three slots, ten of them full in random order and six
// empty: each of the ten sources can go onto every empty dock (those moves tie).
Delivery wideYard(std::mt19937& random, int colourOffset) {
    std::vector<int> wagons;
    for (int colour = 0; colour < 10; ++colour) wagons.insert(wagons.end(), 3, colour + colourOffset);
    std::shuffle(wagons.begin(), wagons.end(), random);
    std::vector<int> docks(16);
    std::iota(docks.begin(), docks.end(), 0);
    std::shuffle(docks.begin(), docks.end(), random);
    Delivery d(16, 3);
    for (int full = 0; full < 10; ++full)
        for (int slot = 0; slot < 3; ++slot) d.at(docks[full], slot) = static_cast<int8_t>(wagons[full * 3 + slot]);
    return d;
}
// Eight or nine docks of three slots, each with a different first wagon under
// one of colour `top`: every top wagon can go onto every other dock, no two
// targets tie, and the few thousand positions are searched to the last.
Delivery sharedTopYard(std::mt19937& random, int top) {
    const int docks = std::uniform_int_distribution<int>(8, 9)(random);
    std::vector<int> firsts(docks);
    std::iota(firsts.begin(), firsts.end(), top + 1);
    std::shuffle(firsts.begin(), firsts.end(), random);
    Delivery d(docks, 3);
    for (int dock = 0; dock < docks; ++dock) {
        d.at(dock, 0) = static_cast<int8_t>(firsts[dock]);
        d.at(dock, 1) = static_cast<int8_t>(top);
    }
    return d;
}

// Where a position has more moves than one look ahead takes, the moves found
// later must be counted and tried as the plain search does, whether targets
// tie or not, with colours of one digit or two.
TEST(SolutionFinderV2, PositionsWithManyMovesAgreeWithThePlainSearch) {
    std::mt19937 random(404);
    for (int round = 0; round < 9; ++round) {
        const bool wide = round % 3 == 0;
        const Delivery start = wide ? wideYard(random, round % 2 ? 90 : 0) : sharedTopYard(random, round % 2 ? 70 : 0);
        const int limit = wide ? 400 + 300 * round : SolutionFinderV2::MaxCalculations;
        SolutionFinderV2 finder(start);
        finder.calculationsLimit = limit;
        reference::ReferenceSolutionFinderV2 plain({}, limit);
        const bool answer = finder.findSolution();
        const reference::ReferenceResult expected = plain.findSolution(start);
        SCOPED_TRACE(getDeliveryStamp(start));
        EXPECT_EQ(answer, expected.solved);
        EXPECT_EQ(finder.calculations, expected.calculations);
        EXPECT_EQ(finder.SolutionPath, expected.path);
        EXPECT_EQ(finder.memoAdditions(), expected.memoAdditions);
    }
}

// A slice may end after any step, between a position's moves being found
// and their turns: every budget from one step up answers as the whole search.
TEST(SolutionFinderV2, EverySliceSizeAnswersAsTheWholeSearch) {
    std::mt19937 random(9);
    const Delivery starts[] = {levelOne(), testing_grids::catalogueGrids(false)[3], wideYard(random, 0),
                               wideYard(random, 90), randomYard(random, 7, 4, 2), randomYard(random, 6, 4, 1)};
    for (const Delivery& start : starts) {
        const Answer whole = uninterrupted(start, DeliveryStampMemo{});
        for (int64_t budget = 1; budget <= 40; ++budget)
            EXPECT_TRUE(inSlices(start, DeliveryStampMemo{}, budget) == whole)
                << getDeliveryStamp(start) << " in slices of " << budget;
    }
}

TEST(SolutionFinderV2, StopRequestEndsASlicedSearch) {
    std::atomic<bool> stop{false};
    SolutionFinderV2 finder(testing_grids::deadEnd12x4(), nullptr, &stop);
    finder.startSearch();
    EXPECT_EQ(finder.search(100), SolutionFinderV2::Progress::NotYet);
    stop = true;
    EXPECT_EQ(finder.search(100), SolutionFinderV2::Progress::NoSolution);
    EXPECT_TRUE(finder.stopped());
    EXPECT_TRUE(finder.memoAdditions().empty());
}

TEST(SolutionFinderV2, StopRequestEndsTheSearch) {
    std::atomic<bool> stop{true};
    SolutionFinderV2 finder(levelOne(), nullptr, &stop);
    EXPECT_FALSE(finder.findSolution());
    EXPECT_TRUE(finder.stopped());
    EXPECT_TRUE(finder.memoAdditions().empty());
    stop = false;
    EXPECT_TRUE(finder.findSolution());
    EXPECT_FALSE(finder.stopped());
}

}  // namespace
}  // namespace shunter
