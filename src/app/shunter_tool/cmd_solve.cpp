// solve: runs one of the play finders on a grid and prints its answer, its
// count, its line (last move first) and, for the memoising finder, the memo
// after the search in insertion order.
#include <charconv>

#include "solver/delivery_stamp_cache.h"
#include "solver/solution_finder.h"
#include "solver/solution_finder_v2.h"
#include "tool_command.h"
#include "tool_grid.h"

namespace shunter::tool {

namespace {

nlohmann::json lineToJson(const std::vector<SolutionMove>& line) {
    nlohmann::json moves = nlohmann::json::array();
    for (const auto& move : line) moves.push_back({move[0], move[1]});
    return moves;
}

// The stamp table named by "WORLD:LEVEL".
std::span<const int32_t> tableOption(const std::string& text) {
    const size_t colon = text.find(':');
    int world = -1, level = -1;
    // Accepts a part only when the number takes up all of it: 12 passes, while 12x and an empty
    // part fail. A minus sign does parse, so the range tests below are still needed.
    auto whole = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size();
    };
    // The missing colon is tested first, so substr never gets a position built from npos. In 0:1:2
    // the second part is 1:2, which fails.
    if (colon == std::string::npos || !whole(std::string_view(text).substr(0, colon), world) ||
        !whole(std::string_view(text).substr(colon + 1), level))
        throw ToolError("--table: expected WORLD:LEVEL, e.g. 0:12, not '" + text + "'");
    if (world != 0 && world != 1) throw ToolError("--table: world " + std::to_string(world) + " does not exist (0 or 1)");
    const StampTable& table = builtInStampTable(world);
    if (!table.error.empty()) throw ToolError(table.error);
    // The negative test comes first, since the cast would turn -1 into a huge index. With 41
    // levels the message names 0 to 40.
    if (level < 0 || static_cast<size_t>(level) >= table.levels.size())
        throw ToolError("--table: world " + std::to_string(world) + " has tables for levels 0 to " +
                        std::to_string(static_cast<int>(table.levels.size()) - 1) + ", not " + std::to_string(level));
    return table.levels[level];
}

}  // namespace

ToolResult runSolve(const ToolArgs& args) {
    const Delivery grid = parseGridOption("grid", args.text("grid"), false);
    const std::string finderName = args.text("finder", "v2");
    if (finderName == "dfs") {
        if (args.has("table")) throw ToolError("--table preloads the memo, which only the v2 finder has");
        solutionFinder finder(grid);
        finder.resetFinder();
        const bool solvable = finder.findSolution();
        // Has the same four fields as the v2 answer, with an empty memo, so a reader needs no
        // special case for dfs.
        return ToolResult({{"solvable", solvable},
                           {"calculations", finder.calculations},
                           {"path", lineToJson(finder.SolutionPath)},
                           {"memo", nlohmann::json::array()}});
    }
    if (finderName != "v2") throw ToolError("--finder must be v2 or dfs, not '" + finderName + "'");
    // Declared before the finder that is given its address, so it is destroyed after it.
    DeliveryStampMemo memo;
    if (args.has("table")) memo.insertAll(tableOption(args.text("table")));
    SolutionFinderV2 finder(grid, &memo);
    const bool solvable = finder.findSolution();
    // The additions are merged only after the search, so the printed memo has the table's stamps
    // first and the new ones after them.
    memo.insertAll(finder.memoAdditions());
    return ToolResult({{"solvable", solvable},
                       {"calculations", finder.calculations},
                       {"path", lineToJson(finder.SolutionPath)},
                       {"memo", memo.keys()}});
}

}  // namespace shunter::tool
