/*
 * Provides the steps that turn a sorted yard into a level: trimming, shuffling, transposing,
 * adding empty docks and moving single wagons. A matrix has one row per dock, and -1 marks an
 * empty slot. Chance comes only from the LevelGenRandom passed in, so changing the number or order
 * of its draws changes the level a seed gives.
 */
#include "tools/generator/level_gen_matrix.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace shunter {

namespace {

// Colours are the dock numbers 0 to 11, so a sorted source can be trimmed to twelve colours at
// most.
constexpr int SourceDocks = 12;

LevelGenMatrix sortedSource(int slots) {
    LevelGenMatrix matrix(SourceDocks, LevelGenLine(slots));
    for (int dock = 0; dock < SourceDocks; ++dock)
        for (int& cell : matrix[dock]) cell = dock;
    return matrix;
}

void say(const LevelGenLog& log, const std::string& line) {
    if (log) log(line);
}

}  // namespace

LevelGenMatrix initialDelivery() { return sortedSource(4); }
LevelGenMatrix initialDelivery5() { return sortedSource(5); }

LevelGenMatrix copyMatrix(const LevelGenMatrix& matrix) { return matrix; }

std::optional<LevelGenMatrix> trimArray(const LevelGenMatrix& matrix, int colors, const LevelGenLog& log) {
    if (colors < 0 || static_cast<size_t>(colors) > matrix.size()) {
        say(log, "Invalid Color numbers, impossible to trim");
        return std::nullopt;
    }
    return LevelGenMatrix(matrix.begin(), matrix.begin() + colors);
}

// Shuffles inside each row only. On a matrix turned by pivotMatrix the rows are slot layers, so
// the same call mixes wagons across docks.
LevelGenMatrix& reshuffleMatrix(LevelGenMatrix& matrix, LevelGenRandom& rnd) {
    for (auto& row : matrix) reshuffleLine(row, rnd);
    return matrix;
}

// Transposes, so nine docks of four slots become four layers of nine. The width is read from the
// first row; the other rows must be as long.
LevelGenMatrix pivotMatrix(const LevelGenMatrix& matrix) {
    if (matrix.empty()) return {};
    LevelGenMatrix pivoted(matrix[0].size(), LevelGenLine(matrix.size()));
    for (size_t row = 0; row < matrix.size(); ++row)
        for (size_t column = 0; column < matrix[0].size(); ++column) pivoted[column][row] = matrix[row][column];
    return pivoted;
}

// Here slots is the number of docks added, each as wide as the first row and filled with -1.
LevelGenMatrix addEmptySlots(const LevelGenMatrix& matrix, int slots) {
    LevelGenMatrix widened = matrix;
    size_t width = matrix.empty() ? 0 : matrix[0].size();
    for (int i = 0; i < slots; ++i) widened.emplace_back(width, -1);
    return widened;
}

LevelGenMatrix& reArrangeMatrix(LevelGenMatrix& matrix, LevelGenRandom& rnd, const LevelGenLog& log) {
    // The loop ends at the first bound drawn that is not above i. With 8 docks a first draw of 0
    // means no move, and as draws stay below 8 there are at most 7.
    const int docks = static_cast<int>(matrix.size());
    // A fresh bound is drawn on every pass, so the number of moves is itself random.
    for (int i = 0; i < rnd.Next(0, docks); ++i) {
        LevelGenLine wagons = calcMatrixSummary(matrix);
        int from = findNextNoneEmpty(wagons, rnd.Next(0, docks), log);
        LevelGenLine room = calcMatrixEmptySlots(matrix);
        int to = findNextNoneEmpty(room, rnd.Next(0, docks), log);
        moveElement(matrix, from, to);
    }
    return matrix;
}

