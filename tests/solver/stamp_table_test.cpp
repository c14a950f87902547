/*
 * Checks the stamp tables along their whole path: a search over each level's grid yields a list of
 * position hashes, the list becomes one line of text, and the parser turns such lines back into
 * lists. The text tests cover the line format, the round trip and the error messages; the
 * generator tests run the search on small hand-made grids. The last tests look at the compiled
 * tables, first by known sizes and missing levels, then by generating both worlds again from the
 * catalogue and comparing line by line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_store.h"
#include "core/stamp.h"
#include "levels/levels_db.h"
#include "solver/delivery_stamp_cache.h"
#include "solver/stamp_table_generator.h"
#include "solver/stamp_table_text.h"

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

// Each row is a dock and -1 a free cell. One move wins: the 2 at the end of the second dock goes
// to the third.
const Rows LevelOne = {{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}};

TEST(StampTableText, LineOfALevel) {
    const std::vector<int32_t> hashes = {-294346562, -1556182474, 2083059638};
    EXPECT_EQ(stampTableLine(1, hashes), "/* 1 */ \tcase 1: return new int[3]{-294346562,-1556182474,2083059638};\n");
    // A level whose search failed has nothing to list: the braces stay a pair.
    EXPECT_EQ(stampTableLine(12, {}), "/* 12 */ \tcase 12: return new int[0]{};\n");
}

TEST(StampTableText, ReadsWhatItWrites) {
    // One entry, none, and both ends of the 32-bit range. The lowest value is written as a
    // subtraction because 2147483648 does not fit a 32-bit int before the minus is applied.
    const std::vector<std::vector<int32_t>> levels = {{371857150}, {}, {1, -2, 2147483647, -2147483647 - 1}};
    std::string text;
    // The index serves as the level number, since the parser expects levels in order from 0.
    for (size_t level = 0; level < levels.size(); ++level) text += stampTableLine(static_cast<int>(level), levels[level]);
    StampTable table = parseStampTable(text, "table.txt");
    EXPECT_EQ(table.error, "");
    EXPECT_EQ(table.levels, levels);
    // Line ends written on another system read the same.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parseStampTable(crlf, "table.txt").levels, levels);
}

TEST(StampTableText, ErrorsNameFileAndLine) {
    const std::string good0 = "/* 0 */ \tcase 0: return new int[1]{371857150};\n";
    struct Case {
        std::string text;
        std::string error;  // the start of the message
    };
    const Case cases[] = {
        {"/* 1 */ \tcase 1: return new int[0]{};\n", "t.txt:1: expected the line of level 0"},
        {good0 + "/* 1 */ case 1: return new int[0]{};\n", "t.txt:2: expected the line of level 1"},
        {good0 + "/* 1 */ \tcase 1: return new int[2]{5};\n", "t.txt:2: says 2 entries but lists 1"},
        {good0 + "/* 1 */ \tcase 1: return new int[2]{5,5};\n", "t.txt:2: entry 5 is listed twice"},
        {good0 + "/* 1 */ \tcase 1: return new int[1]{x};\n", "t.txt:2: entry 1 is not a 32-bit number"},
        {good0 + "/* 1 */ \tcase 1: return new int[1]{2147483648};\n", "t.txt:2: entry 1 is not a 32-bit number"},
        {good0 + "/* 1 */ \tcase 1: return new int[2]{1 2};\n", "t.txt:2: expected \",\" or \"}\""},
        {good0 + "/* 1 */ \tcase 1: return new int[1]{1}", "t.txt:2: expected \"};\""},
        {good0 + "/* 1 */ \tcase 1: return new int[1]{1", "t.txt:2: expected \",\" or \"}\" after entry 1"},
        {good0 + "/* 1 */ \tcase 1: return new int[]{};\n", "t.txt:2: expected the entry count"},
        {good0 + "\n", "t.txt:2: expected the line of level 1"},
    };
    for (const auto& c : cases) {
        StampTable table = parseStampTable(c.text, "t.txt");
        // Only the start of the message is compared, so a case may leave out its tail; the full
        // text is printed on a mismatch.
        EXPECT_EQ(table.error.substr(0, c.error.size()), c.error) << table.error;
        // An error drops everything, even the level 0 line that parsed well before it.
        EXPECT_TRUE(table.levels.empty());
    }
}

