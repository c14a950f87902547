// daily: the daily puzzle of a date, so that a designer can look ahead.
#include "levels/daily_progress.h"
#include "tool_command.h"
#include "tool_grid.h"
#include "tools/daily/daily_puzzle.h"

namespace shunter::tool {

// A puzzle that misses its rules is still printed whole, with meetsRules false and status 1, so a
// script can tell it from a refused date, which gives status 2 and no document.
ToolResult runDaily(const ToolArgs& args) {
    const std::string text = args.text("date");
    const std::optional<DailyDate> date = DailyDate::parse(text);
    if (!date) throw ToolError("--date: not a date YYYY-MM-DD: " + text);
    const DailyPuzzle puzzle = makeDailyPuzzle(*date);
    nlohmann::json line = nlohmann::json::array();
    // line is already an array, so the two numbers are added as one nested pair: a move from 2 to
    // 5 is printed as [2,5].
    for (const design::Move& move : puzzle.line) line.push_back({move.from, move.to});
    // Indexed straight by weekday(), so the numbering there must run from 0 for Monday to 6 for
    // Sunday, in step with this order.
    static constexpr const char* Weekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
    return ToolResult({{"date", puzzle.date.text()},
                       {"weekday", Weekdays[puzzle.date.weekday()]},
                       {"key", dailySolvedKey(puzzle.date)},
                       {"shape", std::to_string(puzzle.shape.docks()) + "x" + std::to_string(puzzle.shape.slots)},
                       {"colours", puzzle.shape.colours},
                       {"attempt", puzzle.attempt},
                       {"seed", puzzle.seed},
                       {"meetsRules", puzzle.meetsRules},
                       {"grid", gridToJson(puzzle.grid)},
                       {"shortest", puzzle.shortest},
                       {"line", line},
                       {"trapDensity", puzzle.traps.density()},
                       {"trapMoves", puzzle.traps.traps},
                       {"movesLookedAt", puzzle.traps.moves},
                       {"positionsLookedAt", puzzle.traps.positions}},
                      puzzle.meetsRules ? 0 : 1);
}

}  // namespace shunter::tool
