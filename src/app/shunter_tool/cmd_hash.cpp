// hash: the stamp hash of a text, taken over its UTF-16 code units as the
// game's stamps are.
#include <string>

#include "core/stamp.h"
#include "tool_command.h"

namespace shunter::tool {

namespace {

// The UTF-16 code units of a UTF-8 text; ToolError naming the byte where the
// text stops being well-formed UTF-8.
std::u16string utf16Of(const std::string& text) {
    std::u16string units;
    size_t i = 0;
    auto fail = [&] { throw ToolError("--text: not valid UTF-8 at byte " + std::to_string(i)); };
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0, least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            fail();
        }
        if (text.size() - i <= static_cast<size_t>(extra)) fail();
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) fail();
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) fail();
        if (code >= 0x10000) {
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return units;
}

}  // namespace

ToolResult runHash(const ToolArgs& args) {
    return ToolResult(nlohmann::json{{"hash", stampHash(utf16Of(args.text("text")))}});
}

}  // namespace shunter::tool
