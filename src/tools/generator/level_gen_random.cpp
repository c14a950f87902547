#include "tools/generator/level_gen_random.h"

namespace shunter {

int SeededLevelGenRandom::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    // Scaling the 32-bit draw keeps every value of a small range almost equally likely.
    uint64_t scaled = (static_cast<uint64_t>(engine_()) * range) >> 32;
    return static_cast<int>(minValue + static_cast<int64_t>(scaled));
}

}  // namespace shunter
