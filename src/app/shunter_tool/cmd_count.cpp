#include "solver/level_gen_solution_finder.h"
#include "tool_command.h"
#include "tool_grid.h"

namespace shunter::tool {

// Counts every position reachable from the grid, as the level generator grades
// a candidate. Without --max-positions the walk is exhaustive however long it takes.
ToolResult runCount(const ToolArgs& args) {
    Delivery start = parseGridOption("grid", args.text("grid"), false);
    LevelGenCountLimits limits;
    limits.maxPositions = args.number("max-positions", 1, 1'000'000'000'000LL, 0);

    LevelGenSolutionFinder finder(limits);
    finder.delivery = start;
    finder.resetFinder();
    finder.findSolution();
    if (!finder.error().empty()) throw ToolError("--grid: " + finder.error());

    nlohmann::json meter = nlohmann::json::array();
    for (const branchMeter& record : finder.GetBranchMeterList())
        meter.push_back({record.branchNo, record.TotalPossibleMoves});
    return ToolResult({{"solutions", finder.Solutions},
                       {"branches", finder.branchesTotal},
                       {"totalMoves", finder.GetTotalPossibleMovesLeadToSuccess()},
                       {"meter", std::move(meter)},
                       {"complete", finder.complete()}});
}

}  // namespace shunter::tool
