// The whole compiled catalogue measured: every rule, through the library and the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/shunter_tool_run.h"
#include "tools/daily/daily_puzzle.h"
#include "tools/level_design/catalogue_check.h"
#include "tools/level_design/loaded_catalogue.h"

namespace shunter::design {
namespace {

using testing::LoadedCatalogue;
using testing::mentions;

// The compiled catalogue keeps every rule: shapes, colours, free slots, given
// grids and limits, SolutionFinderV2 from every start with an empty memo within
// its limit, solutions within the limits, rising difficulty and boss levels.
const CatalogueReport& compiledCatalogueReport() {
    static const CatalogueReport report = [] {
        LoadedCatalogue c;
        CheckOptions options;
        options.threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
        return checkCatalogue(c.db, options);
    }();
    return report;
}

TEST(CatalogueCheck, CompiledCatalogueKeepsEveryRule) {
    const CatalogueReport& report = compiledCatalogueReport();
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(report.levels.size(), 145u + 91u);
    for (const CheckedLevel& level : report.levels) {
        EXPECT_TRUE(level.measure.finderSolved) << level.world << ":" << level.number;
        EXPECT_LE(level.measure.finderSteps, 4000000);
        EXPECT_TRUE(level.traps.exact()) << level.world << ":" << level.number;
        EXPECT_GT(level.traps.moves, 0) << level.world << ":" << level.number;
        EXPECT_GE(level.difficultyWithTraps, level.measure.difficulty);
    }
    for (const PlayOrderTrend& trend : report.trends) EXPECT_GT(trend.rankCorrelationWithoutTraps, 0) << trend.name;
}

// The daily puzzle's trap densities are the middle half of the catalogue's
// (its levels of ten moves and more): change one, change the other.
TEST(CatalogueCheck, DailyTrapRangeIsTheMiddleOfTheCatalogues) {
    std::vector<double> densities;
    for (const CheckedLevel& level : compiledCatalogueReport().levels)
        if (level.measure.best >= 10) densities.push_back(level.traps.density());
    ASSERT_GT(densities.size(), 200u);
    std::sort(densities.begin(), densities.end());
    const double lowerQuartile = densities[(densities.size() - 1) / 4];
    const double upperQuartile = densities[(densities.size() - 1) * 3 / 4];
    const DailyRules rules;
    EXPECT_NEAR(rules.trapsAtLeast, lowerQuartile, 0.005);
    EXPECT_NEAR(rules.trapsAtMost, upperQuartile, 0.005);
}

TEST(CatalogueCheck, FindsLevelsTooLongForTheirLimits) {
    LoadedCatalogue c;
    // Level 90 (100 s, 83 moves) must be solvable in 50 moves; level 89, of the
    // same shape and limited by its moves alone, needs more.
    c.db.Levels2[90] = c.db.Levels2[89];
    CheckOptions options;
    options.threads = 2;
    const CatalogueReport report = checkCatalogue(c.db, options);
    EXPECT_TRUE(mentions(report, "world 1 level 90: best solution")) << (report.faults.empty() ? "" : report.faults[0]);
}

TEST(CatalogueCheck, ToolPrintsThePassingTable) {
    const shunter::testing::ToolRun run = shunter::testing::runTool("catalogue --check --threads 2");
    ASSERT_EQ(run.status, 0) << run.out.substr(0, 2000);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["passed"], true);
    EXPECT_TRUE(report["faults"].empty());
    ASSERT_EQ(report["levels"].size(), 145u + 91u);
    const nlohmann::json& level64 = report["levels"][145 + 63];
    EXPECT_EQ(level64["world"], 1);
    EXPECT_EQ(level64["level"], 64);
    EXPECT_EQ(level64["shape"], "8x5");
    EXPECT_EQ(level64["best"], 44);
    EXPECT_EQ(level64["bestIsShortest"], true);
    EXPECT_EQ(level64["longestAllowed"], 56);
    EXPECT_EQ(level64["solvable"], true);
    // Its traps, looked for along its shortest line and in random games.
    EXPECT_EQ(level64["trapsExact"], true);
    EXPECT_GT(level64["trapMoves"].get<int>(), 0);
    EXPECT_LT(level64["trapMoves"].get<int>(), level64["movesLookedAt"].get<int>());
    EXPECT_GT(level64["trapDensity"].get<double>(), 0.0);
    EXPECT_GE(level64["difficultyWithTraps"].get<int>(), level64["difficulty"].get<int>());
    EXPECT_TRUE(report["trends"][0].contains("rankCorrelationWithoutTraps"));
}

}  // namespace
}  // namespace shunter::design
