#include "core/stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace shunter {
namespace {

Delivery grid(const std::vector<std::vector<int>>& rows) { return Delivery::fromRows(rows); }

const std::vector<std::vector<int>> LevelOne = {{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}};

TEST(StampHash, CheckValues) {
    struct Case {
        std::u16string text;
        int32_t hash;
    };
    const Case cases[] = {
        {u"", 371857150},
        {u"abc", 1099313834},
    };
    for (const auto& c : cases) EXPECT_EQ(stampHash(c.text), c.hash) << std::string(c.text.begin(), c.text.end());
}

TEST(StampHash, AsciiFormMatchesCodeUnits) {
    for (std::string text : {"", "a", "ab", "abc", "0000111-11-1-1-12222", "-1-1-1-1"}) {
        std::u16string units(text.begin(), text.end());
        EXPECT_EQ(stampHashAscii(text), stampHash(units)) << text;
    }
}

TEST(StampHash, OddAndEvenPositionsFeedDifferentHalves) {
    // Neighbours land in different halves; units two apart in the same half.
    EXPECT_NE(stampHash(u"ab"), stampHash(u"ba"));
    EXPECT_NE(stampHash(u"abc"), stampHash(u"cba"));
    // Units above one byte are taken whole.
    EXPECT_NE(stampHash(u"\u0101"), stampHash(u"\u0001"));
}

TEST(Stamp, RowTextsAndPlainStamp) {
    Delivery d = grid(LevelOne);
    EXPECT_EQ(getRowStamp(d, 0), "0000");
    EXPECT_EQ(getRowStamp(d, 2), "222-1");
    EXPECT_EQ(getRowStamp(d, 3), "1-1-1-1");
    EXPECT_EQ(getDeliveryStamp(d), "00001112222-11-1-1-1");
    EXPECT_EQ(getDeliveryStamp(Delivery()), "");
}

TEST(Stamp, NormalisedStampWorkedExamples) {
    struct Case {
        std::vector<std::vector<int>> rows;
        std::string normalised;
    };
    const Case cases[] = {
        {LevelOne, "00001-1-1-11112222-1"},
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {-1, -1, -1, -1}}, "00001111-1-1-1-12222"},
        {{{0, 0, 0, 0}, {1, 1, 1, -1}, {2, 2, 2, 2}, {1, -1, -1, -1}}, "0000111-11-1-1-12222"},
        // Colour 10 strips to 10111: after 0000, before 1-1-1-1.
        {{{1, -1, -1, -1}, {10, -1, -1, -1}, {0, 0, 0, 0}}, "000010-1-1-11-1-1-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(getDeliveryStampNEW(grid(c.rows)), c.normalised);
}

TEST(Stamp, StampOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"0000", "1-1-1-1", true},     {"1-1-1-1", "1112", true},  {"1111", "-1-1-1-1", true},
        {"-1-1-1-1", "2222", true},    {"10-1-1-1", "1-1-1-1", true}, {"0000", "10-1-1-1", true},
        {"111", "1111", true},         {"1111", "1111", false},    {"222-1", "1112", false},
        {"-1-1-1-1", "1111", false},
    };
    for (const auto& c : cases) EXPECT_EQ(stampOrderLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(Stamp, DockOrderChangesPlainStampOnly) {
    Delivery d = grid(LevelOne);
    Delivery shuffled = grid({LevelOne[2], LevelOne[0], LevelOne[3], LevelOne[1]});
    EXPECT_EQ(getDeliveryStampNEW(d), getDeliveryStampNEW(shuffled));
    EXPECT_EQ(normalisedStampHash(d), normalisedStampHash(shuffled));
    EXPECT_NE(getDeliveryStamp(d), getDeliveryStamp(shuffled));
}

// A random grid that keeps the delivery rules: each dock a run of wagons then
// empty slots, colours drawn so that multi-digit texts and long empty runs occur.
Delivery randomGrid(std::mt19937& random) {
    std::uniform_int_distribution<int> docks(0, Delivery::MaxDocks), slots(1, Delivery::MaxSlots);
    std::uniform_int_distribution<int> colourKind(0, 3), small(0, 9), large(10, Delivery::MaxColour);
    Delivery d(docks(random), slots(random));
    std::uniform_int_distribution<int> height(0, d.slots);
    for (int dock = 0; dock < d.docks; ++dock) {
        int wagons = height(random);
        for (int slot = 0; slot < wagons; ++slot) {
            int kind = colourKind(random);
            // Few colours make equal and prefix-sharing rows likely.
            d.at(dock, slot) = static_cast<int8_t>(kind == 0 ? large(random) : kind == 1 ? small(random) : kind - 1);
        }
    }
    return d;
}

TEST(Stamp, HashFromCellsEqualsStringForm) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000; ++round) {
        Delivery d = randomGrid(random);
        ASSERT_EQ(plainStampHash(d), stampHashAscii(getDeliveryStamp(d))) << getDeliveryStamp(d);
        ASSERT_EQ(normalisedStampHash(d), stampHashAscii(getDeliveryStampNEW(d))) << getDeliveryStamp(d);
    }
}

