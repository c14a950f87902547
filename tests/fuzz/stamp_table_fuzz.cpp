// libFuzzer target: any bytes as a stamp table's text. A table that is read
// writes back, line by line, to a table that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "solver/stamp_table_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shunter::StampTable table = shunter::parseStampTable(text, "t.txt");
    if (!table.error.empty()) {
        if (!table.levels.empty() || table.error.rfind("t.txt:", 0) != 0) std::abort();
        return 0;
    }
    std::string written;
    for (size_t level = 0; level < table.levels.size(); ++level)
        written += shunter::stampTableLine(int(level), table.levels[level]);
    const shunter::StampTable again = shunter::parseStampTable(written, "u.txt");
    if (!again.error.empty() || again.levels != table.levels) std::abort();
    return 0;
}
