#include "solver/stamp_hash_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <unordered_map>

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
