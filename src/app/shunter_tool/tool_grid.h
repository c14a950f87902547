// Grids on the command line: a JSON array of rows, each row from slot 0 up,
// -1 for an empty slot, e.g. [[0,0,0,0],[1,1,1,2],[2,2,2,-1],[1,-1,-1,-1]].
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/delivery.h"

namespace shunter::tool {

// The delivery the text describes; ToolError (naming the option) when the text
// is not JSON, not an array of equal-length integer rows, breaks the delivery
// limits or has a wagon above an empty slot. An empty grid is allowed only when
// allowEmpty is set.
Delivery parseGridOption(const std::string& optionName, const std::string& text, bool allowEmpty);

// The delivery as a JSON array of rows.
nlohmann::json gridToJson(const Delivery& d);

}  // namespace shunter::tool
