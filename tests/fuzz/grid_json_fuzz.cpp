// libFuzzer target: any bytes as the designers' --grid option. The reader
// either refuses the text with its own error or gives a grid that writes back
// to the same grid; nothing else may escape it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tool_command.h"
#include "tool_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const shunter::Delivery grid = shunter::tool::parseGridOption("grid", text, true);
        const shunter::Delivery again = shunter::tool::parseGridOption("grid", shunter::tool::gridToJson(grid).dump(), true);
        if (!(again == grid)) std::abort();
    } catch (const shunter::tool::ToolError&) {
    }
    return 0;
}
