// Pseudo-random numbers, handed to whatever needs chance (the coins' tumble,
// the rotators' direction, the shake timer) so that every run can be repeated
// from its seed. There is no global generator.
#pragma once

#include <cstdint>
#include <random>

namespace shunter {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform over all 32-bit values.
    virtual uint32_t nextU32() = 0;

    // Uniform in [minInclusive, maxInclusive], both ends reachable; the ends
    // may come in either order.
    float floatInRange(float minInclusive, float maxInclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t intInRange(int32_t minInclusive, int32_t maxExclusive);
    // True or false with equal chance.
    bool coinFlip() { return (nextU32() >> 31) != 0; }
};

// The same seed gives the same numbers on every machine.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    uint32_t nextU32() override { return uint32_t(engine_()); }

private:
    std::mt19937_64 engine_;
};

}  // namespace shunter