// Takes the wagon at the highest filled index of From and puts it into the lowest empty slot of
// To: {3,5,-1,-1} and {2,-1,-1,-1} become {3,-1,-1,-1} and {2,5,-1,-1}. A bad index or an empty
// source changes nothing.
LevelGenMatrix& moveElement(LevelGenMatrix& matrix, int From, int To) {
    const int docks = static_cast<int>(matrix.size());
    if (From < 0 || From >= docks || To < 0 || To >= docks) return matrix;
    LevelGenLine& source = matrix[From];
    int taken = static_cast<int>(source.size()) - 1;
    while (taken >= 0 && source[taken] == -1) --taken;
    if (taken < 0) return matrix;
    int wagon = source[taken];
    source[taken] = -1;
    for (int& cell : matrix[To]) {
        if (cell == -1) {
            cell = wagon;
            return matrix;
        }
    }
    // The target is full, so the wagon goes back; without this it would vanish from the yard.
    source[taken] = wagon;
    return matrix;
}

// Each position swaps with one drawn from itself to the end, so settled positions are not touched
// again. The draw is used as an index, so Next must exclude its upper bound.
void reshuffleLine(LevelGenLine& Elements, LevelGenRandom& rnd) {
    const int length = static_cast<int>(Elements.size());
    for (int i = 0; i < length; ++i) std::swap(Elements[i], Elements[rnd.Next(i, length)]);
}

LevelGenLine calcMatrixSummary(const LevelGenMatrix& matrix) {
    LevelGenLine wagons;
    for (const auto& dock : matrix) wagons.push_back(countPositiveElements(dock));
    return wagons;
}

LevelGenLine calcMatrixEmptySlots(const LevelGenMatrix& matrix) {
    LevelGenLine room;
    for (const auto& dock : matrix) {
        int empty = 0;
        for (int cell : dock) empty += cell == -1 ? 1 : 0;
        room.push_back(empty);
    }
    return room;
}

// Searches from current to the end, then wraps to the start: in {0,2,0,0} a start of 2 finds index
// 1.
int findNextNoneEmpty(const LevelGenLine& Line, int current, const LevelGenLog& log) {
    const int length = static_cast<int>(Line.size());
    for (int i = std::max(current, 0); i < length; ++i)
        if (Line[i] > 0) return i;
    for (int i = 0; i < std::min(current, length); ++i)
        if (Line[i] > 0) return i;
    // Index 0 is a stand-by answer that reArrangeMatrix can pass on: moveElement then finds no
    // wagon to take or no slot to fill and leaves the yard unchanged.
    say(log, "findNextNoneEmpty CRITICAL!!! ERROR");
    return 0;
}

// Zero counts too, because colour 0 is a wagon.
int countPositiveElements(const LevelGenLine& Arr) {
    int count = 0;
    for (int cell : Arr) count += cell >= 0 ? 1 : 0;
    return count;
}

// True means the level passes. One dock whose joined numbers equal a sorted dock or contain a
// listed run is enough for false, as {5,2,2,2} is by "222".
bool scanforStupidLevels(const LevelGenMatrix& matrix) {
    static constexpr std::array<std::string_view, 26> SortedDocks = {
        "0000",   "1111",   "2222",   "3333",   "4444",   "5555",       "6666",       "7777",      "8888",
        "9999",   "10101010", "11111111", "12121212", "00000", "11111", "22222",   "33333",     "44444",
        "55555",  "66666",  "77777",  "88888",  "99999",  "1010101010", "1111111111", "1212121212",
    };
    static constexpr std::array<std::string_view, 13> Runs = {
        "000", "111", "222", "333", "444", "555", "666", "777", "888", "999", "101010", "111111", "121212",
    };
    for (const auto& dock : matrix) {
        std::string text;
        for (int cell : dock) text += std::to_string(cell);
        for (std::string_view sorted : SortedDocks)
            if (text == sorted) return false;
        for (std::string_view run : Runs)
            if (text.find(run) != std::string::npos) return false;
    }
    return true;
}

// Docks are joined by commas with no outer braces, as in {0,1},{2,-1}; an empty matrix gives an
// empty text.
std::string printMatrix(const LevelGenMatrix& matrix) {
    std::string text;
    for (size_t dock = 0; dock < matrix.size(); ++dock) {
        if (dock > 0) text += ',';
        text += '{';
        for (size_t slot = 0; slot < matrix[dock].size(); ++slot) {
            if (slot > 0) text += ',';
            text += std::to_string(matrix[dock][slot]);
        }
        text += '}';
    }
    return text;
}

}  // namespace shunter
