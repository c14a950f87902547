// Bit mixers: each turns a number into one whose every bit depends on every
// bit it was given, for hash keys, seeds and the art's procedural noise. The
// same on every platform and in every build. Their constants are part of what
// is made through them (the level catalogue and the daily puzzles through
// mix64, the background tiles through mix32): changing one changes those, and
// the tests that design the catalogue again from its seed say so.
#pragma once

#include <cstdint>

namespace shunter {

// All three are the same five steps, shift-xor, multiply, shift-xor,
// multiply, shift-xor, with their own shifts and odd multipliers.
template <class Word>
constexpr Word shiftMultiplyMix(Word x, int shiftA, Word timesA, int shiftB, Word timesB, int shiftC) {
    x ^= x >> shiftA;
    x *= timesA;
    x ^= x >> shiftB;
    x *= timesB;
    x ^= x >> shiftC;
    return x;
}

// The finaliser of SplitMix64: the level searches' position keys, the
// designer's random numbers, the seeds of the daily puzzles.
constexpr uint64_t mix64(uint64_t x) {
    return shiftMultiplyMix<uint64_t>(x, 30, 0xbf58476d1ce4e5b9ULL, 27, 0x94d049bb133111ebULL, 31);
}

// The 64-bit finaliser of MurmurHash3: three equal shifts, where a hash
// table is the only reader.
constexpr uint64_t mix64Murmur(uint64_t x) {
    return shiftMultiplyMix<uint64_t>(x, 33, 0xFF51AFD7ED558CCDull, 33, 0xC4CEB9FE1A85EC53ull, 33);
}

// A 32-bit mixer: the lattice noise of the background tiles, where 32 bits
// are plenty and cheaper in the browser.
constexpr uint32_t mix32(uint32_t v) { return shiftMultiplyMix<uint32_t>(v, 16, 0x7feb352du, 15, 0x846ca68bu, 16); }

// The published first output of SplitMix64 from the seed 0: the constants
// above are the ones the catalogue was made with.
static_assert(mix64(0x9e3779b97f4a7c15ULL) == 0xe220a8397b1dcdafULL);

}  // namespace shunter
