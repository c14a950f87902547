/*
 * Writes a level's hashes as one line of source text and reads a whole table of such lines back.
 * The parser expects the writer's own spelling, with the levels in sequence from 0. It stops at
 * the first mismatch and returns an error in place of the levels read so far.
 */
#include "solver/stamp_table_text.h"

#include <charconv>
#include <unordered_set>

namespace shunter {

std::string stampTableLine(int level, std::span<const int32_t> hashes) {
    std::string list = "{";
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (i) list += ",";
        list += std::to_string(hashes[i]);
    }
    list += "}";
    const std::string number = std::to_string(level);
    return "/* " + number + " */ \tcase " + number + ": return new int[" + std::to_string(hashes.size()) + "]" +
           list + ";\n";
}

namespace {

// Reads the line's parts left to right; any mismatch leaves ok false.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    // Consumes text only on a match. substr clamps to what is left, so a line that is too short
    // just fails to match.
    bool literal(std::string_view expected) {
        if (rest_.substr(0, expected.size()) != expected) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    template <typename Number>
    bool number(Number& value) {
        // from_chars skips no blanks and takes no plus sign, and a value beyond the type's range
        // is an error: 2147483648 is refused as an int32_t.
        auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc()) return false;
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return true;
    }
    bool atEnd() const { return rest_.empty(); }
    // The '\0' at the end differs from '}', so on a cut-off line the entry loop goes on into a
    // read that fails instead of ending quietly.
    char peek() const { return rest_.empty() ? '\0' : rest_.front(); }

private:
    std::string_view rest_;
};

}  // namespace

StampTable parseStampTable(std::string_view text, std::string_view fileName) {
    StampTable table;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        table.levels.clear();
        table.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
        return table;
    };
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further line break, end is npos: line holds the rest and text is emptied,
        // which ends the loop. A break at the very end starts no extra line, but a blank line in
        // between fails as a missing level.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // After levels 0 to 6 the next line must say 7 in both places, so a skipped, repeated or
        // reordered level is an error.
        const int expected = static_cast<int>(table.levels.size());
        const std::string number = std::to_string(expected);
        LineReader reader(line);
        if (!reader.literal("/* " + number + " */ \tcase " + number + ": return new int["))
            return fail("expected the line of level " + number + " (\"/* " + number + " */ <tab>case " + number +
                        ": return new int[N]{...};\")");
        size_t count = 0;
        if (!reader.number(count) || !reader.literal("]{")) return fail("expected the entry count and \"]{\"");
        std::vector<int32_t> hashes;
        std::unordered_set<int32_t> seen;
        while (reader.peek() != '}') {
            // The comma is asked for from the second entry on. In "{5,}" it is consumed and the
            // number after it then fails, so a trailing comma is refused.
            if (!hashes.empty() && !reader.literal(",")) return fail("expected \",\" or \"}\" after entry " + std::to_string(hashes.size()));
            int32_t hash = 0;
            if (!reader.number(hash)) return fail("entry " + std::to_string(hashes.size() + 1) + " is not a 32-bit number");
            if (!seen.insert(hash).second) return fail("entry " + std::to_string(hash) + " is listed twice");
            hashes.push_back(hash);
        }
        if (!reader.literal("};") || !reader.atEnd()) return fail("expected \"};\" to end the line");
        if (hashes.size() != count)
            return fail("says " + std::to_string(count) + " entries but lists " + std::to_string(hashes.size()));
        table.levels.push_back(std::move(hashes));
    }
    return table;
}

}  // namespace shunter
