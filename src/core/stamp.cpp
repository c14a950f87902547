#include "core/stamp.h"

#include <algorithm>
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
// yard has at most MaxDocks docks.
void sortIndices(const RowStamp* rows, int count, std::array<uint8_t, Delivery::MaxDocks>& order) {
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
        std::memcpy(joined + length, row.text.data(), RowStamp::MaxText);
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

RowStamp makeRowStamp(const Delivery& d, int dock) {
    RowStamp row;
    // Both characters of a cell are written and the length moves by the cell's
    // own; text has room for the spare character past the last cell.
    char text[RowStamp::MaxText + 1];
    unsigned length = 0, nibblesUsed = 0, hyphens = 0;
    uint64_t key = 0;
    for (int slot = 0; slot < d.slots; ++slot) {
        const CellText& cell = Texts[d.at(dock, slot)];
        text[length] = cell.text[0];
        text[length + 1] = cell.text[1];
        length += cell.length;
        nibblesUsed += cell.digitCount;
        key |= static_cast<uint64_t>(cell.digitNibbles) << (64 - 4 * nibblesUsed);
        hyphens += cell.text[0] == '-';
    }
    std::memcpy(row.text.data(), text, RowStamp::MaxText);
    row.length = static_cast<uint8_t>(length);
    row.hyphens = static_cast<uint8_t>(hyphens);
    row.orderKey = key;
    return row;
}

int32_t hashJoinedRows(const RowStamp* rows, int count) { return foldRows(rows, nullptr, count); }

int32_t hashSortedRows(const RowStamp* rows, int count) {
    std::array<uint8_t, Delivery::MaxDocks> order;
    sortIndices(rows, count, order);
    return foldRows(rows, order.data(), count);
}

void SortedRowStamps::reset(const Delivery& d) {
    count_ = d.docks;
    for (int dock = 0; dock < count_; ++dock) rows_[dock] = makeRowStamp(d, dock);
    sortIndices(rows_.data(), count_, order_);
}

void SortedRowStamps::update(const Delivery& d, int dock) {
    rows_[dock] = makeRowStamp(d, dock);
    int at = 0;
    while (order_[at] != dock) ++at;
    // Slide the dock towards the front or the back until its neighbours are in order.
    while (at > 0 && rows_[dock] < rows_[order_[at - 1]]) {
        order_[at] = order_[at - 1];
        --at;
    }
    while (at + 1 < count_ && rows_[order_[at + 1]] < rows_[dock]) {
        order_[at] = order_[at + 1];
        ++at;
    }
    order_[at] = static_cast<uint8_t>(dock);
}

SortedRowStamps::Saved SortedRowStamps::save(int firstDock, int secondDock) const {
    return Saved{rows_[firstDock], rows_[secondDock], order_};
}

void SortedRowStamps::restore(int firstDock, int secondDock, const Saved& saved) {
    rows_[firstDock] = saved.first;
    rows_[secondDock] = saved.second;
    order_ = saved.order;
}

int32_t SortedRowStamps::hash() const { return foldRows(rows_.data(), order_.data(), count_); }

int32_t plainStampHash(const Delivery& d) {
    std::array<RowStamp, Delivery::MaxDocks> rows;
    for (int dock = 0; dock < d.docks; ++dock) rows[dock] = makeRowStamp(d, dock);
    return hashJoinedRows(rows.data(), d.docks);
}

int32_t normalisedStampHash(const Delivery& d) {
    std::array<RowStamp, Delivery::MaxDocks> rows;
    for (int dock = 0; dock < d.docks; ++dock) rows[dock] = makeRowStamp(d, dock);
    return hashSortedRows(rows.data(), d.docks);
}

}  // namespace shunter
