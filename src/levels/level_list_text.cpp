/*
 * Turns level list text into grids and back. The reader goes line by line and has two states:
 * while rowsWanted_ is above 0 a non-blank line is a dock of the last level, otherwise it must
 * open with 'level' or 'seed'. The first fault is kept in error_, ends the loop and drops the
 * levels read so far. The writer puts out the same form and leaves out limits of 0.
 */
#include "levels/level_list_text.h"

#include <charconv>

namespace shunter {
namespace {

// The words are views into the line, so its text must outlive them. '\r' counts as a blank, so
// files with Windows line ends read the same.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <typename Number>
bool readNumber(std::string_view word, Number& value) {
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "90s" is refused, and so is a number too large for the type.
    auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    return fault == std::errc() && end == word.data() + word.size();
}

bool readShape(std::string_view word, int& docks, int& slots) {
    size_t x = word.find('x');
    if (x == std::string_view::npos) return false;
    // "7x4" gives 7 and 4; in "7x4x2" the second part is "4x2", which readNumber refuses.
    return readNumber(word.substr(0, x), docks) && readNumber(word.substr(x + 1), slots);
}

class ListReader {
public:
    explicit ListReader(std::string_view fileName) : fileName_(fileName) {}

    LevelListParse read(std::string_view text) {
        size_t pos = 0;
        // On the last line end is text.size(), so pos passes the size and the loop ends. A text
        // that closes with a newline gives one more, empty line, which readLine skips.
        while (pos <= text.size() && error_.empty()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            ++lineNo_;
            readLine(text.substr(pos, end - pos));
            pos = end + 1;
        }
        // The text ended inside a level. The error names the line where that level began, as the
        // missing rows have no line of their own.
        if (error_.empty() && rowsWanted_ > 0)
            fail(levelLine_, "level " + std::to_string(list_.levels.back().number) + " ends after " +
                              std::to_string(rows_.size()) + " of its " + std::to_string(rowsWanted_) + " docks");
        LevelListParse result;
        if (error_.empty())
            result.list = std::move(list_);
        else
            result.error = error_;
        return result;
    }

private:
    void fail(int line, const std::string& message) {
        if (error_.empty()) error_ = std::string(fileName_) + ":" + std::to_string(line) + ": " + message;
    }

    void readLine(std::string_view line) {
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = wordsOf(line);
        if (words.empty()) return;
        // Rows are tested first: a 'level' line that comes too early is read as a dock and refused
        // there, since 'level' is no cell.
        if (rowsWanted_ > 0) {
            readRow(words);
        } else if (words[0] == "level") {
            readLevelLine(words);
        } else if (words[0] == "seed") {
            uint64_t seed = 0;
            if (words.size() != 2 || !readNumber(words[1], seed)) return fail(lineNo_, "expected 'seed N'");
            if (list_.seed) return fail(lineNo_, "a second seed line");
            list_.seed = seed;
        } else {
            fail(lineNo_, "expected 'level' or 'seed', found '" + std::string(words[0]) + "'");
        }
    }

    void readLevelLine(const std::vector<std::string_view>& words) {
        LevelEntry entry;
        int docks = 0, slots = 0;
        if (words.size() < 3 || !readNumber(words[1], entry.number) || !readShape(words[2], docks, slots))
            return fail(lineNo_, "expected 'level N DOCKSxSLOTS [time S] [moves M]'");
        const int expected = static_cast<int>(list_.levels.size()) + 1;
        if (entry.number != expected)
            return fail(lineNo_, "level " + std::to_string(entry.number) + " where level " +
                                     std::to_string(expected) + " comes next");
        if (docks < 1 || docks > Delivery::MaxDocks || slots < 1 || slots > Delivery::MaxSlots)
            return fail(lineNo_, "shape " + std::string(words[2]) + " outside 1x1.." +
                                     std::to_string(Delivery::MaxDocks) + "x" + std::to_string(Delivery::MaxSlots));
        // Limits come as pairs of a word and a number, in either order; a word given twice keeps
        // its last number.
        for (size_t i = 3; i < words.size(); i += 2) {
            int* limit = words[i] == "time" ? &entry.timeLimit : words[i] == "moves" ? &entry.moveLimit : nullptr;
            if (limit == nullptr) return fail(lineNo_, "unknown word '" + std::string(words[i]) + "'");
            if (i + 1 >= words.size() || !readNumber(words[i + 1], *limit) || *limit < 0)
                return fail(lineNo_, "'" + std::string(words[i]) + "' needs a number of 0 or more");
        }
        entry.grid = Delivery(docks, slots);
        // The entry goes in with its docks still to be read. readRow writes them into
        // levels.back(), so rowsWanted_ has to be set together with this.
        list_.levels.push_back(entry);
        rowsWanted_ = docks;
        levelLine_ = lineNo_;
        rows_.clear();
    }

