#include "core/stamp.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace shunter {

namespace {

constexpr uint32_t HashSeed = 5381;
constexpr uint32_t HashMix = 1566083941u;

// Texts and stripped digits of every cell value, looked up by the cell's byte
// plus one. Values outside -1..MaxColour never come from a validated grid; they
// read as empty slots rather than reach past the table.
struct CellText {
    char text[2];
    uint8_t length;
    uint8_t digitNibbles;  // digit + 1 per nibble, first digit high
    uint8_t digitCount;
};

struct CellTexts {
    std::array<CellText, 256> cells{};
    constexpr CellTexts() {
        for (auto& cell : cells) cell = CellText{{'-', '1'}, 2, 0x2, 1};
        for (int colour = 0; colour <= Delivery::MaxColour; ++colour) {
            CellText& cell = cells[colour + 1];
            if (colour < 10) {
                cell = CellText{{static_cast<char>('0' + colour), 0}, 1, static_cast<uint8_t>(colour + 1), 1};
            } else {
                int tens = colour / 10, units = colour % 10;
                cell = CellText{{static_cast<char>('0' + tens), static_cast<char>('0' + units)},
                                2,
                                static_cast<uint8_t>(((tens + 1) << 4) | (units + 1)),
                                2};
            }
        }
    }
    const CellText& operator[](int8_t cell) const { return cells[static_cast<uint8_t>(cell + 1)]; }
};

constexpr CellTexts Texts{};

int32_t finishHash(uint32_t h1, uint32_t h2) { return static_cast<int32_t>(h1 + h2 * HashMix); }

// Folds the units of text in pairs: h1 takes even positions, h2 odd ones.
template <typename Unit>
int32_t foldUnits(const Unit* units, size_t count) {
    uint32_t h1 = HashSeed, h2 = HashSeed;
    size_t i = 0;
    for (; i + 1 < count; i += 2) {
        h1 = (h1 * 33u) ^ static_cast<uint32_t>(units[i]);
        h2 = (h2 * 33u) ^ static_cast<uint32_t>(units[i + 1]);
    }
    if (i < count) h1 = (h1 * 33u) ^ static_cast<uint32_t>(units[i]);
    return finishHash(h1, h2);
}

int32_t foldBytes(const char* text, size_t count) {
    return foldUnits(reinterpret_cast<const unsigned char*>(text), count);
}

// Puts the indices 0..count-1 in stamp order of rows[]; insertion sort, since a
// yard has at most MaxDocks docks. When no row has more than fourteen digits
// the low byte of every order key is free: the hyphen count and the index go
// there and the sort moves single numbers.
void sortIndices(const RowStamp* rows, int count, std::array<uint8_t, Delivery::MaxDocks>& order) {
    uint64_t lowBytes = 0;
    for (int i = 0; i < count; ++i) lowBytes |= rows[i].orderKey & 0xFF;
    if (lowBytes == 0) {
        uint64_t packed[Delivery::MaxDocks];
        for (int i = 0; i < count; ++i) {
            const uint64_t value = rows[i].orderKey | static_cast<uint64_t>(rows[i].hyphens) << 4 | static_cast<uint64_t>(i);
            int j = i;
            while (j > 0 && value < packed[j - 1]) {
                packed[j] = packed[j - 1];
                --j;
            }
            packed[j] = value;
        }
        for (int i = 0; i < count; ++i) order[i] = static_cast<uint8_t>(packed[i] & 0xF);
        return;
    }
    for (int i = 0; i < count; ++i) {
        uint8_t index = static_cast<uint8_t>(i);
        int j = i;
        while (j > 0 && rows[index] < rows[order[j - 1]]) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = index;
    }
}

// The stamp hash of the rows' texts joined in the given order (index order
// when order is null).
int32_t foldRows(const RowStamp* rows, const uint8_t* order, int count) {
    // Whole text arrays are copied and the end moves by each row's length, so
    // every copy has the same fixed size.
    char joined[(Delivery::MaxDocks + 1) * RowStamp::MaxText];
    size_t length = 0;
    for (int i = 0; i < count; ++i) {
        const RowStamp& row = rows[order ? order[i] : i];
        uint64_t words[2];
        std::memcpy(&words[0], row.text.data(), 8);
        std::memcpy(&words[1], row.text.data() + 8, 8);
        std::memcpy(joined + length, &words[0], 8);
        std::memcpy(joined + length + 8, &words[1], 8);
        length += row.length;
    }
    return foldBytes(joined, length);
}

// Which of the two row texts comes first, hyphens aside: -1 a first, 1 b first, 0 same digits.
int compareDigits(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == '-') ++i;
        while (j < b.size() && b[j] == '-') ++j;
        if (i == a.size() || j == b.size()) break;
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
}

}  // namespace

int32_t stampHash(std::u16string_view units) { return foldUnits(units.data(), units.size()); }

int32_t stampHashAscii(std::string_view text) { return foldBytes(text.data(), text.size()); }

std::string getRowStamp(const Delivery& d, int dock) {
    std::string text;
    for (int slot = 0; slot < d.slots; ++slot) text += std::to_string(d.at(dock, slot));
    return text;
}

