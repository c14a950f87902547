/*
 * Checks the random source that turns raw 32-bit numbers into floats, integers and coin flips.
 * Exact range ends are reached with a scripted source, and the spread of values is judged by
 * counting many draws from a seeded one. Seeds are fixed, so the counts do not vary from run to
 * run.
 */
#include "platform/services/random_source.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace shunter {
namespace {

TEST(SeededRandom, TheSameSeedRepeatsAndAnotherDiffers) {
    SeededRandom a(42), b(42), c(43);
    std::vector<uint32_t> fromA, fromB, fromC;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.nextU32());
        fromB.push_back(b.nextU32());
        fromC.push_back(c.nextU32());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

// A source that gives back a fixed list, to reach the ends of the ranges.
class ListedRandom : public RandomSource {
public:
    explicit ListedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}
    // Starts over at the end of the list, which must therefore hold at least one value.
    uint32_t nextU32() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<uint32_t> values_;
    std::size_t next_ = 0;
};

TEST(RandomSource, FloatRangesIncludeBothEnds) {
    // The lowest and highest raw values take turns, so this also relies on each float using up
    // exactly one draw.
    ListedRandom ends({0u, 0xffffffffu});
    EXPECT_EQ(ends.floatInRange(-30.f, 30.f), -30.f);
    EXPECT_EQ(ends.floatInRange(-30.f, 30.f), 30.f);
    EXPECT_EQ(ends.floatInRange(70.f, 100.f), 70.f);
    EXPECT_EQ(ends.floatInRange(70.f, 100.f), 100.f);
    SeededRandom random(7);
    for (int i = 0; i < 1000; ++i) {
        float f = random.floatInRange(4.f, 8.f);
        ASSERT_GE(f, 4.f);
        ASSERT_LE(f, 8.f);
    }
}

// The range from -2 up to but not including 3 has five values, so 4000 draws give about 800 each;
// 600 leaves ample room for chance.
TEST(RandomSource, IntRangesExcludeTheTopAndCoverEveryValue) {
    SeededRandom random(99);
    std::map<int32_t, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[random.intInRange(-2, 3)];
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 2);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 600) << value;  // 800 expected each
    // An empty or reversed range gives back its lower argument instead of failing.
    EXPECT_EQ(random.intInRange(5, 5), 5);
    EXPECT_EQ(random.intInRange(5, -5), 5);
    // The width here is 4294967295, too large for int32_t, so it cannot be worked out in signed
    // 32-bit arithmetic.
    int32_t wide = random.intInRange(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomSource, CoinFlipsComeBothWays) {
    SeededRandom random(3);
    int heads = 0;
    for (int i = 0; i < 1000; ++i) heads += random.coinFlip() ? 1 : 0;
    // About 500 are expected with a standard deviation near 16, so these limits lie some six
    // deviations away.
    EXPECT_GT(heads, 400);
    EXPECT_LT(heads, 600);
}

}  // namespace
}  // namespace shunter
