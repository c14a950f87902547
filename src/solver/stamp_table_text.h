// The text of a per-level stamp table: one line per level, in level order from
// level 0, each the line the generation routine writes for that level:
//
//   /* 7 */ <tab>case 7: return new int[3]{-1131950593,1460836151,280838544};
//
// The same lines are what `shunter-tool stamp-table` prints, so a regenerated
// table is compared with the compiled one line by line. Pure; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shunter {

// The line of one level, ending in "\n". An empty list gives "{}".
std::string stampTableLine(int level, std::span<const int32_t> hashes);

struct StampTable {
    // Index = level number.
    std::vector<std::vector<int32_t>> levels;
    // "file:line: what is wrong" when the text could not be read; levels is then empty.
    std::string error;
};

// Reads a table's text; fileName only names the text in the error.
StampTable parseStampTable(std::string_view text, std::string_view fileName);

}  // namespace shunter
