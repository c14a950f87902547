// The random source of the level generator.
//
// Every random choice the generator makes goes through this interface, so a
// run can be replayed from its seed and tests can script the draws. The
// generator's worker alone draws from it once started; it is not thread-safe.
#pragma once

#include <cstdint>
#include <random>

namespace shunter {

class LevelGenRandom {
public:
    virtual ~LevelGenRandom() = default;
    // A whole number n with minValue <= n < maxValue; minValue when the range is empty.
    virtual int Next(int minValue, int maxValue) = 0;
};

// Draws from a Mersenne twister started at the given seed. The mapping onto a
// range is our own (not the library's distributions), so a seed gives the same
// levels with every compiler.
class SeededLevelGenRandom : public LevelGenRandom {
public:
    explicit SeededLevelGenRandom(uint32_t seed) : engine_(seed) {}
    int Next(int minValue, int maxValue) override;

private:
    std::mt19937 engine_;
};

}  // namespace shunter
