/*
 * Checks the yard search from its parts up to whole solutions: the position key, the list of
 * useful moves, the lower bound, then the exact and the beam search. A line that a search returns
 * is not taken at its word: playedLine replays it with the game's own move functions, and the end
 * position must win. Grids are either written out by hand or taken from the compiled catalogue,
 * which is loaded once and shared by the tests.
 */
#include "tools/level_design/yard_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "levels/levels_db.h"

namespace shunter::design {
namespace {

using Rows = std::vector<std::vector<int>>;

// Plays a line from the start; nothing when a move breaks the move rule.
std::optional<Delivery> playedLine(Delivery position, const std::vector<Move>& line) {
    for (Move move : line) {
        // The wagon tried is the last one of the source dock, looked up again for each move
        // because the move before may have changed it.
        if (!isPossibleToPlace(position, move.to, getLastTubeElem(position, move.from))) return std::nullopt;
        std::optional<Delivery> next = moveAtoB(position, move.from, move.to);
        if (!next) return std::nullopt;
        position = *next;
    }
    return position;
}

// The catalogue is loaded at the first call and kept for the later ones. The store is declared
// before the database built on it, so it is also destroyed after it.
const Delivery& catalogueLevel(int world, int level) {
    static MemorySettingsStore store;
    static LevelsDB db = [] {
        LevelsDB loaded(store);
        loaded.load(0);
        loaded.load(1);
        return loaded;
    }();
    return db.getLevel(world, level);
}

TEST(YardSearch, PositionKeyIgnoresDockOrderOnly) {
    const Delivery a = Delivery::fromRows({{0, 1, -1}, {1, 0, 0}, {-1, -1, -1}});
    const Delivery shuffled = Delivery::fromRows({{-1, -1, -1}, {0, 1, -1}, {1, 0, 0}});
    const Delivery other = Delivery::fromRows({{0, 1, -1}, {1, 0, -1}, {0, -1, -1}});
    // The shuffled grid holds the same three docks in another order. The other grid has the same
    // wagons, but one 0 of the second dock stands in the empty dock, which makes it a different
    // position.
    EXPECT_EQ(positionKey(yardOf(a)), positionKey(yardOf(shuffled)));
    EXPECT_NE(positionKey(yardOf(a)), positionKey(yardOf(other)));
    EXPECT_EQ(deliveryOf(yardOf(a)), a);
}

TEST(YardSearch, UsefulMovesFollowTheMoveRule) {
    struct Case {
        Rows rows;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        // A lone wagon never moves to an empty dock; of several empty docks one is tried.
        {{{0, -1}, {-1, -1}, {1, 1}}, {}},
        {{{0, 1}, {-1, -1}, {-1, -1}}, {{0, 1}}},
        // Complete docks give nothing; same colour on top with room takes the wagon.
        {{{0, 0}, {1, -1}, {1, -1}}, {{1, 2}, {2, 1}}},
        {{{0, 1, -1}, {1, -1, -1}, {0, 1, 0}}, {{0, 1}, {1, 0}}},
    };
    // The order of the moves is compared too. In the last case docks 0 and 1 both end in a 1 and
    // have room, so each can give to the other; dock 2 is full and ends in a 0 that no other dock
    // shows.
    for (const Case& k : cases) EXPECT_EQ(usefulMoves(yardOf(Delivery::fromRows(k.rows))), k.moves);
}

TEST(YardSearch, LowerBoundCountsNecessaryMoves) {
    struct Case {
        Rows rows;
        int bound;
    };
    // The bound of 4 is 2 + 2: docks 0 and 1 each have two wagons of the other colour above their
    // bottom run. The bound of 1 comes from runs of three and one of colour 0, where moving the
    // single wagon is the cheaper way to join them.
    const Case cases[] = {
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}}, 0},
        // Two wagons above the bottom run of dock 0.
        {{{0, 0, 1, 1}, {1, 1, 0, 0}, {-1, -1, -1, -1}}, 4},
        // Colour 0 bottoms two docks but fills one: the shorter run must move too.
        {{{0, 0, 0, -1}, {0, -1, -1, -1}, {1, 1, 1, 1}}, 1},
    };
    for (const Case& k : cases) EXPECT_EQ(movesAtLeast(yardOf(Delivery::fromRows(k.rows))), k.bound);
}

