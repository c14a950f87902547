#include "tool_command.h"

namespace shunter::tool {

ToolResult runLevel(const ToolArgs&) { throw ToolError("not available yet"); }

}  // namespace shunter::tool
