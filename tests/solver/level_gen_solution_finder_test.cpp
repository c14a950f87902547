#include "solver/level_gen_solution_finder.h"
#include "solver/level_gen_stamp_hasher.h"
#include "solver/probed_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/stamp.h"

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

// The counter as the rules read, written the slow and obvious way: rows of
// ints, the plain stamp as a text, recursion, a std::set of hashes. Only for
// grids small enough that recursion depth does not matter.
class OracleCounter {
public:
    int64_t solutions = 0;
    int64_t branchesTotal = 0;
    std::vector<branchMeter> meter;
    int startMoves = 0;  // the legal moves of the start

    explicit OracleCounter(const Rows& start) {
        if (won(start)) {
            solutions = 1;
            return;
        }
        startMoves = explore(start, false);
    }

private:
    std::set<int32_t> visited_;

    static int last(const std::vector<int>& dock) {
        for (int s = static_cast<int>(dock.size()) - 1; s >= 0; --s)
            if (dock[s] >= 0) return dock[s];
        return -1;
    }
    static bool complete(const std::vector<int>& dock) {
        if (dock[0] < 0) return false;
        for (int cell : dock)
            if (cell != dock[0]) return false;
        return true;
    }
    static bool won(const Rows& rows) {
        for (const auto& dock : rows)
            for (int cell : dock)
                if (cell != dock[0]) return false;
        return true;
    }
    static bool accepts(const std::vector<int>& dock, int colour) {
        if (dock.back() >= 0) return false;
        int top = last(dock);
        return top < 0 || top == colour;
    }
    static Rows moved(Rows rows, int a, int b) {
        auto& from = rows[a];
        auto& to = rows[b];
        int s = static_cast<int>(from.size()) - 1;
        while (from[s] < 0) --s;
        int t = 0;
        while (to[t] >= 0) ++t;
        to[t] = from[s];
        from[s] = -1;
        return rows;
    }
    static int32_t hashOf(const std::string& text) {
        uint32_t h1 = 5381, h2 = 5381;
        for (size_t i = 0; i < text.size(); ++i) {
            uint32_t unit = static_cast<unsigned char>(text[i]);
            if (i % 2 == 0)
                h1 = (h1 * 33u) ^ unit;
            else
                h2 = (h2 * 33u) ^ unit;
        }
        return static_cast<int32_t>(h1 + h2 * 1566083941u);
    }
    static std::string plainStamp(const Rows& rows) {
        std::string text;
        for (const auto& dock : rows)
            for (int cell : dock) text += std::to_string(cell);
        return text;
    }

    // The start is explored without a meter record; every other position is.
    int explore(const Rows& rows, bool metered) {
        int64_t branchNo = branchesTotal;
        int moves = 0;
        int n = static_cast<int>(rows.size());
        for (int a = 0; a < n; ++a) {
            if (complete(rows[a]) || last(rows[a]) < 0) continue;
            for (int b = 0; b < n; ++b) {
                if (b == a || complete(rows[b]) || !accepts(rows[b], last(rows[a]))) continue;
                ++moves;
                Rows next = moved(rows, a, b);
                if (won(next)) {
                    ++solutions;
                    ++branchesTotal;
                    continue;
                }
                if (!visited_.insert(hashOf(plainStamp(next))).second) continue;
                ++branchesTotal;
                explore(next, true);
            }
        }
        if (metered) meter.push_back(branchMeter{branchNo, moves});
        return moves;
    }
};

struct Counted {
    int64_t solutions;
    int64_t branchesTotal;
    int64_t branchesWithSuccess;
    std::vector<branchMeter> meter;
    int64_t totalMoves;
    bool complete;
};

Counted count(const Rows& rows, LevelGenCountLimits limits = {}) {
    LevelGenSolutionFinder finder(limits);
    finder.delivery = Delivery::fromRows(rows);
    finder.resetFinder();
    finder.findSolution();
    EXPECT_EQ(finder.error(), "");
    return {finder.Solutions,
            finder.branchesTotal,
            finder.branchesWithSuccess,
            finder.GetBranchMeterList(),
            finder.GetTotalPossibleMovesLeadToSuccess(),
            finder.complete()};
}