std::string getDeliveryStamp(const Delivery& d) {
    std::string stamp;
    for (int dock = 0; dock < d.docks; ++dock) stamp += getRowStamp(d, dock);
    return stamp;
}

std::string getDeliveryStampNEW(const Delivery& d) {
    std::vector<std::string> rows;
    for (int dock = 0; dock < d.docks; ++dock) rows.push_back(getRowStamp(d, dock));
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) { return stampOrderLess(a, b); });
    std::string stamp;
    for (const auto& row : rows) stamp += row;
    return stamp;
}

bool stampOrderLess(std::string_view a, std::string_view b) {
    int digits = compareDigits(a, b);
    if (digits != 0) return digits < 0;
    return std::count(a.begin(), a.end(), '-') < std::count(b.begin(), b.end(), '-');
}

namespace {

__extension__ typedef unsigned __int128 TextBits;

void storeRowStamp(RowStamp& row, TextBits text, unsigned length, unsigned hyphens, uint64_t key) {
    // The text is stored as two 8-byte words, which foldRows reads back as two
    // words: byte stores read back by wider loads would stall the processor's
    // store forwarding on every hash.
    const uint64_t low = static_cast<uint64_t>(text), high = static_cast<uint64_t>(text >> 64);
    std::memcpy(row.text.data(), &low, 8);
    std::memcpy(row.text.data() + 8, &high, 8);
    row.length = static_cast<uint8_t>(length);
    row.hyphens = static_cast<uint8_t>(hyphens);
    row.orderKey = key;
}

constexpr uint64_t EveryByte(uint8_t value) { return 0x0101010101010101ull * value; }

// The low n bytes of a word, n = 0..8.
constexpr std::array<uint64_t, 9> LowBytes = [] {
    std::array<uint64_t, 9> masks{};
    for (int n = 0; n < 8; ++n) masks[n] = (1ull << (8 * n)) - 1;
    masks[8] = ~0ull;
    return masks;
}();

// "-1" for each of the free slots of a dock, placed after its wagons' digits:
// FreeSlotTexts[wagons][free] as the two words of a row text.
struct FreeSlotText {
    uint64_t low, high;
};
constexpr auto FreeSlotTexts = [] {
    std::array<std::array<FreeSlotText, 9>, 9> texts{};
    for (int wagons = 0; wagons <= 8; ++wagons)
        for (int free = 0; wagons + free <= 8; ++free) {
            uint8_t bytes[16] = {};
            for (int i = 0; i < free; ++i) {
                bytes[wagons + 2 * i] = '-';
                bytes[wagons + 2 * i + 1] = '1';
            }
            FreeSlotText& text = texts[wagons][free];
            for (int i = 0; i < 8; ++i) {
                text.low |= static_cast<uint64_t>(bytes[i]) << (8 * i);
                text.high |= static_cast<uint64_t>(bytes[8 + i]) << (8 * i);
            }
        }
    return texts;
}();

// The row stamp of a dock whose wagons are all of colours 0..9, worked out on
// the dock's cell word at once: k wagons give the text of k digits
// followed by "-1" for each free slot, and the stripped digits wagon + 1 per
// nibble followed by a 2 (the "1" of "-1") per free slot. False when the dock
// does not have that form (a colour of two digits), for the general loop to do.
inline bool rowStampOfSingleDigits(uint64_t cells, int slotCount, RowStamp& row) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const unsigned slots = static_cast<unsigned>(slotCount);
    const uint64_t inDock = LowBytes[slots];
    // The first free slot: the first byte 0xFF, found as the first zero byte of ~cells.
    const uint64_t inverted = ~cells;
    const uint64_t zeroBytes = (inverted - EveryByte(1)) & ~inverted & EveryByte(0x80) & inDock;
    const unsigned wagons = zeroBytes ? static_cast<unsigned>(std::countr_zero(zeroBytes)) / 8 : slots;
    const uint64_t wagonBytes = LowBytes[wagons];
    const uint64_t freeBytes = inDock & ~wagonBytes;
    // Every free slot -1 (no wagon above a gap) and every wagon 0..9.
    if ((cells & freeBytes) != freeBytes) return false;
    if ((((cells & EveryByte(0x7F)) + EveryByte(0x76)) | cells) & EveryByte(0x80) & wagonBytes) return false;

    const FreeSlotText& freeText = FreeSlotTexts[wagons][slots - wagons];
    const uint64_t textLow = ((cells + EveryByte('0')) & wagonBytes) | freeText.low;
    std::memcpy(row.text.data(), &textLow, 8);
    std::memcpy(row.text.data() + 8, &freeText.high, 8);
    row.length = static_cast<uint8_t>(2 * slots - wagons);
    row.hyphens = static_cast<uint8_t>(slots - wagons);

