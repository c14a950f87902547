// level: one grid of the compiled catalogue with its limits.
#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "tool_command.h"
#include "tool_grid.h"

namespace shunter::tool {

ToolResult runLevel(const ToolArgs& args) {
    const bool edit = args.flag("edit");
    const int world = static_cast<int>(args.number("world", 0, 1, 0));
    if (!builtInCatalogue().error.empty()) throw ToolError(builtInCatalogue().error);
    MemorySettingsStore settings;
    // Written before the LevelsDB is built on this store, so edit mode is in place before load
    // runs.
    if (edit) keys::write(settings, keys::Edit, 1);
    LevelsDB levels(settings);
    levels.load(world);
    // Index 0 is left out of the choice: 41 grids allow --level 1 to 40. The edit list wins over
    // --world.
    const int count = static_cast<int>(edit ? levels.LevelsEdit.size() : world ? levels.Levels2.size() : levels.Levels.size()) - 1;
    const int level = static_cast<int>(args.number("level", 1, count));
    // In edit mode the limits are asked for as world 0 whatever --world says, and boss is false.
    return ToolResult({{"grid", gridToJson(levels.getLevel(world, level))},
                       {"time", levels.getTimes(edit ? 0 : world, level)},
                       {"moves", levels.getMoves(edit ? 0 : world, level)},
                       {"boss", !edit && world == 1 && isBossLevel(level)}});
}

}  // namespace shunter::tool