TEST(StampTableGenerator, LinesFromHandMadeGrids) {
    // Level 0 the empty grid, level 1 the first catalogue level, level 2 a
    // dead end, level 3 the first level again with its docks turned around.
    const std::vector<Delivery> grids = {
        Delivery(),
        Delivery::fromRows(LevelOne),
        Delivery::fromRows({{0, 1, 0, 1}, {1, 0, 1, 0}}),
        Delivery::fromRows({LevelOne[3], LevelOne[2], LevelOne[1], LevelOne[0]}),
    };
    std::vector<int> written;
    StampTableGenerator generator([&](int world, int level) {
        EXPECT_EQ(world, 1);
        return grids[level];
    }, [&](int level, const std::string&) { written.push_back(level); });
    const std::vector<std::string> lines = generator.startGeneratingCash(1, 4);
    // The hashes run from the won position back to the start. Each stamp joins the cells of the
    // docks in a normalised order: the first reads 0000, 1111, four free cells, 2222, and the
    // third is LevelOne itself with 1 -1 -1 -1 placed ahead of 1112.
    const std::string h = std::to_string(stampHashAscii("00001111-1-1-1-12222")) + "," +
                          std::to_string(stampHashAscii("0000111-11-1-1-12222")) + "," +
                          std::to_string(stampHashAscii("00001-1-1-11112222-1"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "/* 0 */ \tcase 0: return new int[1]{371857150};\n");
    EXPECT_EQ(lines[1], "/* 1 */ \tcase 1: return new int[3]{" + h + "};\n");
    // Both docks are full, so no move exists and the failed search lists nothing.
    EXPECT_EQ(lines[2], "/* 2 */ \tcase 2: return new int[0]{};\n");
    // The flag tells of level 3, the last one run; the failure of level 2 does not stick.
    EXPECT_TRUE(generator.lastLevelSolved);
    // Each level starts from an empty memo: the turned-around first level
    // ends in the same won position but starts elsewhere in the memo order.
    EXPECT_NE(lines[3].find("{" + std::to_string(stampHashAscii("00001111-1-1-1-12222"))), std::string::npos);
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3}));
    // A level done on its own must give the same line as within the run, so nothing may carry over
    // from its neighbours.
    EXPECT_EQ(generator.SaveDeliveryStampMatrix(3), lines[3]);
}

// While the routine runs the solver is marked running; each level's number is
// logged once its line is made.
TEST(StampTableGenerator, MarksTheSolverRunningAndLogsEachLevel) {
    std::vector<std::string> logged;
    std::vector<bool> runningWhileWritten;
    // The callback is handed to the constructor before the generator can be named, so it goes
    // through this pointer, which must be set before the run starts.
    StampTableGenerator* self = nullptr;
    StampTableGenerator generator([](int, int level) { return level == 0 ? Delivery() : Delivery::fromRows(LevelOne); },
                                  [&](int, const std::string&) {
                                      // Sampled inside the callback, because the flag is down
                                      // again once the run returns.
                                      runningWhileWritten.push_back(self->_SolutionFinderThreadRunning);
                                  });
    self = &generator;
    generator.log = [&logged](const std::string& line) { logged.push_back(line); };
    EXPECT_FALSE(generator._SolutionFinderThreadRunning);
    generator.startGeneratingCash(0, 3);
    EXPECT_FALSE(generator._SolutionFinderThreadRunning);
    EXPECT_EQ(runningWhileWritten, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(logged, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(DeliveryStampCache, CompiledTables) {
    // A table that failed to parse has no levels, so the test stops here instead of failing on
    // every size below.
    ASSERT_EQ(builtInStampTable(0).error, "");
    ASSERT_EQ(builtInStampTable(1).error, "");
    const DeliveryStampCache world0;
    const DeliveryStampCache2 world1;
    // The four tutorial grids are the same in both worlds and given whole.
    const size_t tutorialSizes[] = {3, 6, 7, 8};
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(world0.getClassicDeliveryStampCache(level).size(), tutorialSizes[level - 1]) << level;
        EXPECT_EQ(world1.getClassicDeliveryStampCache(level).size(), tutorialSizes[level - 1]) << level;
    }
    // World-1 level 5 is given whole as well.
    EXPECT_EQ(world1.getClassicDeliveryStampCache(5).size(), 31u);
    for (auto table : {world0.getClassicDeliveryStampCache(0), world1.getClassicDeliveryStampCache(0)})
        EXPECT_EQ(std::vector<int32_t>(table.begin(), table.end()), std::vector<int32_t>{371857150});
    struct Missing {
        int world, level;
    };
    // Level numbers without a table, negative ones included, give an empty result.
    for (Missing missing : {Missing{0, 146}, Missing{1, 92}, Missing{0, -1}, Missing{1, 1000}}) {
        auto table = missing.world == 0 ? world0.getClassicDeliveryStampCache(missing.level)
                                        : world1.getClassicDeliveryStampCache(missing.level);
        EXPECT_TRUE(table.empty()) << missing.world << ":" << missing.level;
    }
    EXPECT_TRUE(builtInStampTable(2).levels.empty());
}

// The tables are generated from the catalogue; they must never drift from it.
TEST(DeliveryStampCache, CompiledTablesMatchTheCatalogue) {
    ASSERT_EQ(builtInCatalogue().error, "");
    for (int world : {0, 1}) {
        MemorySettingsStore settings;
        LevelsDB levels(settings);
        levels.load(world);
        const std::vector<Delivery>& grids = world == 0 ? levels.Levels : levels.Levels2;
        // The grids are held by reference, so `levels` has to outlive the generator.
        StampTableGenerator generator([&](int, int level) { return grids[level]; });
        const std::vector<std::string> lines = generator.startGeneratingCash(world, static_cast<int>(grids.size()));
        const StampTable& compiled = builtInStampTable(world);
        // Sizes must agree before the loop, which indexes the compiled levels by the count of
        // generated lines.
        ASSERT_EQ(compiled.levels.size(), lines.size()) << "world " << world;
        for (size_t level = 0; level < lines.size(); ++level)
            EXPECT_EQ(stampTableLine(static_cast<int>(level), compiled.levels[level]), lines[level])
                << "world " << world << " level " << level
                << ": regenerate with shunter-tool stamp-table --world " << world;
    }
}

}  // namespace
}  // namespace shunter
