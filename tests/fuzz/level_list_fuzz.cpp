// libFuzzer target: any bytes as a level list file. A list that is read writes
// back to text that reads as the same list; a refusal names the file and line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/level_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shunter::LevelListParse parsed = shunter::parseLevelList(text, "f.txt");
    if (!parsed.list) {
        if (parsed.error.rfind("f.txt:", 0) != 0) std::abort();
        return 0;
    }
    const shunter::LevelListParse again = shunter::parseLevelList(shunter::writeLevelList(*parsed.list, {}), "g.txt");
    if (!again.list || again.list->seed != parsed.list->seed || again.list->levels.size() != parsed.list->levels.size())
        std::abort();
    for (size_t i = 0; i < parsed.list->levels.size(); ++i) {
        const shunter::LevelEntry &a = parsed.list->levels[i], &b = again.list->levels[i];
        if (!(a.grid == b.grid) || a.number != b.number || a.timeLimit != b.timeLimit || a.moveLimit != b.moveLimit)
            std::abort();
    }
    return 0;
}
