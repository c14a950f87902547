// stamp: the plain and normalised stamps of a grid and their stamp hashes.
#include "core/stamp.h"
#include "tool_command.h"
#include "tool_grid.h"

namespace shunter::tool {

ToolResult runStamp(const ToolArgs& args) {
    // A grid with no docks has the empty stamp, the one level 0 is known by.
    const Delivery grid = parseGridOption("grid", args.text("grid"), true);
    return ToolResult({{"plain", getDeliveryStamp(grid)},
                       {"normalised", getDeliveryStampNEW(grid)},
                       {"plainHash", plainStampHash(grid)},
                       {"normalisedHash", normalisedStampHash(grid)}});
}

}  // namespace shunter::tool