struct HandCase {
    const char* name;
    Rows grid;
    int64_t solutions;
    int64_t branchesTotal;
    std::vector<branchMeter> meter;
};

TEST(LevelGenSolutionFinder, CountsHandCheckedGrids) {
    const std::vector<HandCase> cases = {
        {"start already won", {{0, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}}, 1, 0, {}},
        {"no dock has room", {{0, 1}, {1, 0}}, 0, 0, {}},
        {"only complete docks could move", {{0, 0}, {1, 1}, {2, -1}}, 0, 0, {}},
        // Moving the lone 2 onto the three 2s wins at once; the two 2-2 docks
        // lead back to the start, which is entered once more as an ordinary
        // position because the start is never remembered.
        {"one move from the win",
         {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, -1}, {2, -1, -1, -1}},
         3,
         6,
         {{2, 2}, {4, 2}, {1, 2}}},
        // A lone wagon shuttles between two docks: the second visit is known.
        {"a lone wagon and a full dock", {{0, -1}, {-1, -1}, {1, 1}}, 0, 2, {{2, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counted got = count(c.grid);
        EXPECT_EQ(got.solutions, c.solutions);
        EXPECT_EQ(got.branchesTotal, c.branchesTotal);
        EXPECT_EQ(got.meter, c.meter);
        EXPECT_EQ(got.branchesWithSuccess, c.solutions == 1 && c.branchesTotal == 0 ? 0 : c.solutions);
        EXPECT_TRUE(got.complete);
    }
}

// Small grids of every kind: few or many colours, partly filled docks, free
// docks, colour 10 and up (two-digit stamp texts).
Rows randomGrid(std::mt19937& rng) {
    std::uniform_int_distribution<int> dockCount(2, 5), slotCount(2, 4), colourCount(1, 4), coin(0, 3);
    int docks = dockCount(rng), slots = slotCount(rng), colours = colourCount(rng);
    bool highColours = coin(rng) == 0;
    Rows rows(docks, std::vector<int>(slots, -1));
    std::uniform_int_distribution<int> colourOf(0, colours - 1), fill(0, slots);
    for (auto& dock : rows) {
        int wagons = fill(rng);
        for (int s = 0; s < wagons; ++s) dock[s] = colourOf(rng) + (highColours ? 10 : 0);
    }
    return rows;
}

TEST(LevelGenStampHasher, FollowsAWalkWithThePlainStampsHash) {
    // Random grids, then random moves on them (any wagon onto any dock with
    // room, colours aside): after each move, the hash looked ahead and the hash
    // kept up to date both equal the hash of the plain stamp's text.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> dockCount(1, Delivery::MaxDocks), slotCount(1, Delivery::MaxSlots),
        colourOf(0, Delivery::MaxColour), coin(0, 1);
    for (int round = 0; round < 300; ++round) {
        Rows rows(dockCount(rng), std::vector<int>(slotCount(rng), -1));
        for (auto& dock : rows) {
            int wagons = std::uniform_int_distribution<int>(0, static_cast<int>(dock.size()))(rng);
            // Half the grids keep to one-digit colours, the others mix in two-digit ones.
            for (int s = 0; s < wagons; ++s) dock[s] = coin(rng) ? colourOf(rng) % 10 : colourOf(rng);
        }
        Delivery d = Delivery::fromRows(rows);
        LevelGenStampHasher hasher;
        hasher.reset(d);
        ASSERT_EQ(hasher.hash(), plainStampHash(d));
        std::uniform_int_distribution<int> dockOf(0, d.docks - 1);
        for (int step = 0; step < 20; ++step) {
            int a = dockOf(rng), b = dockOf(rng);
            const LevelGenStampHasher::Move move{a, getLastTubeElemNo(d, a), b, getLastTubeElemNo(d, b) + 1,
                                                 getLastTubeElem(d, a)};
            if (!shiftLastWagon(d, a, b)) continue;
            const int32_t expected = stampHashAscii(getDeliveryStamp(d));
            // Some moves are made without asking first, so that several
            // changes pile up before the next hash.
            if (step % 3 != 2) {
                ASSERT_EQ(hasher.hashAfter(move), expected) << getDeliveryStamp(d);
            }
            hasher.apply(move);
            if (step % 3 != 1) {
                ASSERT_EQ(hasher.hash(), expected);
            }
        }
    }
}

TEST(LevelGenStampHasher, HashesEveryMoveOfAPositionAtOnce) {
    // All the moves a position allows by room (any wagon onto any other dock
    // with a free slot), hashed together: each must be the hash of the stamp
    // that move leads to. Grids run from one dock to the largest, whose
    // two-digit colours make the longest stamps, and between rounds a random
    // move is made so that the kept texts are not all fresh.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> dockCount(1, Delivery::MaxDocks), slotCount(1, Delivery::MaxSlots),
        colourOf(0, Delivery::MaxColour), coin(0, 2);
    for (int round = 0; round < 300; ++round) {
        const bool largest = round % 10 == 0;
        Rows rows(largest ? Delivery::MaxDocks : dockCount(rng),
                  std::vector<int>(largest ? Delivery::MaxSlots : slotCount(rng), -1));
        const int kind = coin(rng);  // one-digit colours, two-digit ones, or both
        for (auto& dock : rows) {
            int wagons = std::uniform_int_distribution<int>(0, static_cast<int>(dock.size()))(rng);
            for (int s = 0; s < wagons; ++s) {
                const int colour = colourOf(rng);
                dock[s] = kind == 0 ? colour % 10 : kind == 1 ? 10 + colour % 90 : colour;
            }
        }
        Delivery d = Delivery::fromRows(rows);
        LevelGenStampHasher hasher;
        hasher.reset(d);
        for (int step = 0; step < 6; ++step) {
            std::vector<LevelGenStampHasher::Move> moves;
            std::vector<int32_t> expected;
            for (int a = 0; a < d.docks; ++a) {
                for (int b = 0; b < d.docks; ++b) {
                    Delivery after = d;
                    if (!shiftLastWagon(after, a, b)) continue;
                    moves.push_back({a, getLastTubeElemNo(d, a), b, getLastTubeElemNo(d, b) + 1, getLastTubeElem(d, a)});
                    expected.push_back(stampHashAscii(getDeliveryStamp(after)));
                }
            }
            std::vector<uint32_t> hashes(moves.size() + 1, 0xDEADBEEF);
            hasher.hashesAfter(moves.data(), static_cast<int>(moves.size()), hashes.data());
            for (size_t i = 0; i < moves.size(); ++i)
                ASSERT_EQ(static_cast<int32_t>(hashes[i]), expected[i])
                    << getDeliveryStamp(d) << " move " << moves[i].source << ">" << moves[i].target;
            EXPECT_EQ(hashes[moves.size()], 0xDEADBEEF) << "wrote past the last move";
            if (moves.empty()) break;
            const auto& move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            hasher.apply(move);
            shiftLastWagon(d, move.source, move.target);
        }
    }
}

TEST(LevelGenStampHasher, HashesAnyNumberOfMovesAlikeWhateverTheirGrouping) {
    // The moves are folded four side by side from the quad's lowest changed
    // dock on, the last quad holding what is left: every count from one to a
    // dozen, taken from each place in a position's list of moves, so that
    // every lane of full and partial quads meets moves of every kind
    // (leftward, rightward, one- and two-digit colours, the lowest dock anywhere).
    const std::vector<Rows> grids = {
        {{1, 6, 3, 3, 7}, {3, 7, 5, 1, 1}, {5, 3, 2, 2, 5}, {6, 5, 4, 7, -1}, {2, 0, 0, 4, 4},
         {7, 4, 1, 6, 0}, {4, 2, 6, 5, 2}, {0, 1, 7, 0, 6}, {3, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {{12, 3, -1}, {3, 40, -1}, {-1, -1, -1}, {7, -1, -1}, {40, 12, 3}, {-1, -1, -1}, {5, 5, -1}},
        {{1, -1}, {-1, -1}, {2, 2}, {-1, -1}, {10, -1}, {-1, -1}, {1, 10}, {-1, -1}, {2, -1}},
    };
    for (const Rows& rows : grids) {
        SCOPED_TRACE(::testing::PrintToString(rows));
        const Delivery d = Delivery::fromRows(rows);
        LevelGenStampHasher hasher;
        hasher.reset(d);
        std::vector<LevelGenStampHasher::Move> moves;
        for (int a = 0; a < d.docks; ++a)
            for (int b = 0; b < d.docks; ++b) {
                Delivery after = d;
                if (shiftLastWagon(after, a, b))
                    moves.push_back({a, getLastTubeElemNo(d, a), b, getLastTubeElemNo(d, b) + 1, getLastTubeElem(d, a)});
            }
        ASSERT_GE(moves.size(), 12u);
        for (size_t count = 1; count <= 12; ++count) {
            for (size_t first = 0; first + count <= moves.size(); ++first) {
                std::vector<uint32_t> hashes(count + 1, 0xDEADBEEF);
                hasher.hashesAfter(moves.data() + first, static_cast<int>(count), hashes.data());
                for (size_t i = 0; i < count; ++i) {
                    const auto& move = moves[first + i];
                    ASSERT_EQ(static_cast<int32_t>(hashes[i]), hasher.hashAfter(move))
                        << count << " moves from " << first << ", move " << move.source << ">" << move.target;
                }
                EXPECT_EQ(hashes[count], 0xDEADBEEF) << "wrote past the last move";
            }
        }
    }
}

TEST(ProbedTable, IsZeroedEveryTimeAtEverySize) {
    // The visited set takes a fresh table for zero buckets. Memory given back
    // and taken again is dirty, so every size is asked for twice, written all
    // over in between; the large ones go on large pages when the system has them.
    for (size_t bytes : {size_t{0}, size_t{4}, size_t{4096}, (size_t{2} << 20) - 4, size_t{2} << 20,
                         (size_t{2} << 20) + 4, size_t{9} << 20}) {
        for (int round = 0; round < 2; ++round) {
            auto* table = static_cast<unsigned char*>(allocateProbedTable(bytes));
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(std::all_of(table, table + bytes, [](unsigned char b) { return b == 0; }))
                << bytes << " bytes, round " << round;
            std::fill(table, table + bytes, static_cast<unsigned char>(0xA5));
            releaseProbedTable(table);
        }
    }
    releaseProbedTable(nullptr);
}

void expectAgreesWithOracle(const Rows& grid) {
    SCOPED_TRACE(::testing::PrintToString(grid));
    OracleCounter oracle(grid);
    Counted got = count(grid);
    EXPECT_EQ(got.solutions, oracle.solutions);
    EXPECT_EQ(got.branchesTotal, oracle.branchesTotal);
    EXPECT_EQ(got.meter, oracle.meter);
    int64_t sum = 0;
    for (const auto& record : oracle.meter) sum += record.TotalPossibleMoves;
    EXPECT_EQ(got.totalMoves, sum);
    EXPECT_TRUE(got.complete);
}

TEST(LevelGenSolutionFinder, AgreesWithTheOracleOnRandomGrids) {
    std::mt19937 rng(20261222);
    for (int round = 0; round < 400 && !::testing::Test::HasFailure(); ++round) expectAgreesWithOracle(randomGrid(rng));
}

TEST(LevelGenSolutionFinder, AgreesWithTheOracleOnGeneratorShapedLevels) {
    // Three colours over four- or five-slot docks, one per layer, plus a free
    // dock: the kind of candidate the generator grades.
    const std::vector<Rows> levels = {
        {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}},
        {{2, 1, 0, 1}, {0, 2, 1, 0}, {1, 0, 2, 2}, {-1, -1, -1, -1}},
        {{1, 0, 2, -1}, {0, 2, 1, 0}, {2, 1, 0, 2}, {1, -1, -1, -1}},
        {{0, 1, 0, 1, 2}, {1, 2, 1, 2, 0}, {2, 0, 2, 0, 1}, {-1, -1, -1, -1, -1}},
    };
    for (const auto& grid : levels) expectAgreesWithOracle(grid);
}

// The counter says "Branch to find" before each legal move of the start, and
// at no other move.
TEST(LevelGenSolutionFinder, LogsEachBranchOfTheStart) {
    std::mt19937 rng(5);
    std::vector<Rows> grids = {{{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}}, {{0, 0}, {1, 1}}};
    for (int i = 0; i < 40; ++i) grids.push_back(randomGrid(rng));
    for (const Rows& grid : grids) {
        std::vector<std::string> lines;
        LevelGenSolutionFinder finder;
        finder.log = [&lines](const std::string& line) { lines.push_back(line); };
        finder.delivery = Delivery::fromRows(grid);
        finder.resetFinder();
        finder.findSolution();
        OracleCounter oracle(grid);
        EXPECT_EQ(lines.size(), size_t(oracle.startMoves));
        for (const std::string& line : lines) EXPECT_EQ(line, "Branch to find");
    }
}

TEST(LevelGenSolutionFinder, KeepsTheSumWithoutTheMeter) {
    const Rows grid = {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}};
    Counted full = count(grid);
    LevelGenCountLimits lean;
    lean.keepBranchMeter = false;
    Counted got = count(grid, lean);
    EXPECT_TRUE(got.meter.empty());
    EXPECT_EQ(got.totalMoves, full.totalMoves);
    EXPECT_EQ(got.solutions, full.solutions);
    EXPECT_EQ(got.branchesTotal, full.branchesTotal);
}

// A twelve-dock yard of five with two free docks: far too many positions to
// count here, so the walk must be cut short by its bounds, and deep.
const Rows BigYard = {
    {0, 1, 2, 3, 4},     {5, 6, 7, 8, 9},      {1, 0, 3, 2, 5},      {4, 7, 6, 9, 8},
    {2, 3, 0, 1, 6},     {7, 4, 9, 5, 0},      {3, 2, 1, 0, 7},      {6, 9, 8, 4, 1},
    {9, 8, 4, 6, 2},     {8, 5, 5, 7, 3},      {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1},
};

TEST(LevelGenSolutionFinder, StopsAtThePositionBound) {
    struct Bound {
        const char* name;
        Rows grid;
        int64_t maxPositions;
    };
    const Rows small = {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}};
    const int64_t smallTotal = count(small).branchesTotal - count(small).solutions;
    const std::vector<Bound> bounds = {
        {"small level cut short", small, smallTotal / 2},
        {"big yard", BigYard, 50000},
    };
    for (const auto& bound : bounds) {
        SCOPED_TRACE(bound.name);
        LevelGenCountLimits limits;
        limits.maxPositions = bound.maxPositions;
        LevelGenSolutionFinder finder(limits);
        finder.delivery = Delivery::fromRows(bound.grid);
        finder.findSolution();
        EXPECT_FALSE(finder.complete());
        EXPECT_EQ(finder.positionsEntered(), bound.maxPositions);
        EXPECT_EQ(finder.branchesTotal, finder.positionsEntered() + finder.Solutions);
    }

    // A bound the walk never reaches leaves the count complete and unchanged.
    LevelGenCountLimits exact;
    exact.maxPositions = smallTotal;
    Counted got = count(small, exact);
    EXPECT_TRUE(got.complete);
    EXPECT_EQ(got.branchesTotal, count(small).branchesTotal);
}

TEST(LevelGenSolutionFinder, PublishesThePositionsItEntersAsItGoes) {
    // Walks shorter than one publishing step, of several steps and cut short
    // at a bound that is not a multiple of it: the published figure adds up
    // to the positions entered, and keeps adding over several counts.
    const Rows small = {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}};
    const int64_t step = LevelGenCountLimits::ProgressStep;
    struct Walk {
        const char* name;
        Rows grid;
        int64_t maxPositions;
    };
    const std::vector<Walk> walks = {
        {"small level", small, 0},
        {"big yard, whole steps", BigYard, 3 * step},
        {"big yard, a part step", BigYard, 3 * step + 17},
    };
    std::atomic<int64_t> published{0};
    int64_t entered = 0;
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        LevelGenCountLimits limits;
        limits.maxPositions = walk.maxPositions;
        limits.positionsProgress = &published;
        LevelGenSolutionFinder finder(limits);
        finder.delivery = Delivery::fromRows(walk.grid);
        finder.findSolution();
        entered += finder.positionsEntered();
        EXPECT_GT(finder.positionsEntered(), 0);
        EXPECT_EQ(published.load(), entered);
    }
}

