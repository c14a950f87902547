/*
 * Runs firstInvalidUtf8 and isValidUtf8 over one list of byte strings, valid and broken, and
 * checks that the two agree with the listed index and with each other.
 */
#include "localization/utf8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace shunter::localization {
namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    // Points at the start of the broken sequence, not at the byte that breaks it: for E2 41 80 it
    // is 0, although 41 stands at index 1.
    std::size_t firstInvalid;  // bytes.size() when valid
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.what; }

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, FindsTheFirstBrokenByte) {
    const Utf8Case& c = GetParam();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(firstInvalidUtf8(c.bytes), c.firstInvalid);
    EXPECT_EQ(isValidUtf8(c.bytes), c.firstInvalid == c.bytes.size());
}

// Lengths count bytes, not letters: "Évolution Münzen" has 16 characters, two of them two bytes
// long, hence 18. The last row passes its length of 3, since a string built from the bare literal
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    testing::Values(Utf8Case{"empty", "", 0}, Utf8Case{"ascii", "Play", 4},
                    Utf8Case{"two-byte letters", "Évolution Münzen", 18},
                    Utf8Case{"cyrillic", "Карьера", 14},
                    Utf8Case{"three-byte apostrophe", "n\xE2\x80\x99", 4},
                    Utf8Case{"four-byte highest code point", "\xF4\x8F\xBF\xBF", 4},
                    Utf8Case{"stray continuation", "a\x80", 1},
                    Utf8Case{"truncated two-byte at the end", "ab\xD0", 2},
                    Utf8Case{"truncated three-byte", "\xE2\x80", 0},
                    Utf8Case{"continuation missing in the middle", "\xE2\x41\x80", 0},
                    Utf8Case{"overlong two-byte slash", "\xC0\xAF", 0},
                    Utf8Case{"overlong C1", "\xC1\xBF", 0},
                    Utf8Case{"overlong three-byte", "x\xE0\x80\xAF", 1},
                    Utf8Case{"overlong four-byte", "\xF0\x80\x80\xAF", 0},
                    Utf8Case{"surrogate", "\xED\xA0\x80", 0},
                    Utf8Case{"last before surrogates", "\xED\x9F\xBF", 3},
                    Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", 0},
                    Utf8Case{"F5 lead", "\xF5\x80\x80\x80", 0},
                    Utf8Case{"FF byte", "ok\xFF", 2},
                    Utf8Case{"NUL is a character", std::string("a\0b", 3), 3}));

}  // namespace
}  // namespace shunter::localization
