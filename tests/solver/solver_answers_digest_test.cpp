// The finder's and the counter's answers, to the last count, memo entry and
// meter record, folded into one number per group of inputs and held to the
// numbers these searches gave when they were checked against the plain
// searches of the other tests. The other tests compare with slow oracles and
// so only on small yards; these inputs include dead ends driven to the work
// limit, whole dead ends and walks of tens of thousands of positions, where a
// faster search that drifts by one count or one collision shows up here.
//
// When a digest differs, the search's answers changed: that is a fault unless
// the rules of the search changed too.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "solver/finder_test_grids.h"
#include "solver/level_gen_solution_finder.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

using testing_grids::randomYard;

// FNV-1a over 64-bit values.
class Digest {
public:
    void add(int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            state_ ^= static_cast<uint64_t>(value >> (8 * byte)) & 0xFF;
            state_ *= 0x100000001B3ull;
        }
    }
    uint64_t value() const { return state_; }

private:
    uint64_t state_ = 0xCBF29CE484222325ull;
};

void addFinderAnswer(Digest& digest, const Delivery& start, const DeliveryStampMemo& memo,
                     int limit = SolutionFinderV2::MaxCalculations) {
    SolutionFinderV2 finder(start, &memo);
    finder.calculationsLimit = limit;
    digest.add(finder.findSolution());
    digest.add(finder.calculations);
    digest.add(static_cast<int64_t>(finder.markedPositions()));
    digest.add(static_cast<int64_t>(finder.SolutionPath.size()));
    for (const SolutionMove& move : finder.SolutionPath) digest.add(move[0] * 64 + move[1]);
    digest.add(static_cast<int64_t>(finder.memoAdditions().size()));
    for (int32_t key : finder.memoAdditions()) digest.add(key);
}

void addCount(Digest& digest, const Delivery& start, int64_t maxPositions = 0) {
    LevelGenCountLimits limits;
    limits.maxPositions = maxPositions;
    LevelGenSolutionFinder counter(limits);
    counter.delivery = start;
    counter.resetFinder();
    counter.findSolution();
    digest.add(counter.Solutions);
    digest.add(counter.branchesTotal);
    digest.add(counter.branchesWithSuccess);
    digest.add(counter.positionsEntered());
    digest.add(counter.GetTotalPossibleMovesLeadToSuccess());
    digest.add(counter.complete());
    digest.add(static_cast<int64_t>(counter.GetBranchMeterList().size()));
    for (const branchMeter& record : counter.GetBranchMeterList()) {
        digest.add(record.branchNo);
        digest.add(record.TotalPossibleMoves);
    }
}

// A few random legal moves on from the position.
Delivery walkedFrom(Delivery d, std::mt19937& random, int moves) {
    for (int step = 0; step < moves; ++step) {
        std::vector<SolutionMove> legal;
        for (int a = 0; a < d.docks; ++a)
            for (int b = 0; b < d.docks; ++b)
                if (a != b && getLastTubeElem(d, a) >= 0 && isPossibleToPlace(d, b, getLastTubeElem(d, a)))
                    legal.push_back({a, b});
        if (legal.empty()) break;
        const SolutionMove chosen = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random)];
        d = *moveAtoB(d, chosen[0], chosen[1]);
    }
    return d;
}

// The yards of the random groups: the catalogue's rules, one-digit colours in
// most, two-digit colours in every fifth.
Delivery randomInput(std::mt19937& random, int index) {
    Delivery d = randomYard(random, 4 + index % 6, 3 + index % 3, 1 + index % 2);
    if (index % 5 == 4)
        for (auto& cell : d.cells)
            if (cell >= 0) cell = static_cast<int8_t>(cell + 7);
    return d;
}

// The counter walks every position, so its random yards stay small: up to
// seven docks of three or four, two free docks only below six docks.
Delivery randomCountInput(std::mt19937& random, int index) {
    const int docks = 4 + index % 4;
    Delivery d = randomYard(random, docks, 3 + index % 2, docks < 6 && index % 3 == 0 ? 2 : 1);
    if (index % 5 == 4)
        for (auto& cell : d.cells)
            if (cell >= 0) cell = static_cast<int8_t>(cell + 7);
    return d;
}

