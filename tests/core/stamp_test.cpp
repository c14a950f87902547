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
