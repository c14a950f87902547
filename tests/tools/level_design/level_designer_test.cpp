/*
 * Checks the parts of the level designer and then whole small designs. Dealt grids are tested for
 * what makes them playable: valid rows, wagon counts that fill whole docks and, for backward
 * deals, a solution found by search. Full designs are compared as list text, which must depend on
 * the seed and not on the number of threads.
 */
#include "tools/level_design/level_designer.h"

#include <gtest/gtest.h>

#include <map>

#include "tools/level_design/yard_search.h"

namespace shunter::design {
namespace {

// Empty slots are left out and a colour without wagons gets no entry, so the size of the map is
// the number of colours present.
std::map<int, int> wagonsByColour(const Delivery& grid) {
    std::map<int, int> wagons;
    for (int dock = 0; dock < grid.docks; ++dock)
        for (int slot = 0; slot < grid.slots; ++slot)
            if (grid.at(dock, slot) >= 0) ++wagons[grid.at(dock, slot)];
    return wagons;
}

// Docks, slots, colours: {11, 4, 7} is eleven docks of four slots. Nine of them are filled, so
// some of its seven colours take more than one dock.
const LevelShape Shapes[] = {{7, 4, 6}, {9, 4, 8}, {11, 4, 7}, {8, 5, 5}, {12, 5, 10}};

TEST(LevelDesigner, BackwardDealsKeepTheWagonsAndCanBeSorted) {
    for (const LevelShape& shape : Shapes) {
        DesignRandom random(shape.docks * 31 + shape.colours);
        const Delivery grid = dealBackwards(shape, 30, random);
        EXPECT_EQ(grid.docks, shape.docks);
        EXPECT_EQ(grid.slots, shape.slots);
        EXPECT_EQ(validateRows(grid.rows()), "");
        const auto wagons = wagonsByColour(grid);
        EXPECT_EQ(static_cast<int>(wagons.size()), shape.colours);
        int total = 0;
        for (auto [colour, count] : wagons) {
            // A colour can be sorted into full docks only if its wagons are a multiple of the dock
            // length.
            EXPECT_EQ(count % shape.slots, 0) << colour;
            total += count;
        }
        EXPECT_EQ(total, wagonDocksFor(shape) * shape.slots);
        // The exact search may use up its 300000 positions, and then a beam search has to find
        // some solution. The limit of 30, the number of backward moves asked for, is checked only
        // on an exact result, which is the shortest.
        const SearchOutcome solved = shortestSolution(grid, 300000);
        EXPECT_TRUE(solved.solved || beamSolution(grid, 500).solved);
        if (solved.exact) {
            EXPECT_LE(solved.length, 30);
        }
    }
}

TEST(LevelDesigner, ShuffledDealsKeepTheWagons) {
    for (const LevelShape& shape : Shapes) {
        for (double share : {0.0, 0.5, 1.0}) {
            DesignRandom random(99);
            const Delivery grid = dealShuffled(shape, share, random);
            EXPECT_EQ(validateRows(grid.rows()), "");
            int total = 0;
            for (auto [colour, count] : wagonsByColour(grid)) {
                // Colours are numbered from 0, so the highest allowed is one less than their
                // count.
                EXPECT_LT(colour, shape.colours);
                EXPECT_EQ(count % shape.slots, 0);
                total += count;
            }
            EXPECT_EQ(total, wagonDocksFor(shape) * shape.slots);
        }
    }
}

TEST(LevelDesigner, WagonDocksLeaveOneOrTwoDocksFree) {
    // Two docks stay free unless the colours need one of them: eight colours in ten docks leave
    // two, in nine docks only one.
    const std::pair<LevelShape, int> cases[] = {
        {{4, 4, 3}, 3}, {{9, 4, 8}, 8}, {{10, 4, 8}, 8}, {{11, 4, 7}, 9}, {{12, 5, 8}, 10}, {{8, 5, 5}, 6},
    };
    for (auto [shape, docks] : cases) EXPECT_EQ(wagonDocksFor(shape), docks) << shape.docks << "x" << shape.slots;
}

TEST(LevelDesigner, StartingYardLooks) {
    // The yards that pass have room in two docks and at most one dock wholly empty.
    const std::pair<std::vector<std::vector<int>>, bool> cases[] = {
        {{{0, 1, -1}, {1, 0, -1}, {0, 1, 0}, {1, 0, 1}}, true},
        {{{0, 0, 0}, {1, 1, -1}, {1, -1, -1}}, false},            // a dock already sorted
        {{{0, 1, 0}, {1, 0, 1}, {0, 1, -1}, {-1, -1, -1}}, true},
        {{{0, 1, 0}, {1, 0, 1}, {-1, -1, -1}, {-1, -1, -1}}, false},  // two empty docks
        {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}, {-1, -1, -1}}, false},     // room in one dock only
    };
    for (const auto& [rows, looks] : cases) EXPECT_EQ(looksLikeStartingYard(Delivery::fromRows(rows)), looks);
}

TEST(LevelDesigner, SameSeedSameListsWhateverTheThreads) {
    DesignOptions options;
    options.seed = 5;
    options.dealsPerLevel = 1;
    options.onlyFirstLevels = 3;
    options.measure.exactPositions = 20000;
    options.measure.beamWidth = 50;
    options.threads = 1;
    const DesignedCatalogue once = designCatalogue(options);
    options.threads = 4;
    const DesignedCatalogue again = designCatalogue(options);
    // These are pointers to members, so the same list is taken from both designs.
    for (auto list : {&DesignedCatalogue::world0, &DesignedCatalogue::world1, &DesignedCatalogue::editor})
        EXPECT_EQ(designedListText(once.*list, "t"), designedListText(again.*list, "t"));
    options.seed = 6;
    EXPECT_NE(designedListText(designCatalogue(options).world0, "t"), designedListText(once.world0, "t"));
    // The newline keeps seed 5 from matching a longer number such as 50.
    EXPECT_NE(designedListText(once.world0, "t").find("seed 5\n"), std::string::npos);
}

TEST(LevelDesigner, RandomStreamIsFixed) {
    DesignRandom random(1);
    const uint64_t first = random.next();
    DesignRandom same(1);
    EXPECT_EQ(same.next(), first);
    // The bound itself is excluded, so a bound of 1 can give only 0.
    for (uint32_t bound : {1u, 2u, 7u, 1000u})
        for (int i = 0; i < 100; ++i) EXPECT_LT(random.below(bound), bound);
}

}  // namespace
}  // namespace shunter::design
