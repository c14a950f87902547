#include "tool_command.h"

namespace shunter::tool {

ToolResult runStampTable(const ToolArgs&) { throw ToolError("not available yet"); }

}  // namespace shunter::tool
