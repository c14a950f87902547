#include "solver/stamp_hash_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solver/delivery_stamp_memo.h"

namespace shunter {
namespace {

// Random finds, sets and clears against the standard map, with keys crowded
// into a few values (so probes collide) and the table's own free-slot value.
TEST(StampHashMap, BehavesAsAMap) {
    std::mt19937 random(9);
    std::uniform_int_distribution<int> operation(0, 99), smallKey(-40, 40), anyKey(INT_MIN, INT_MAX);
    StampHashMap<int8_t> map;
    std::unordered_map<int32_t, int8_t> expected;
    for (int step = 0; step < 200000; ++step) {
        const int op = operation(random);
        const int32_t key = op % 7 == 0 ? INT32_MIN : op % 2 ? smallKey(random) * 65536 : anyKey(random);
        const int8_t value = static_cast<int8_t>(op);
        if (op < 45) {
            const bool fresh = map.set(key, value);
            ASSERT_EQ(fresh, expected.count(key) == 0);
            expected[key] = value;
        } else if (op < 60) {
            const int8_t* found = map.findOrSet(key, value);
            auto it = expected.find(key);
            ASSERT_EQ(found != nullptr, it != expected.end());
            if (found) {
                ASSERT_EQ(*found, it->second);
            } else {
                expected[key] = value;
            }
        } else if (op < 99) {
            const int8_t* found = map.find(key);
            auto it = expected.find(key);
            ASSERT_EQ(found != nullptr, it != expected.end()) << key;
            if (found) {
                ASSERT_EQ(*found, it->second);
            }
        } else if (step % 3 == 0) {
            map.clear();
            expected.clear();
        }
        ASSERT_EQ(map.size(), expected.size());
    }
}

// Keys the table files in one bucket: random keys whose spread starts with
// the given top bits, so that they share a bucket in every table of up to
// 2^bits buckets, and stay apart from the keys already in `taken`.
std::vector<int32_t> crowd(std::mt19937& random, uint64_t topBits, int bits, size_t count,
                           std::unordered_set<int32_t>& taken) {
    std::uniform_int_distribution<int32_t> anyKey(INT32_MIN, INT32_MAX);
    std::vector<int32_t> keys;
    while (keys.size() < count) {
        const int32_t key = anyKey(random);
        const bool inBucket = bits == 0 || StampHashMap<int8_t>::spread(key) >> (64 - bits) == topBits;
        if (inBucket && taken.insert(key).second) keys.push_back(key);
    }
    return keys;
}

std::vector<int32_t> randomKeys(std::mt19937& random, size_t count, std::unordered_set<int32_t>& taken) {
    return crowd(random, 0, 0, count, taken);
}

struct CrowdCase {
    const char* name;
    std::vector<int32_t> present, absent;
};

// The cases the line-sized buckets could get wrong, each held to the standard
// map through filling (by set and findOrSet, with values replaced), look-ups
// of keys present and absent, clear(), filling again, and copies.
std::vector<CrowdCase> crowdCases() {
    std::mt19937 random(16);
    std::vector<CrowdCase> cases;
    auto add = [&](const char* name, std::vector<int32_t> present, std::vector<int32_t> absent) {
        cases.push_back({name, std::move(present), std::move(absent)});
    };
    {
        // Three full buckets' worth in one: the rest spill into the lines after.
        std::unordered_set<int32_t> taken;
        add("one bucket overfull", crowd(random, 0x1234, 16, 40, taken), crowd(random, 0x1234, 16, 40, taken));
    }
    {
        // The last bucket's keys wrap round to the first, which has keys of its own.
        std::unordered_set<int32_t> taken;
        std::vector<int32_t> present = crowd(random, 0xFFFF, 16, 30, taken);
        std::vector<int32_t> first = crowd(random, 0, 16, 30, taken);
        present.insert(present.end(), first.begin(), first.end());
        std::vector<int32_t> absent = crowd(random, 0xFFFF, 16, 20, taken);
        std::vector<int32_t> absentFirst = crowd(random, 0, 16, 20, taken);
        absent.insert(absent.end(), absentFirst.begin(), absentFirst.end());
        add("spilling round the table's end", present, absent);
    }
    {
        // The free-slot value, kept aside, among keys of the bucket it would have had.
        std::unordered_set<int32_t> taken{INT32_MIN};
        const uint64_t vacantsBucket = StampHashMap<int8_t>::spread(INT32_MIN) >> 48;
        std::vector<int32_t> present = crowd(random, vacantsBucket, 16, 30, taken);
        present.insert(present.begin() + 10, INT32_MIN);
        add("the vacant key among its bucket's keys", present, crowd(random, vacantsBucket, 16, 20, taken));
        std::unordered_set<int32_t> others;
        add("the vacant key only looked for", crowd(random, vacantsBucket, 16, 30, others), {INT32_MIN});
    }
    {
        // Thousands of keys in one bucket of a small table: they stay crowded
        // as the table doubles, so every growth moves long runs.
        std::unordered_set<int32_t> taken;
        add("growing while crowded", crowd(random, 0x2A5, 10, 3000, taken), crowd(random, 0x2A5, 10, 1000, taken));
    }
    {
        std::unordered_set<int32_t> taken;
        add("random keys", randomKeys(random, 300000, taken), randomKeys(random, 100000, taken));
    }
    return cases;
}

void expectHolds(const StampHashMap<int8_t>& map, const std::unordered_map<int32_t, int8_t>& expected,
                 const std::vector<int32_t>& absent) {
    ASSERT_EQ(map.size(), expected.size());
    for (const auto& [key, value] : expected) {
        const int8_t* found = map.find(key);
        ASSERT_NE(found, nullptr) << key;
        ASSERT_EQ(*found, value) << key;
    }
    for (int32_t key : absent) ASSERT_FALSE(map.contains(key)) << key;
}

TEST(StampHashMap, CrowdedBucketsBehaveAsAMap) {
    for (const CrowdCase& c : crowdCases()) {
        SCOPED_TRACE(c.name);
        StampHashMap<int8_t> map;
        std::unordered_map<int32_t, int8_t> expected;
        for (size_t i = 0; i < c.present.size(); ++i) {
            const int32_t key = c.present[i];
            const int8_t value = static_cast<int8_t>(i * 7);
            if (i % 2 == 0) {
                ASSERT_TRUE(map.set(key, value));
            } else {
                ASSERT_EQ(map.findOrSet(key, value), nullptr);
                const int8_t* again = map.findOrSet(key, static_cast<int8_t>(value + 1));
                ASSERT_NE(again, nullptr);
                ASSERT_EQ(*again, value);
            }
            expected[key] = value;
            if (i % 3 == 0) {
                // Replacing a value keeps the key where it is.
                ASSERT_FALSE(map.set(key, static_cast<int8_t>(-value)));
                expected[key] = static_cast<int8_t>(-value);
            }
            ASSERT_EQ(map.size(), expected.size());
            // An earlier key and an absent one, while the table is part full.
            const int32_t earlier = c.present[i / 2];
            const int8_t* found = map.find(earlier);
            ASSERT_NE(found, nullptr) << earlier;
            ASSERT_EQ(*found, expected[earlier]);
            if (!c.absent.empty()) {
                ASSERT_FALSE(map.contains(c.absent[i % c.absent.size()]));
            }
        }
        expectHolds(map, expected, c.absent);

        // A copy is its own table; the map moved from is empty and usable.
        StampHashMap<int8_t> copy = map;
        map.clear();
        EXPECT_TRUE(map.empty());
        expectHolds(copy, expected, c.absent);
        StampHashMap<int8_t> moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_TRUE(copy.set(c.present[0], 3));
        expectHolds(moved, expected, c.absent);

        // Cleared (its memory given back after growth, or kept), it fills again.
        std::unordered_map<int32_t, int8_t> refilled;
        for (int32_t key : c.present) ASSERT_FALSE(map.contains(key));
        for (size_t i = 0; i < c.present.size(); i += 2) {
            ASSERT_EQ(map.findOrSet(c.present[i], 5), nullptr);
            refilled[c.present[i]] = 5;
        }
        std::vector<int32_t> gone = c.absent;
        for (size_t i = 1; i < c.present.size(); i += 2) gone.push_back(c.present[i]);
        expectHolds(map, refilled, gone);
    }
}

TEST(DeliveryStampMemo, KeepsFirstInsertionOrder) {
    DeliveryStampMemo memo;
    for (int32_t key : {5, INT32_MIN, -3, 5, 0, INT32_MIN, 7}) memo.insert(key);
    EXPECT_EQ(memo.keys(), (std::vector<int32_t>{5, INT32_MIN, -3, 0, 7}));
    EXPECT_TRUE(memo.contains(INT32_MIN));
    EXPECT_FALSE(memo.contains(8));
    memo.clear();
    EXPECT_TRUE(memo.empty());
    EXPECT_FALSE(memo.contains(5));
}

}  // namespace
}  // namespace shunter
