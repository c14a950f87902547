// The export texts of an edited level, byte for byte.
#include "tools/level_edit/level_export.h"

#include <gtest/gtest.h>

#include <vector>

namespace shunter {
namespace {

TEST(LevelExport, TheMatrixAndTheRowStamps) {
    const Delivery two = Delivery::fromRows({{1, 2}, {3, -1}});
    EXPECT_EQ(printMatrix(two), "{1,2},{3,-1}");
    // The stamp has no separator between cells, only a bar after each row, the last one included.
    // An empty slot is written as -1, so a 3 followed by an empty slot reads 3-1.
    EXPECT_EQ(printS(two), "12|3-1|");
    const Delivery level = Delivery::fromRows({{0, 0, 0, 1}, {1, 1, 1, 0}, {10, -1, -1, -1}});
    EXPECT_EQ(printMatrix(level), "{0,0,0,1},{1,1,1,0},{10,-1,-1,-1}");
    EXPECT_EQ(printS(level), "0001|1110|10-1-1-1|");
    EXPECT_EQ(printMatrix(Delivery{}), "");
}

TEST(LevelExport, Md5OfTheTextsUtf8Bytes) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"0001|1110|2222|", "6204446ea22b08f58e5216e50837325f"},
        {"\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C", "27f10a857dd46c0477013a6048d46d5e"},
    };
    // The last text is spelled out in bytes, so the digest does not depend on how the compiler
    // reads the source file.
    for (const Case& c : cases) EXPECT_EQ(Md5Sum(c.text), c.digest) << c.text;
}

TEST(LevelExport, TheStampTableLine) {
    const std::vector<int32_t> keys = {11, -3, 2147483647};
    // The number in the brackets is the count of keys, and keys are written in plain decimal over
    // the whole 32-bit range. Without keys the line is still written, with a count of 0.
    EXPECT_EQ(SaveDeliveryStampMatrix(7, keys), "/* 7 */ \tcase 7: return new int[3]{11,-3,2147483647};\n");
    EXPECT_EQ(SaveDeliveryStampMatrix(40, {}), "/* 40 */ \tcase 40: return new int[0]{};\n");
}

TEST(LevelExport, TheDesignersFile) {
    const Delivery grid = Delivery::fromRows({{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 2, 2, 2}});
    const std::vector<int32_t> keys = {5, 6};
    // The fourth line is the digest of the stamp in the third line, without its line break; the
    // digest test above has the same pair.
    EXPECT_EQ(editedLevelText(0, 12, grid, keys),
              "level 12 of world 0\n"
              "{0,0,0,1},{1,1,1,0},{2,2,2,2}\n"
              "0001|1110|2222|\n"
              "6204446ea22b08f58e5216e50837325f\n"
              "/* 12 */ \tcase 12: return new int[2]{5,6};\n");
    EXPECT_EQ(editedLevelFileName(0, 12), "EditedLevel-0-12.txt");
    EXPECT_EQ(editedLevelFileName(1, 3), "EditedLevel-1-3.txt");
}

}  // namespace
}  // namespace shunter