TEST(SolverAnswersDigest, FinderOnTheCatalogue) {
    std::mt19937 random(1601);
    Digest fromStarts, walked;
    for (const Delivery& level : testing_grids::catalogueGrids(true)) {
        DeliveryStampMemo memo;
        addFinderAnswer(fromStarts, level, memo);
        SolutionFinderV2 first(level, &memo);
        first.findSolution();
        memo.insertAll(first.memoAdditions());
        // Positions a player reaches, searched with the memo the start left and without.
        for (int walk = 0; walk < 3; ++walk) {
            const Delivery position = walkedFrom(level, random, 4 + 6 * walk);
            addFinderAnswer(walked, position, memo);
            addFinderAnswer(walked, position, DeliveryStampMemo{});
        }
    }
    EXPECT_EQ(fromStarts.value(), 0x599AE61658EC7B50ull);
    EXPECT_EQ(walked.value(), 0x2EA34628E1DB5393ull);
}

TEST(SolverAnswersDigest, FinderOnDeadEndsAndRandomYards) {
    Digest limited, exhaustive, randoms;
    for (const Delivery& deadEnd : {testing_grids::deadEnd12x4(), testing_grids::deadEnd12x5()}) {
        addFinderAnswer(limited, deadEnd, DeliveryStampMemo{});
        addFinderAnswer(limited, deadEnd, DeliveryStampMemo{}, 100000);
    }
    addFinderAnswer(exhaustive, testing_grids::deadEnd12x4(), DeliveryStampMemo{}, INT_MAX - 1);
    std::mt19937 random(1602);
    for (int index = 0; index < 400; ++index) {
        const Delivery start = randomInput(random, index);
        DeliveryStampMemo memo;
        if (index % 3 == 0) {
            SolutionFinderV2 other(randomInput(random, index));
            other.findSolution();
            memo.insertAll(other.memoAdditions());
        }
        addFinderAnswer(randoms, start, memo, index % 7 == 6 ? 40 * index : SolutionFinderV2::MaxCalculations);
    }
    EXPECT_EQ(limited.value(), 0x5E9EE29997FF2895ull);
    EXPECT_EQ(exhaustive.value(), 0xFCA7C34A7E4221E9ull);
    EXPECT_EQ(randoms.value(), 0xE80B73976A26FEFEull);
}

TEST(SolverAnswersDigest, CounterOnRandomAndGeneratorShapedYards) {
    Digest randoms, large;
    std::mt19937 random(1603);
    for (int index = 0; index < 400; ++index) addCount(randoms, randomCountInput(random, index));
    // Generator-sized candidates: one free dock over nine and ten docks, and
    // the first positions of a two-free-dock walk.
    addCount(large, Delivery::fromRows({{3, 2, 7, 7},
                                        {7, 6, 2, 3},
                                        {6, 7, 4, 2},
                                        {5, 0, 1, -1},
                                        {0, 5, 6, 0},
                                        {4, 1, 0, 5},
                                        {1, 4, 3, 6},
                                        {2, 3, 5, 1},
                                        {4, -1, -1, -1}}));
    addCount(large,
             Delivery::fromRows({{4, 4, 3, -1},
                                 {1, 1, 0, 2},
                                 {6, 6, 5, 1},
                                 {0, 0, 4, 0},
                                 {2, 2, 6, 3},
                                 {3, 3, 1, 5},
                                 {5, 5, 2, 4},
                                 {6, -1, -1, -1},
                                 {-1, -1, -1, -1}}),
             300000);
    EXPECT_EQ(randoms.value(), 0x55722CC6D3FEC2E3ull);
    EXPECT_EQ(large.value(), 0xD4E4DF294CE6E824ull);
}

}  // namespace
}  // namespace shunter