TEST(LevelGenSolutionFinder, StopRequestEndsTheWalk) {
    std::atomic<bool> stop{true};
    LevelGenCountLimits limits;
    limits.stopRequest = &stop;
    LevelGenSolutionFinder finder(limits);
    finder.delivery = Delivery::fromRows(BigYard);
    finder.findSolution();
    EXPECT_FALSE(finder.complete());
    EXPECT_EQ(finder.positionsEntered(), 0);

    // An unset request changes nothing.
    stop = false;
    const Rows small = {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}};
    Counted got = count(small, limits);
    EXPECT_TRUE(got.complete);
    EXPECT_EQ(got.solutions, OracleCounter(small).solutions);
}

TEST(LevelGenSolutionFinder, RefusesBrokenGrids) {
    struct Broken {
        const char* name;
        Delivery delivery;
    };
    Delivery gap = Delivery::fromRows({{0, -1, 1}, {1, 0, -1}});
    Delivery badColour = Delivery::fromRows({{0, 1}, {-1, -1}});
    badColour.at(0, 1) = -5;
    Delivery noSlots(3, 0);
    Delivery tooWide(2, Delivery::MaxSlots + 1);
    const std::vector<Broken> cases = {
        {"gap below a wagon", gap},
        {"cell below -1", badColour},
        {"docks without slots", noSlots},
        {"more slots than a delivery holds", tooWide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGenSolutionFinder finder;
        finder.delivery = c.delivery;
        finder.findSolution();
        EXPECT_NE(finder.error(), "");
        EXPECT_FALSE(finder.complete());
        EXPECT_EQ(finder.Solutions, 0);
        EXPECT_EQ(finder.branchesTotal, 0);
    }
}

TEST(LevelGenSolutionFinder, DebugTexts) {
    EXPECT_EQ(printBranchMeterS({{2, 2}, {4, 2}, {1, 3}}), " | 2>2 | 4>2 | 1>3");
    EXPECT_EQ(printBranchMeterS({}), "");
    EXPECT_EQ(printS(Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}})),
              "0000|1112|222-1|1-1-1-1|");
}

TEST(LevelGenSolutionFinder, ResetClearsAnEarlierCount) {
    LevelGenSolutionFinder finder;
    finder.delivery = Delivery::fromRows({{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {-1, -1, -1, -1}});
    finder.findSolution();
    ASSERT_GT(finder.branchesTotal, 0);
    finder.resetFinder();
    EXPECT_EQ(finder.Solutions, 0);
    EXPECT_EQ(finder.branchesTotal, 0);
    EXPECT_EQ(finder.branchesWithSuccess, 0);
    EXPECT_TRUE(finder.GetBranchMeterList().empty());
    EXPECT_EQ(finder.GetTotalPossibleMovesLeadToSuccess(), 0);

    // Counting twice gives the same answer: nothing carries over.
    finder.findSolution();
    int64_t first = finder.branchesTotal;
    finder.findSolution();
    EXPECT_EQ(finder.branchesTotal, first);
}

}  // namespace
}  // namespace shunter