    void readRow(const std::vector<std::string_view>& words) {
        LevelEntry& entry = list_.levels.back();
        const int slots = entry.grid.slots;
        if (static_cast<int>(words.size()) != slots)
            return fail(lineNo_, "dock " + std::to_string(rows_.size()) + " of level " +
                                     std::to_string(entry.number) + " has " + std::to_string(words.size()) +
                                     " cells, the level has " + std::to_string(slots) + " slots");
        std::vector<int> row;
        for (std::string_view word : words) {
            int cell = -1;
            if (word != "." && (!readNumber(word, cell) || cell < 0 || cell > 9))
                return fail(lineNo_, "cell '" + std::string(word) + "' is neither a colour 0-9 nor '.'");
            // Slots fill from slot 0 up without gaps: "0 5 ." passes, while "0 . 5" fails at the
            // 5.
            if (cell >= 0 && !row.empty() && row.back() < 0)
                return fail(lineNo_, "a wagon above an empty slot");
            row.push_back(cell);
        }
        const int dock = static_cast<int>(rows_.size());
        // The grid is written after the whole row has passed the checks; the values run from -1 to
        // 9 and so fit int8_t.
        for (int slot = 0; slot < slots; ++slot) entry.grid.at(dock, slot) = static_cast<int8_t>(row[slot]);
        rows_.push_back(std::move(row));
        // With the last dock in, the next line must open with 'level' or 'seed' again.
        if (static_cast<int>(rows_.size()) == rowsWanted_) rowsWanted_ = 0;
    }

    std::string_view fileName_;
    LevelList list_;
    std::vector<std::vector<int>> rows_;
    int rowsWanted_ = 0;
    int lineNo_ = 0;
    int levelLine_ = 0;  // where the level being read began
    std::string error_;
};

}  // namespace

LevelListParse parseLevelList(std::string_view text, std::string_view fileName) {
    return ListReader(fileName).read(text);
}

std::string writeLevelList(const LevelList& list, const std::vector<std::string>& headerComment) {
    std::string text;
    for (const std::string& line : headerComment) text += line.empty() ? "#\n" : "# " + line + "\n";
    if (list.seed) text += "seed " + std::to_string(*list.seed) + "\n";
    for (const LevelEntry& entry : list.levels) {
        text += "\nlevel " + std::to_string(entry.number) + " " + std::to_string(entry.grid.docks) + "x" +
                std::to_string(entry.grid.slots);
        if (entry.timeLimit > 0) text += " time " + std::to_string(entry.timeLimit);
        if (entry.moveLimit > 0) text += " moves " + std::to_string(entry.moveLimit);
        // The reader cuts a line at '#', so the note is not taken for a limit.
        if (!entry.note.empty()) text += "  # " + entry.note;
        text += "\n";
        for (int dock = 0; dock < entry.grid.docks; ++dock) {
            for (int slot = 0; slot < entry.grid.slots; ++slot) {
                int cell = entry.grid.at(dock, slot);
                if (slot > 0) text += ' ';
                text += cell < 0 ? std::string(".") : std::to_string(cell);
            }
            text += "\n";
        }
    }
    return text;
}

}  // namespace shunter