TEST(Stamp, RowStampsSortLikeTheirTexts) {
    std::mt19937 random(7);
    for (int round = 0; round < 5000; ++round) {
        Delivery d = randomGrid(random);
        for (int a = 0; a < d.docks; ++a)
            for (int b = 0; b < d.docks; ++b) {
                RowStamp ra = makeRowStamp(d, a), rb = makeRowStamp(d, b);
                ASSERT_EQ(ra.view(), getRowStamp(d, a));
                ASSERT_EQ(ra < rb, stampOrderLess(getRowStamp(d, a), getRowStamp(d, b)))
                    << getRowStamp(d, a) << " vs " << getRowStamp(d, b);
            }
    }
}

// A finder's walk: wagons moved between random docks, some moves taken back
// by restoring what save() kept, others kept; after each step the kept order
// and rows must hash as the whole position does from scratch.
TEST(Stamp, SortedRowStampsFollowMovesAndTakeBacks) {
    std::mt19937 random(4);
    for (int round = 0; round < 300; ++round) {
        Delivery d = randomGrid(random);
        if (d.docks < 2) continue;
        SortedRowStamps stamps;
        stamps.reset(d);
        ASSERT_EQ(stamps.hash(), normalisedStampHash(d));
        std::uniform_int_distribution<int> dock(0, d.docks - 1), coin(0, 2);
        for (int step = 0; step < 60; ++step) {
            const int from = dock(random), to = dock(random);
            if (from == to || getLastTubeElemNo(d, from) < 0 || getLastTubeElemNo(d, to) + 1 >= d.slots) continue;
            const Delivery before = d;
            const SortedRowStamps::Saved saved = stamps.save(from, to);
            shiftLastWagon(d, from, to);
            stamps.update(d, from);
            stamps.update(d, to);
            ASSERT_EQ(stamps.hash(), normalisedStampHash(d)) << getDeliveryStamp(d);
            if (coin(random) == 0) {
                d = before;
                stamps.restore(from, to, saved);
                ASSERT_EQ(stamps.hash(), normalisedStampHash(d)) << getDeliveryStamp(d);
            }
        }
    }
}

// The order the kept stamps hold, worked out the slow way: sorted by dock at
// the start, then each changed dock slid past the rows it sorts before or after.
// Rows that sort alike but read differently (wagons above free slots) keep the
// places their history gave them, and the hash follows that order.
struct SlidOrder {
    std::vector<int> order;

    void reset(const Delivery& d) {
        order.clear();
        for (int dock = 0; dock < d.docks; ++dock) order.push_back(dock);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return makeRowStamp(d, a) < makeRowStamp(d, b); });
    }
    void update(const Delivery& d, int dock) {
        size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), dock) - order.begin());
        const RowStamp row = makeRowStamp(d, dock);
        while (at > 0 && row < makeRowStamp(d, order[at - 1])) std::swap(order[at], order[at - 1]), --at;
        while (at + 1 < order.size() && makeRowStamp(d, order[at + 1]) < row) std::swap(order[at], order[at + 1]), ++at;
    }
    int32_t hash(const Delivery& d) const {
        std::string joined;
        for (int dock : order) joined += makeRowStamp(d, dock).view();
        return stampHashAscii(joined);
    }
};

// Whether the sorted rows' texts are fixed by the stamp order alone: no two
// rows sort alike and read differently. Then every order hashes as the
// position does from scratch.
bool orderFixesTexts(const Delivery& d) {
    for (int a = 0; a < d.docks; ++a)
        for (int b = 0; b < d.docks; ++b) {
            const RowStamp ra = makeRowStamp(d, a), rb = makeRowStamp(d, b);
            if (!(ra < rb) && !(rb < ra) && ra.view() != rb.view()) return false;
        }
    return true;
}

// A dock's cells after a change a finder's stamps may see: a wagon moved in or
// out, or anything at all: gaps, wagons above free slots, two-digit colours and
// cells outside -1..MaxColour.
uint64_t changedCells(std::mt19937& random, uint64_t cells, int slots, bool arrives) {
    std::uniform_int_distribution<int> kind(0, 5), slot(0, slots - 1), small(0, 3), any(-128, 127),
        colour(0, Delivery::MaxColour);
    auto setCell = [&](int at, int cell) {
        cells = (cells & ~(0xFFull << (8 * at))) | static_cast<uint64_t>(static_cast<uint8_t>(cell)) << (8 * at);
    };
    auto cellAt = [&](int at) { return static_cast<int8_t>(cells >> (8 * at)); };
    int top = -1;
    for (int at = 0; at < slots; ++at)
        if (cellAt(at) != -1) top = at;
    switch (kind(random)) {
        case 0:
            setCell(slot(random), any(random));
            break;
        case 1:
            setCell(slot(random), colour(random));
            break;
        default:
            if (arrives && top + 1 < slots)
                setCell(top + 1, small(random));
            else if (!arrives && top >= 0)
                setCell(top, -1);
            else
                setCell(slot(random), -1);
    }
    return cells;
}

