/*
 * Ties each command name to its usage text, its switches and the function that runs it, for main
 * to search and print.
 */
#include "tool_command.h"

namespace shunter::tool {

const std::vector<ToolCommandInfo>& toolCommands() {
    // A switch must be in both the usage text, which makes its name known, and the flags; in the
    // usage alone, ToolArgs would ask for a value after it.
    static const std::vector<ToolCommandInfo> commands = {
        {"hash", "hash --text TEXT", {}, runHash},
        {"stamp", "stamp --grid GRID", {}, runStamp},
        {"solve", "solve --grid GRID [--finder v2|dfs] [--table WORLD:LEVEL]", {}, runSolve},
        {"count", "count --grid GRID [--max-positions N]", {}, runCount},
        {"level", "level --world W --level L [--edit]", {"edit"}, runLevel},
        {"stamp-table", "stamp-table --world W [--levels N]", {}, runStampTable},
        {"generate", "generate --colors C --free F [--five] [--no-reshuffle] --count N [--seed S] [--out FILE] [--max-positions N]",
         {"five", "no-reshuffle"}, runGenerate},
        {"catalogue", "catalogue --check [--threads N]", {"check"}, runCatalogue},
        {"design-levels", "design-levels [--seed S] [--out DIR] [--threads N] [--deals N] [--first-levels N]", {}, runDesignLevels},
        {"daily", "daily --date YYYY-MM-DD", {}, runDaily},
    };
    return commands;
}

}  // namespace shunter::tool
