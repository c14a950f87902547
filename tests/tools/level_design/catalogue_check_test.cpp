/*
 * Solves every compiled level from its start, and checks that checkCatalogue names the right fault
 * when a catalogue is broken. Each case loads its own LoadedCatalogue, spoils one thing in its
 * database and looks for a piece of text among the reported faults, so no case sees another's
 * damage. The rank correlation is tested apart on short lists.
 */
#include "tools/level_design/catalogue_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "levels/level_list_text.h"
#include "solver/solution_finder_v2.h"
#include "tools/level_design/loaded_catalogue.h"

namespace shunter::design {
namespace {

using testing::LoadedCatalogue;
using testing::mentions;

// What the game's background check meets first: every level's start, no memo.
TEST(CatalogueCheck, SolutionFinderV2SolvesEveryStartWithAnEmptyMemo) {
    LoadedCatalogue c;
    for (const auto* list : {&c.db.Levels, &c.db.Levels2}) {
        // Levels are numbered from 1, so entry 0 of each list is skipped.
        for (size_t n = 1; n < list->size(); ++n) {
            SolutionFinderV2 finder((*list)[n]);
            EXPECT_TRUE(finder.findSolution()) << (list == &c.db.Levels ? 0 : 1) << ":" << n;
            EXPECT_LE(finder.calculations, SolutionFinderV2::MaxCalculations);
            EXPECT_FALSE(finder.SolutionPath.empty());
        }
    }
}

TEST(CatalogueCheck, FindsBrokenLevels) {
    struct Case {
        const char* what;
        std::function<void(LevelsDB&)> breakIt;
        const char* fault;
    };
    // The recolouring writes 2 over a 1 and 1 over anything else, so the cell does change. The
    // swap in level 64 keeps every wagon count, which leaves the comparison with the given grid to
    // notice it.
    const Case cases[] = {
        {"a wagon recoloured", [](LevelsDB& db) { db.Levels[20].at(0, 0) = db.Levels[20].at(0, 0) == 1 ? 2 : 1; },
         "world 0 level 20: colour"},
        {"a gap", [](LevelsDB& db) { db.Levels2[30].at(0, 0) = -1; }, "world 1 level 30: dock 0 has a gap"},
        {"a given grid changed",
         [](LevelsDB& db) { std::swap(db.Levels2[64].at(0, 0), db.Levels2[64].at(0, 1)); },
         "world 1 level 64: differs from the given grid"},
        {"another shape", [](LevelsDB& db) { db.Levels[50] = db.Levels[30]; }, "world 0 level 50: shape 11x4"},
        {"a level twice", [](LevelsDB& db) { db.Levels[31] = db.Levels[30]; },
         "world 0 level 31: the same level as level 30"},
        {"a limit changed", [](LevelsDB& db) { db.Moves2[7] = 51; }, "world 1 level 7: limits"},
        {"a level missing", [](LevelsDB& db) { db.Levels2.pop_back(); }, "world 1 has 90 levels"},
        {"a template changed", [](LevelsDB& db) { db.LevelsEdit[7].at(7, 0) = -1; },
         "editor template 7 is not the planned layout"},
        {"a sorted dock", [](LevelsDB& db) {
             // Eight colours fill one dock each, so the counts are right and there are no gaps,
             // but the yard starts out sorted.
             Delivery& grid = db.Levels[9];
             grid = Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4},
                                        {5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}, {-1, -1, -1, -1},
                                        {-1, -1, -1, -1}});
         },
         "world 0 level 9: does not look like a starting yard"},
    };
    for (const Case& k : cases) {
        LoadedCatalogue c;
        k.breakIt(c.db);
        CheckOptions options;
        // All these faults must be found without searching for solutions.
        options.searches = false;
        const CatalogueReport report = checkCatalogue(c.db, options);
        EXPECT_FALSE(report.passed()) << k.what;
        // One break can cause several faults, so the expected text may be in any of them.
        EXPECT_TRUE(mentions(report, k.fault)) << k.what << ": " << (report.faults.empty() ? "" : report.faults[0]);
    }
}

TEST(CatalogueCheck, RankCorrelation) {
    const std::pair<std::vector<int>, double> cases[] = {
        {{1, 2, 3, 4}, 1.0}, {{4, 3, 2, 1}, -1.0}, {{5, 5, 5}, 0.0}, {{1}, 1.0}, {{1, 3, 2, 4}, 0.8},
    };
    // For {1, 3, 2, 4} the squared rank differences add up to 2, and 1 - 6 * 2 / (4 * 15) = 0.8.
    // Equal values give 0 and a single value gives 1.
    for (const auto& [values, expected] : cases) EXPECT_NEAR(rankCorrelation(values), expected, 1e-9);
}

}  // namespace
}  // namespace shunter::design