TEST(YardSearch, ShortestSolutionsOfGivenLevels) {
    struct Case {
        int world;
        int level;
        int shortest;
    };
    // The tutorial scripts teach levels 1-4 in 2, 4, 6 and 7 moves; career levels 5 and 64 are measured.
    const Case cases[] = {{0, 1, 2}, {0, 2, 4}, {0, 3, 6}, {0, 4, 7}, {1, 5, 28}, {1, 64, 44}};
    // The search must finish within its budget, as only an exact outcome proves that no shorter
    // line exists.
    for (const Case& k : cases) {
        const Delivery& grid = catalogueLevel(k.world, k.level);
        const SearchOutcome outcome = shortestSolution(grid, 2000000);
        ASSERT_TRUE(outcome.exact) << k.world << ":" << k.level;
        EXPECT_EQ(outcome.length, k.shortest) << k.world << ":" << k.level;
        const auto end = playedLine(grid, outcome.line);
        ASSERT_TRUE(end);
        EXPECT_TRUE(checkForWinnConditions(*end));
        // A lower bound above the true shortest length would make a search that relies on it drop
        // good lines.
        EXPECT_LE(movesAtLeast(yardOf(grid)), outcome.length);
    }
}

TEST(YardSearch, TutorialScriptsSortTheirLevels) {
    // Tutorial dock numbers 1-4 stand on rows 0-3.
    const std::vector<std::vector<Move>> scripts = {
        {{1, 2}, {3, 1}},
        {{3, 0}, {2, 3}, {1, 2}, {3, 1}},
        {{0, 2}, {0, 3}, {2, 0}, {2, 0}, {3, 2}, {3, 2}},
        {{0, 1}, {2, 0}, {2, 3}, {1, 2}, {1, 2}, {1, 3}, {1, 3}},
    };
    for (int level = 1; level <= 4; ++level) {
        const auto end = playedLine(catalogueLevel(0, level), scripts[level - 1]);
        ASSERT_TRUE(end) << level;
        EXPECT_TRUE(checkForWinnConditions(*end)) << level;
        // The scripts are not only valid but as short as possible, so a changed script or grid
        // that leaves a detour fails here.
        EXPECT_EQ(static_cast<int>(scripts[level - 1].size()),
                  shortestSolution(catalogueLevel(0, level), 100000).length);
    }
}

TEST(YardSearch, BeamLinesAreRealSolutionsNoShorterThanTheShortest) {
    for (auto [world, level] : {std::pair{1, 5}, {1, 64}, {0, 30}, {0, 100}}) {
        const Delivery& grid = catalogueLevel(world, level);
        const SearchOutcome beam = beamSolution(grid, 200);
        ASSERT_TRUE(beam.solved) << world << ":" << level;
        const auto end = playedLine(grid, beam.line);
        ASSERT_TRUE(end);
        EXPECT_TRUE(checkForWinnConditions(*end));
        // The exact search may run out of its budget on the larger levels. The lengths are then
        // not compared, and the beam's line is still checked by the replay above.
        const SearchOutcome exact = shortestSolution(grid, 300000);
        if (exact.exact) {
            EXPECT_GE(beam.length, exact.length) << world << ":" << level;
        }
    }
}

TEST(YardSearch, DeadPositionsAreExhausted) {
    const Rows cases[] = {
        {{0, 1}, {1, 0}},                                  // no room anywhere
        {{0, 1, -1}, {1, 0, -1}},                          // room, but each dock ends in the other colour
    };
    for (const Rows& rows : cases) {
        const Delivery grid = Delivery::fromRows(rows);
        const SearchOutcome outcome = shortestSolution(grid, 100000);
        // Unsolved alone could also mean that the budget ran out; exhausted says that every
        // reachable position was tried. The beam search can only report that it found nothing.
        EXPECT_FALSE(outcome.solved);
        EXPECT_TRUE(outcome.exhausted);
        EXPECT_FALSE(beamSolution(grid, 50).solved);
    }
}

TEST(YardSearch, RefusesGridsItCannotPack) {
    // Colour 15 is refused by the search, not by the grid: the Delivery itself is built. An empty
    // Delivery, by contrast, is accepted and answered exactly.
    Delivery colourful = Delivery::fromRows({{15, -1}, {15, -1}});
    EXPECT_FALSE(searchable(colourful));
    EXPECT_FALSE(shortestSolution(colourful, 10).solved);
    EXPECT_TRUE(searchable(Delivery()));
    EXPECT_TRUE(shortestSolution(Delivery(), 10).exact);
}

}  // namespace
}  // namespace shunter::design
