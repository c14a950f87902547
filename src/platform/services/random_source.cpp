/*
 * Maps raw 32-bit draws from nextU32() onto float and integer ranges.
 */
#include "platform/services/random_source.h"


namespace shunter {

float RandomSource::floatInRange(float minInclusive, float maxInclusive) {
    const double unit = double(nextU32()) / 4294967295.0;  // 0 and 1 both reachable
    const double value = double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * unit;
    return float(value);
}

int32_t RandomSource::intInRange(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Worked out in 64 bits, as the widest int32_t range overflows 32.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection keeps every value equally likely whatever the span.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With a span of 10 the limit is 4294967290, so the top six draws are thrown back.
    uint64_t draw = 0;
    do {
        draw = nextU32();
    } while (draw >= limit);
    return int32_t(int64_t(minInclusive) + int64_t(draw % span));
}

}  // namespace shunter
