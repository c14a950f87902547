// A random source that gives back the draws a test lists, in order, and fails
// the test when a draw falls outside the range asked for or the list runs out.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "tools/generator/level_gen_random.h"

namespace shunter {

class ScriptedRandom : public LevelGenRandom {
public:
    explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}

    int Next(int minValue, int maxValue) override {
        ranges.emplace_back(minValue, maxValue);
        if (draws_.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return minValue;
        }
        int value = draws_.front();
        draws_.pop_front();
        EXPECT_GE(value, minValue);
        EXPECT_LT(value, maxValue);
        return value;
    }

    bool finished() const { return draws_.empty(); }
    // Every range asked for, in order.
    std::vector<std::pair<int, int>> ranges;

private:
    std::deque<int> draws_;
};

}  // namespace shunter
