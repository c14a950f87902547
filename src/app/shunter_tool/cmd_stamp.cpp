#include "tool_command.h"

namespace shunter::tool {

ToolResult runStamp(const ToolArgs&) { throw ToolError("not available yet"); }

}  // namespace shunter::tool
