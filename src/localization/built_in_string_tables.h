// The string tables compiled into the game from data/strings: one table for
// each of the six languages, and the default table made from the English one
// (its texts plus the empty text of NONE). Each is read once, on first use, and lives to the end of the run.
// Pure; any thread (the first reading is guarded by the language's static
// initialisation).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localization/string_table.h"

namespace shunter::localization {

// The table a key falls back to when the current language has no text for it:
// the English texts and NONE = "", without English's sizes (it has none).
const StringTable& defaultStringTable();

// The table of one of LanguageCodes, or nullptr for any other code.
const StringTable* builtInStringTable(std::string_view languageCode);

// What went wrong reading the built-in data, one "file:line: ..." message per
// table that failed; empty when all read cleanly. A table that failed is empty,
// so its look-ups fall back to the default table (or to the empty text).
const std::vector<std::string>& builtInStringTableErrors();

}  // namespace shunter::localization
