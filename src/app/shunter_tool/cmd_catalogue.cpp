// catalogue --check: every rule of the compiled catalogue, and the per-level table.
#include <thread>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "tool_command.h"
#include "tools/level_design/catalogue_check.h"

namespace shunter::tool {

// Loads both worlds, hands them to one check and turns its report into JSON. A report that does
// not pass is still printed in full, with status 1, which keeps it apart from the status 2 of a
// ToolError.
ToolResult runCatalogue(const ToolArgs& args) {
    if (!args.flag("check")) throw ToolError("say --check");
    // Tested ahead of the loads, so a catalogue with an error is refused with its own message and
    // no report is printed.
    if (!builtInCatalogue().error.empty()) throw ToolError(builtInCatalogue().error);
    MemorySettingsStore settings;
    LevelsDB db(settings);
    db.load(0);
    db.load(1);
    design::CheckOptions options;
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the
    // fallback a usable thread count.
    const long long hardware = std::max(1u, std::thread::hardware_concurrency());
    options.threads = static_cast<int>(args.number("threads", 1, 256, hardware));
    const design::CatalogueReport report = design::checkCatalogue(db, options);

    // Created as an array so that a report with no levels prints [] and not null.
    nlohmann::json levels = nlohmann::json::array();
    for (const design::CheckedLevel& level : report.levels) {
        const design::LevelMeasure& m = level.measure;
        // The library reads a braced list whose items are all pairs starting with a string as an
        // object, so each level becomes one object with named fields; a shape of 7 docks by 4
        // slots reads "7x4".
        levels.push_back({{"world", level.world},
                          {"level", level.number},
                          {"shape", std::to_string(level.docks) + "x" + std::to_string(level.slots)},
                          {"colours", level.colours},
                          {"free", level.freeSlots},
                          {"boss", level.boss},
                          {"time", level.timeLimit},
                          {"moves", level.moveLimit},
                          {"longestAllowed", level.longestAllowed},
                          {"solvable", m.finderSolved},
                          {"calculations", m.finderSteps},
                          {"best", m.best},
                          {"bestIsShortest", m.exact},
                          {"lowerBound", m.lowerBound},
                          {"difficulty", m.difficulty},
                          {"trapDensity", level.traps.density()},
                          {"difficultyWithTraps", level.difficultyWithTraps},
                          {"trapMoves", level.traps.traps},
                          {"movesLookedAt", level.traps.moves},
                          {"positionsLookedAt", level.traps.positions},
                          {"trapsExact", level.traps.exact()},
                          {"faults", level.faults}});
    }
    nlohmann::json trends = nlohmann::json::array();
    for (const design::PlayOrderTrend& trend : report.trends)
        trends.push_back({{"list", trend.name},
                          {"rankCorrelation", trend.rankCorrelation},
                          {"rankCorrelationWithoutTraps", trend.rankCorrelationWithoutTraps}});
    return ToolResult({{"passed", report.passed()}, {"faults", report.faults}, {"trends", trends}, {"levels", levels}},
                      report.passed() ? 0 : 1);
}

}  // namespace shunter::tool
