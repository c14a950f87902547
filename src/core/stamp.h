// Delivery stamps and the stamp hash: the keys by which the finders, the memo of
// solvable positions and the per-level stamp tables know a position.
//
// The plain stamp writes every cell's decimal text row by row ("-1" for an empty
// slot, no separators); the normalised stamp sorts the row texts by the stamp
// order first, so that docks met in another order give the same key. The stamp
// hash folds a string's 16-bit code units into a signed 32-bit number.
//
// The string forms are for tools, tests and the editor's export. The finders call
// plainStampHash / normalisedStampHash, which give the same numbers straight from
// the cells without touching the heap. Everything here is pure; any thread.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/delivery.h"

namespace shunter {

// The stamp hash of a string's UTF-16 code units.
int32_t stampHash(std::u16string_view units);
// The stamp hash of a text whose characters are all below U+0080 (every stamp
// is), each byte taken as one code unit.
int32_t stampHashAscii(std::string_view text);

// The decimal text of one dock, slot 0 first: [2,2,2,-1] gives "222-1".
std::string getRowStamp(const Delivery& d, int dock);
// Plain stamp: the row texts joined in dock order.
std::string getDeliveryStamp(const Delivery& d);
// Normalised stamp: the row texts sorted by the stamp order, then joined.
std::string getDeliveryStampNEW(const Delivery& d);

// The stamp order of two row texts: with every "-" removed, digit strings
// compare digit by digit (a proper prefix first); equal digit strings put the
// text with fewer "-" first.
bool stampOrderLess(std::string_view a, std::string_view b);

// One dock's row text and its place in the stamp order, built on the stack.
// Left uninitialised by default: the finders keep arrays of them.
struct RowStamp {
    // A row's text is at most two characters per slot ("-1", "99").
    static constexpr int MaxText = 2 * Delivery::MaxSlots;

    // The digits left when the "-" are removed, one nibble each holding
    // digit + 1, the first digit in the highest nibble: comparing two keys as
    // numbers compares the digit strings, a proper prefix first. Sixteen digits
    // at most (two per slot) fill the 64 bits exactly.
    uint64_t orderKey;
    uint8_t hyphens;
    uint8_t length;
    // The text; the characters past length are zero. Written and read as two
    // 8-byte words on the finders' path.
    std::array<char, MaxText> text;

    std::string_view view() const { return {text.data(), length}; }
};

// The cells of one dock as a word, slot 0 in the low byte (-1 reads 0xFF, and
// the bytes past the dock's slots are whatever the delivery holds there). The
// finders move wagons and read docks a word at a time: written back as a word,
// a dock is read back without the stall that byte stores read by a wide load cost.
static_assert(Delivery::MaxSlots == 8, "a dock's cells are one 64-bit word");
inline uint64_t dockCells(const Delivery& d, int dock) {
    uint64_t cells;
    std::memcpy(&cells, &d.cells[static_cast<size_t>(dock) * Delivery::MaxSlots], 8);
    if constexpr (std::endian::native == std::endian::big) cells = __builtin_bswap64(cells);
    return cells;
}
inline void setDockCells(Delivery& d, int dock, uint64_t cells) {
    if constexpr (std::endian::native == std::endian::big) cells = __builtin_bswap64(cells);
    std::memcpy(&d.cells[static_cast<size_t>(dock) * Delivery::MaxSlots], &cells, 8);
}

// Builds the row stamp of a dock in place. (Building it where it stays matters
// to the finders: the text is written as two words and read back as two.)
void fillRowStamp(RowStamp& row, const Delivery& d, int dock);
// The same from the dock's cells as dockCells gives them.
void fillRowStamp(RowStamp& row, uint64_t cells, int slots);
inline RowStamp makeRowStamp(const Delivery& d, int dock) {
    RowStamp row;
    fillRowStamp(row, d, dock);
    return row;
}

inline bool operator<(const RowStamp& a, const RowStamp& b) {
    return a.orderKey != b.orderKey ? a.orderKey < b.orderKey : a.hyphens < b.hyphens;
}

// The stamp hash of the row texts joined in the order given.
int32_t hashJoinedRows(const RowStamp* rows, int count);
// The stamp hash of the row texts sorted by the stamp order and joined: the
// normalised stamp's hash. Rows are not reordered; count is at most MaxDocks.
int32_t hashSortedRows(const RowStamp* rows, int count);

// The row stamps of a position the caller keeps changing, held in stamp order,
// so that after a move only the two docks it touched are redone: the finders'
// way to the normalised stamp's hash of every position they enter. Rows that
// sort alike but read differently (wagons above a free slot: "1-11", "-111")
// keep the places their updates slid them to, where normalisedStampHash puts
// them in dock order, so for such grids the two hashes can differ; the
// finders' answers are this order's.
class SortedRowStamps {
public:
    // What a change of two docks needs to be undone.
    struct Saved {
        RowStamp first, second;
        std::array<uint8_t, Delivery::MaxDocks> order, place;
    };

    void reset(const Delivery& d);
    // Redoes dock's row from d and moves it to its place in the stamp order.
    void update(const Delivery& d, int dock) { update(dock, dockCells(d, dock)); }
    // The same from the dock's new cells as dockCells gives them.
    void update(int dock, uint64_t cells);
    Saved save(int firstDock, int secondDock) const;
    void restore(int firstDock, int secondDock, const Saved& saved);
    // normalisedStampHash of the position.
    int32_t hash() const;

private:
    int count_ = 0;
    int slots_ = 0;
    std::array<RowStamp, Delivery::MaxDocks> rows_{};
    std::array<uint8_t, Delivery::MaxDocks> order_{};
    // Where each dock stands in order_: looking it up there would end a loop at
    // a different place after every move, a mispredicted branch each time.
    std::array<uint8_t, Delivery::MaxDocks> place_{};
};

// stampHashAscii(getDeliveryStamp(d)), without building the string.
int32_t plainStampHash(const Delivery& d);
// stampHashAscii(getDeliveryStampNEW(d)), without building the string.
int32_t normalisedStampHash(const Delivery& d);

}  // namespace shunter
