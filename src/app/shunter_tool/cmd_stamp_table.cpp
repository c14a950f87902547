// stamp-table: the lines of a world's stamp table, generated from the compiled
// catalogue exactly as data/stamp_tables/ holds them.
#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "solver/stamp_table_generator.h"
#include "tool_command.h"

namespace shunter::tool {

ToolResult runStampTable(const ToolArgs& args) {
    const int world = static_cast<int>(args.number("world", 0, 1));
    if (!builtInCatalogue().error.empty()) throw ToolError(builtInCatalogue().error);
    MemorySettingsStore settings;
    LevelsDB levels(settings);
    levels.load(world);
    const std::vector<Delivery>& grids = world == 0 ? levels.Levels : levels.Levels2;
    const int all = static_cast<int>(grids.size());
    const int count = static_cast<int>(args.number("levels", 0, all, all));
    StampTableGenerator generator([&grids](int, int level) { return grids[level]; });
    return ToolResult(nlohmann::json{{"lines", generator.startGeneratingCash(world, count)}});
}

}  // namespace shunter::tool