// A finder's walk on yards of every size: children of a position hashed by
// moving two rows and taking them back, some children entered and whole lines
// taken back. Every hash must be the position's own.
TEST(Stamp, SortedRowStampsHashEveryChildOfAWalk) {
    std::mt19937 random(16);
    for (int docks = 1; docks <= Delivery::MaxDocks; ++docks) {
        for (int slots = 1; slots <= Delivery::MaxSlots; ++slots) {
            for (int round = 0; round < 4; ++round) {
                Delivery d(docks, slots);
                std::uniform_int_distribution<int> cell(-1, 3), wide(-1, 12);
                for (int dock = 0; dock < docks; ++dock) {
                    const int height = static_cast<int>(random() % static_cast<unsigned>(slots + 1));
                    for (int at = 0; at < height; ++at)
                        d.at(dock, at) = static_cast<int8_t>(round % 2 ? wide(random) : cell(random) + 1);
                }
                SortedRowStamps stamps;
                stamps.reset(d);
                SlidOrder model;
                model.reset(d);
                // What is wrong with a hash of the position `at`, if anything.
                auto fault = [](int32_t hash, const Delivery& at, const SlidOrder& order) -> std::string {
                    if (hash != order.hash(at)) return "not the slid order's hash: " + getDeliveryStamp(at);
                    if (orderFixesTexts(at) && hash != normalisedStampHash(at))
                        return "not normalisedStampHash: " + getDeliveryStamp(at);
                    return "";
                };
                ASSERT_EQ(fault(stamps.hash(), d, model), "") << "reset";
                if (docks < 2) continue;
                struct Entered {
                    int first, second;
                    uint64_t firstCells, secondCells;
                    SortedRowStamps::Saved saved;
                    SlidOrder order;
                };
                std::vector<Entered> line;
                std::uniform_int_distribution<int> dock(0, docks - 1), coin(0, 3);
                for (int step = 0; step < 40; ++step) {
                    // (Children of one dock twice are not moves, but hashed all the same.)
                    for (int child = 0; child < 6; ++child) {
                        const int first = dock(random), second = dock(random);
                        const uint64_t firstCells = changedCells(random, dockCells(d, first), slots, false);
                        const uint64_t secondCells = changedCells(random, dockCells(d, second), slots, true);
                        // The first dock slides among the second's old row.
                        Delivery next = d;
                        setDockCells(next, first, firstCells);
                        SlidOrder order = model;
                        order.update(next, first);
                        setDockCells(next, second, secondCells);
                        order.update(next, second);
                        const SortedRowStamps::Saved saved = stamps.save(first, second);
                        stamps.update(first, firstCells);
                        stamps.update(second, secondCells);
                        ASSERT_EQ(fault(stamps.hash(), next, order), "") << "updated";
                        if (coin(random) == 0) {
                            // Entered.
                            line.push_back({first, second, dockCells(d, first), dockCells(d, second), saved, model});
                            d = next;
                            model = order;
                            break;
                        }
                        stamps.restore(first, second, saved);
                        ASSERT_EQ(fault(stamps.hash(), d, model), "") << "restored";
                    }
                    // Now and then back up the line, one position or several.
                    for (int back = coin(random) == 0 ? static_cast<int>(random() % 4) : 0; back > 0 && !line.empty();
                         --back) {
                        const Entered& last = line.back();
                        setDockCells(d, last.first, last.firstCells);
                        setDockCells(d, last.second, last.secondCells);
                        stamps.restore(last.first, last.second, last.saved);
                        model = last.order;
                        line.pop_back();
                        ASSERT_EQ(fault(stamps.hash(), d, model), "") << "taken back";
                    }
                }
            }
        }
    }
}

// The word form of a dock, slot 0 in the low byte, as the finders move wagons in it.
TEST(Stamp, DockCellsRoundTrip) {
    Delivery d = grid({{3, 1, -1, -1}, {0, 0, 0, 0}});
    const uint64_t first = dockCells(d, 0);
    EXPECT_EQ(first & 0xFF, 3u);
    EXPECT_EQ((first >> 8) & 0xFF, 1u);
    EXPECT_EQ((first >> 16) & 0xFF, 0xFFu);
    setDockCells(d, 1, first);
    EXPECT_EQ(getRowStamp(d, 1), "31-1-1");
    RowStamp fromWord, fromGrid = makeRowStamp(d, 0);
    fillRowStamp(fromWord, first, d.slots);
    EXPECT_EQ(fromWord.view(), fromGrid.view());
    EXPECT_EQ(fromWord.orderKey, fromGrid.orderKey);
}

}  // namespace
}  // namespace shunter
