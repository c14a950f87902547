/*
 * Checks the plain text format for level lists, both reading and writing. A list has an optional
 * seed and numbered levels, each a header line with shape and limits followed by one line of cells
 * per dock. Parsing yields either a whole list or an error naming file and line, so the tests look
 * at the list first and the message second.
 */
#include "levels/level_list_text.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(LevelListText, ReadsLevelsLimitsSeedAndComments) {
    const char* text =
        "# a list\n"
        "seed 42\n"
        "\n"
        "level 1 2x3 time 90 moves 40  # note\n"
        "0 1 .\n"
        "1 0 . # trailing\n"
        "level 2 1x2\n"
        ". .\n";
    LevelListParse parse = parseLevelList(text, "list.txt");
    ASSERT_TRUE(parse.list) << parse.error;
    EXPECT_EQ(parse.list->seed, 42u);
    ASSERT_EQ(parse.list->levels.size(), 2u);
    const LevelEntry& first = parse.list->levels[0];
    // The shape 2x3 means two docks of three slots. A dot becomes -1, and the remarks after # do
    // not count as cells.
    EXPECT_EQ(first.grid, Delivery::fromRows({{0, 1, -1}, {1, 0, -1}}));
    EXPECT_EQ(first.timeLimit, 90);
    EXPECT_EQ(first.moveLimit, 40);
    EXPECT_EQ(parse.list->levels[1].grid, Delivery::fromRows({{-1, -1}}));
    // A limit left out of the header reads as 0, just like the 0 the writer is given for an absent
    // limit below.
    EXPECT_EQ(parse.list->levels[1].timeLimit, 0);
}

TEST(LevelListText, WrittenListReadsBackTheSame) {
    LevelList list;
    list.seed = 7;
    // One level has only a time limit and the other only a move limit, so swapping or dropping
    // either would show.
    list.levels.push_back({1, Delivery::fromRows({{0, 0, 1, 1}, {1, 1, 0, 0}, {-1, -1, -1, -1}}), 30, 0, "a note"});
    list.levels.push_back({2, Delivery::fromRows({{2, -1}, {2, -1}}), 0, 12, ""});
    const std::string text = writeLevelList(list, {"Header", ""});
    LevelListParse parse = parseLevelList(text, "written.txt");
    ASSERT_TRUE(parse.list) << parse.error;
    EXPECT_EQ(parse.list->seed, list.seed);
    ASSERT_EQ(parse.list->levels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(parse.list->levels[i].grid, list.levels[i].grid);
        EXPECT_EQ(parse.list->levels[i].timeLimit, list.levels[i].timeLimit);
        EXPECT_EQ(parse.list->levels[i].moveLimit, list.levels[i].moveLimit);
    }
    // Notes are written as comments and so are lost on reading. The parsed list is therefore
    // compared with a copy whose notes are cleared, not with the original.
    EXPECT_EQ(writeLevelList(*parse.list, {"Header", ""}), writeLevelList([&] {
                  LevelList plain = list;
                  for (auto& level : plain.levels) level.note.clear();
                  return plain;
              }(), {"Header", ""}));
}

TEST(LevelListText, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank lines count towards the line number. A level that runs short is blamed on its header,
    // a bad cell or dock on its own line. Cells fill a dock from the first slot, so '. 0' leaves a
    // wagon above a gap. '-1' is refused although it is the value an empty slot has in memory. 3x9
    // breaks the limit of 8 slots, not that of 16 docks.
    const Case cases[] = {
        {"level 1 2x2\n0 0\n", "w.txt:1: level 1 ends after 1 of its 2 docks"},
        {"\nlevel 1 1x1\n0\nlevel 2 3x1\n0\n", "w.txt:4: level 2 ends after 1 of its 3 docks"},
        {"level 1 2x2\n0 0\n0\n", "w.txt:3: dock 1 of level 1 has 1 cells, the level has 2 slots"},
        {"level 1 1x2\n. 0\n", "w.txt:2: a wagon above an empty slot"},
        {"level 1 1x2\n0 10\n", "w.txt:2: cell '10' is neither a colour 0-9 nor '.'"},
        {"level 1 1x2\n0 -1\n", "w.txt:2: cell '-1' is neither a colour 0-9 nor '.'"},
        {"level 1 1x2\n0 x\n", "w.txt:2: cell 'x' is neither a colour 0-9 nor '.'"},
        {"\n\nlevel 2 1x1\n0\n", "w.txt:3: level 2 where level 1 comes next"},
        {"level 1 0x4\n", "w.txt:1: shape 0x4 outside 1x1..16x8"},
        {"level 1 3x9\n", "w.txt:1: shape 3x9 outside 1x1..16x8"},
        {"level 1 4by4\n", "w.txt:1: expected 'level N DOCKSxSLOTS [time S] [moves M]'"},
        {"level\n", "w.txt:1: expected 'level N DOCKSxSLOTS [time S] [moves M]'"},
        {"level 1 1x1 speed 3\n0\n", "w.txt:1: unknown word 'speed'"},
        {"level 1 1x1 time\n0\n", "w.txt:1: 'time' needs a number of 0 or more"},
        {"level 1 1x1 moves -5\n0\n", "w.txt:1: 'moves' needs a number of 0 or more"},
        {"seed 1\nseed 2\n", "w.txt:2: a second seed line"},
        {"seed x\n", "w.txt:1: expected 'seed N'"},
        {"# fine\nwagon 1\n", "w.txt:2: expected 'level' or 'seed', found 'wagon'"},
    };
    for (const Case& k : cases) {
        LevelListParse parse = parseLevelList(k.text, "w.txt");
        // A fault yields no list at all, not the levels read before it.
        EXPECT_FALSE(parse.list) << k.text;
        EXPECT_EQ(parse.error, k.error) << k.text;
    }
}

TEST(LevelListText, EmptyTextIsAnEmptyList) {
    LevelListParse parse = parseLevelList("# nothing yet\n", "empty.txt");
    ASSERT_TRUE(parse.list);
    EXPECT_TRUE(parse.list->levels.empty());
    // The seed stays unset, which is distinct from a seed of 0.
    EXPECT_FALSE(parse.list->seed);
}

}  // namespace
}  // namespace shunter
