#include "tool_command.h"

namespace shunter::tool {

ToolResult runDesignLevels(const ToolArgs&) { throw ToolError("not available yet"); }

}  // namespace shunter::tool
