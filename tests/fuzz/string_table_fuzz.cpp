// libFuzzer target: any bytes as a language's string table file. Either the
// whole table or an error naming the file, never half a table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localization/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shunter::localization::StringTableParse parsed = shunter::localization::parseStringTable(text, "s.txt");
    if (!parsed.ok()) {
        if (!(parsed.table == shunter::localization::StringTable{}) || parsed.error.rfind("s.txt:", 0) != 0)
            std::abort();
        return 0;
    }
    for (const auto& [key, points] : parsed.table.textSizes)
        if (points <= 0 || key.empty()) std::abort();
    return 0;
}