    // Nibbles, first slot highest: reverse the bytes, then fold pairs of bytes,
    // pairs of pairs and halves together.
    uint64_t nibbles = ((cells + EveryByte(1)) & wagonBytes) | (EveryByte(2) & freeBytes);
    nibbles = __builtin_bswap64(nibbles);
    nibbles = ((nibbles >> 4) | nibbles) & 0x00FF00FF00FF00FFull;
    nibbles = ((nibbles >> 8) | nibbles) & 0x0000FFFF0000FFFFull;
    nibbles = ((nibbles >> 16) | nibbles) & 0x00000000FFFFFFFFull;
    row.orderKey = nibbles << 32;
    return true;
}

}  // namespace

namespace {

// Any dock, cell by cell: the docks with two-digit colours come here.
[[gnu::noinline]] RowStamp rowStampOfAnyColours(uint64_t cells, int slots) {
    TextBits text = 0;
    unsigned length = 0, nibblesUsed = 0, hyphens = 0;
    uint64_t key = 0;
    for (int slot = 0; slot < slots; ++slot) {
        const CellText& cell = Texts[static_cast<int8_t>(cells >> (8 * slot))];
        const uint64_t pair = static_cast<uint64_t>(static_cast<unsigned char>(cell.text[0])) |
                              static_cast<uint64_t>(static_cast<unsigned char>(cell.text[1])) << 8;
        text |= static_cast<TextBits>(pair) << (8 * length);
        length += cell.length;
        nibblesUsed += cell.digitCount;
        key |= static_cast<uint64_t>(cell.digitNibbles) << (64 - 4 * nibblesUsed);
        hyphens += cell.text[0] == '-';
    }
    // A one-character last cell leaves a spare character past the text.
    if (length < 16) text &= (static_cast<TextBits>(1) << (8 * length)) - 1;
    RowStamp row;
    storeRowStamp(row, text, length, hyphens, key);
    return row;
}

inline void fillRowStampHere(RowStamp& row, uint64_t cells, int slots) {
    if (!rowStampOfSingleDigits(cells, slots, row)) row = rowStampOfAnyColours(cells, slots);
}
inline void fillRowStampHere(RowStamp& row, const Delivery& d, int dock) {
    fillRowStampHere(row, dockCells(d, dock), d.slots);
}

}  // namespace

void fillRowStamp(RowStamp& row, const Delivery& d, int dock) { fillRowStampHere(row, d, dock); }
void fillRowStamp(RowStamp& row, uint64_t cells, int slots) { fillRowStampHere(row, cells, slots); }

int32_t hashJoinedRows(const RowStamp* rows, int count) { return foldRows(rows, nullptr, count); }

int32_t hashSortedRows(const RowStamp* rows, int count) {
    std::array<uint8_t, Delivery::MaxDocks> order;
    sortIndices(rows, count, order);
    return foldRows(rows, order.data(), count);
}

void SortedRowStamps::reset(const Delivery& d) {
    count_ = d.docks;
    slots_ = d.slots;
    for (int dock = 0; dock < count_; ++dock) fillRowStampHere(rows_[dock], d, dock);
    sortIndices(rows_.data(), count_, order_);
    for (int at = 0; at < count_; ++at) place_[order_[at]] = static_cast<uint8_t>(at);
}

void SortedRowStamps::update(int dock, uint64_t cells) {
    fillRowStampHere(rows_[dock], cells, slots_);
    int at = place_[dock];
    // Slide the dock towards the front or the back until its neighbours are in order.
    while (at > 0 && rows_[dock] < rows_[order_[at - 1]]) {
        order_[at] = order_[at - 1];
        place_[order_[at]] = static_cast<uint8_t>(at);
        --at;
    }
    while (at + 1 < count_ && rows_[order_[at + 1]] < rows_[dock]) {
        order_[at] = order_[at + 1];
        place_[order_[at]] = static_cast<uint8_t>(at);
        ++at;
    }
    order_[at] = static_cast<uint8_t>(dock);
    place_[dock] = static_cast<uint8_t>(at);
}

SortedRowStamps::Saved SortedRowStamps::save(int firstDock, int secondDock) const {
    return Saved{rows_[firstDock], rows_[secondDock], order_, place_};
}

void SortedRowStamps::restore(int firstDock, int secondDock, const Saved& saved) {
    rows_[firstDock] = saved.first;
    rows_[secondDock] = saved.second;
    order_ = saved.order;
    place_ = saved.place;
}

int32_t SortedRowStamps::hash() const { return foldRows(rows_.data(), order_.data(), count_); }

int32_t plainStampHash(const Delivery& d) {
    RowStamp rows[Delivery::MaxDocks];
    for (int dock = 0; dock < d.docks; ++dock) fillRowStampHere(rows[dock], d, dock);
    return hashJoinedRows(rows, d.docks);
}

int32_t normalisedStampHash(const Delivery& d) {
    // (Without rows there is nothing to sort; said first, the compiler also
    // sees that the rows it sorts were written.)
    if (d.docks <= 0) return foldBytes(nullptr, 0);
    RowStamp rows[Delivery::MaxDocks];
    for (int dock = 0; dock < d.docks; ++dock) fillRowStampHere(rows[dock], d, dock);
    return hashSortedRows(rows, d.docks);
}

}  // namespace shunter
