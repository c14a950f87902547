/*
 * Parses a string table file of [texts] and [sizes] sections into a StringTable, or stops at the
 * first wrong line with a "file:line: reason" message. parseStringTable() cuts the input into
 * lines and checks their encoding, then passes each to one TableReader, which remembers the
 * current section and the keys seen so far. The table is taken from the reader only after the last
 * line, so a failed parse yields no partial entries.
 */
#include "localization/string_table.h"

#include "localization/utf8.h"

#include <charconv>
#include <optional>
#include <vector>

namespace shunter::localization {

namespace {

enum class Section { None, Texts, Sizes };

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// Plain comparisons instead of isalpha keep keys to ASCII whatever the locale, and are well
// defined for negative char values.
bool isKeyStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isKeyChar(char c) { return isKeyStart(c) || (c >= '0' && c <= '9'); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The quoted text at the start of `rest` with its escapes resolved; on success
// `rest` is left after the closing quote.
std::optional<std::string> readQuotedText(std::string_view& rest, std::string& why) {
    if (rest.empty() || rest.front() != '"') {
        why = "the text must stand in double quotes";
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // Drops the opening quote, the body and the closing quote: for "ab" the closing quote
            // is at i = 3, so four bytes go. On failure `rest` is not moved.
            rest.remove_prefix(i + 1);
            return text;
        }
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
        // negative there and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            why = "a control character inside the text; write a line feed as \\n";
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // Steps onto the character after the backslash. A backslash that ends the line has none,
        // and leaving the loop reports the missing closing quote instead of reading past the end.
        if (++i == rest.size()) break;
        switch (rest[i]) {
        case 'n': text += '\n'; break;
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        default:
            why = std::string("unknown escape '\\") + rest[i] + "'; the escapes are \\n, \\\" and \\\\";
            return std::nullopt;
        }
    }
    why = "the text has no closing '\"'";
    return std::nullopt;
}

std::optional<int32_t> readFontSize(std::string_view rest, std::string& why) {
    int32_t size = 0;
    const char* end = rest.data() + rest.size();
    const auto [stop, failure] = std::from_chars(rest.data(), end, size);
    // Each test catches something different: `failure` a non-number or a value beyond 32 bits,
    // `stop != end` a tail as in "12px", and the last one "0" or "-3", which parse without error.
    if (rest.empty() || failure != std::errc() || stop != end || size <= 0) {
        why = "a font size is a whole number from 1 to 2147483647, not \"" + std::string(rest) + "\"";
        return std::nullopt;
    }
    return size;
}

// Reads one line at a time; the section set by a header applies to the entries after it until the
// next header.
class TableReader {
public:
    // False when the line is wrong; `why` then says how.
    bool readLine(std::string_view line, int lineNumber, std::string& why) {
        line = trimmed(line);
        // '#' opens a comment only at the start of a line; after a value it is refused as an
        // unexpected character.
        if (line.empty() || line.front() == '#') return true;
        if (line.front() == '[') return readSectionHeader(line, why);

        std::size_t keyEnd = 0;
        while (keyEnd < line.size() && isKeyChar(line[keyEnd])) ++keyEnd;
        const std::string_view key = line.substr(0, keyEnd);
        // The scan above also accepts a leading digit, so "1A" comes out as a key and is turned
        // down here.
        if (key.empty() || !isKeyStart(key.front())) {
            why = "a line starts with a key of letters, digits and '_', a section header or '#'";
            return false;
        }
        std::string_view rest = trimmed(line.substr(keyEnd));
        if (rest.empty() || rest.front() != '=') {
            why = "expected '=' after the key " + std::string(key);
            return false;
        }
        rest = trimmed(rest.substr(1));

        switch (section_) {
        case Section::None:
            why = "an entry before the first section header; start with [texts] or [sizes]";
            return false;
        case Section::Texts: {
            auto text = readQuotedText(rest, why);
            if (!text) return false;
            // readQuotedText() has moved `rest` past the closing quote, so only blanks may be
            // left.
            if (!trimmed(rest).empty()) {
                why = "unexpected characters after the closing quote";
                return false;
            }
            return remember(textLines_, table_.texts, key, std::move(*text), lineNumber, why);
        }
        case Section::Sizes: {
            auto size = readFontSize(rest, why);
            if (!size) return false;
            return remember(sizeLines_, table_.textSizes, key, *size, lineNumber, why);
        }
        }
        // Every section returns inside the switch; this covers a path the compiler cannot rule
        // out.
        why = "an entry outside any section";
        return false;
    }

    // Moves the table out, so the reader is finished after this call.
    StringTable take() { return std::move(table_); }

private:
    bool readSectionHeader(std::string_view line, std::string& why) {
        if (line == "[texts]") {
            // A section may be opened again later in the file; the first-line maps are kept, so a
            // key repeated there is still caught.
            section_ = Section::Texts;
        } else if (line == "[sizes]") {
            section_ = Section::Sizes;
        } else {
            why = "unknown section " + std::string(line) + "; the sections are [texts] and [sizes]";
            return false;
        }
        return true;
    }

    template <typename Value>
    static bool remember(std::map<std::string, int, std::less<>>& firstLines,
                         std::map<std::string, Value, std::less<>>& entries, std::string_view key,
                         Value value, int lineNumber, std::string& why) {
        // emplace leaves an existing entry alone, so `first` points at the line where the key
        // first stood, which the message quotes. Texts and sizes pass separate maps, so one key
        // may have an entry in both.
        const auto [first, added] = firstLines.emplace(std::string(key), lineNumber);
        if (!added) {
            why = "the key " + std::string(key) + " appears again (first on line " +
                  std::to_string(first->second) + ")";
            return false;
        }
        entries.emplace(std::string(key), std::move(value));
        return true;
    }

    Section section_ = Section::None;
    StringTable table_;
    std::map<std::string, int, std::less<>> textLines_;
    std::map<std::string, int, std::less<>> sizeLines_;
};

}  // namespace

StringTableParse parseStringTable(std::string_view text, std::string_view fileName) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());

    StringTableParse result;
    TableReader reader;
    int lineNumber = 0;
    // The body runs at least once, so an empty input is one empty line and gives an empty table
    // without error. A line feed at the very end does not start a further line.
    do {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Accepts files with CR LF line ends; a CR left on the line would count as a stray
        // character after the value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string why;
        const bool lineIsText = isValidUtf8(line);
        if (!lineIsText) {
            why = "the line is not valid UTF-8 (byte " + std::to_string(firstInvalidUtf8(line) + 1) + ")";
        }
        // An invalid line never reaches the reader, so `why` keeps the encoding message.
        if (!lineIsText || !reader.readLine(line, lineNumber, why)) {
            result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
            return result;
        }
    } while (!text.empty());
    result.table = reader.take();
    return result;
}

}  // namespace shunter::localization
