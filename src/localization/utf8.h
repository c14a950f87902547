// UTF-8 well-formedness, for the texts of the string tables: every text a label
// shows goes to the font renderer as UTF-8, and a broken sequence would show as
// boxes or cut the text short. Pure; any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace shunter::localization {

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// truncated sequences, no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Offset of the first byte that breaks well-formedness; bytes.size() when none does.
std::size_t firstInvalidUtf8(std::string_view bytes);

}  // namespace shunter::localization
