/*
 * Runs the command line tool through a shell and checks its contract: success is status 0 with
 * JSON on standard output, refusal is status 2 with one line on standard error. Most tests pass a
 * string of words to runTool and inspect the status, out and err it returns. The shell expands
 * those words, hence their quotes and printf substitutions. The last three tests use scratch
 * folders to check paths and files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/shunter_tool_run.h"

namespace {

using shunter::testing::runTool;
using shunter::testing::ToolRun;

// The single quotes belong to the text: they make the shell pass the grid as one word.
const char* LevelOne = "'[[0,0,0,0],[1,1,1,2],[2,2,2,-1],[1,-1,-1,-1]]'";

TEST(ShunterTool, CommandsAnswerInJson) {
    struct Case {
        std::string words;
        nlohmann::json expected;  // the keys given must hold these values
    };
    // Normalising puts the rows in text order: 0000, 1112, 222-1, 1-1-1-1 becomes 0000, 1-1-1-1,
    // 1112, 222-1. Read as from and to rows, the path has the last move first: row 1 is full until
    // its 2 goes to row 2, and only then can the 1 of row 3 join it.
    const Case cases[] = {
        {"hash --text abc", {{"hash", 1099313834}}},
        {"hash --text ''", {{"hash", 371857150}}},
        // One code unit for U+00E9, a surrogate pair for U+1F600.
        {"hash --text \"$(printf '\\303\\251')\"", {{"hash", 372029253}}},
        {"hash --text \"$(printf '\\360\\237\\230\\200')\"", {{"hash", 1126268081}}},
        {std::string("stamp --grid ") + LevelOne,
         {{"plain", "00001112222-11-1-1-1"}, {"normalised", "00001-1-1-11112222-1"}}},
        {"stamp --grid '[]'", {{"plain", ""}, {"normalisedHash", 371857150}}},
        {std::string("solve --grid ") + LevelOne,
         {{"solvable", true}, {"calculations", 3}, {"path", {{3, 1}, {1, 2}}}}},
        {std::string("solve --finder dfs --grid ") + LevelOne, {{"solvable", true}, {"memo", nlohmann::json::array()}}},
        // The table of level 1 knows the start: no work at all.
        {std::string("solve --table 0:1 --grid ") + LevelOne,
         {{"solvable", true}, {"calculations", 0}, {"path", nlohmann::json::array()}}},
        {"solve --grid '[[0,1,0,1],[1,0,1,0]]'", {{"solvable", false}, {"memo", nlohmann::json::array()}}},
        {"stamp-table --world 1 --levels 1", {{"lines", {"/* 0 */ \tcase 0: return new int[1]{371857150};\n"}}}},
    };
    for (const auto& c : cases) {
        ToolRun run = runTool(c.words);
        SCOPED_TRACE(c.words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The false turns off exceptions, so output that is not JSON comes back as a discarded
        // value and fails the next check.
        nlohmann::json answer = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << run.out;
        // Only the listed keys are compared, so an answer may hold more. A listed key missing from
        // the answer reads as null and fails.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(answer[key], value) << key;
    }
}

TEST(ShunterTool, SolveMemoEndsWithTheStart) {
    ToolRun start = runTool(std::string("stamp --grid ") + LevelOne);
    ToolRun solve = runTool(std::string("solve --grid ") + LevelOne);
    // auto copies the array out of the parsed temporary, which is gone after this line; a
    // reference would dangle.
    auto memo = nlohmann::json::parse(solve.out)["memo"];
    ASSERT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo.back(), nlohmann::json::parse(start.out)["normalisedHash"]);
}

TEST(ShunterTool, BadInputIsOneLineOnStandardError) {
    // The four printf cases are broken UTF-8: a byte that never occurs in it, a lead byte with no
    // follower, the encoded surrogate U+D800, and U+0001 spelled in two bytes instead of one.
    // solve refuses the empty grid that stamp accepts.
    const std::string cases[] = {
        "hash",
        "hash --text \"$(printf '\\377')\"",
        "hash --text \"$(printf '\\303')\"",
        "hash --text \"$(printf '\\355\\240\\200')\"",
        "hash --text \"$(printf '\\300\\201')\"",
        "stamp --grid '[[0,0],[1]]'",
        "stamp --grid '[[0,-2]]'",
        "stamp --grid 'not json'",
        "solve --grid '[]'",
        "solve --grid '[[-1,0]]'",
        std::string("solve --finder bfs --grid ") + LevelOne,
        std::string("solve --table 0 --grid ") + LevelOne,
        std::string("solve --table 2:1 --grid ") + LevelOne,
        std::string("solve --table 0:999 --grid ") + LevelOne,
        std::string("solve --finder dfs --table 0:1 --grid ") + LevelOne,
        "stamp-table --world 2",
        "stamp-table --world 0 --levels 1000",
        "stamp-table",
        "warp",
        "hash --txet abc",
        "hash --text a --text b",
        "level --world 0 --level 1 --edit --edit",
        "generate --colors 2 --free 1 --count 1 --out /dev/full",
        "design-levels --first-levels 1 --out \"$(head -c 5000 /dev/zero | tr '\\0' a)\"",
    };
    for (const auto& words : cases) {
        ToolRun run = runTool(words);
        SCOPED_TRACE(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Guards the next check: on empty text find gives npos and size() - 1 wraps round to the
        // same value, so the two would compare equal.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// The text of a refusal names what was wrong as the user wrote it.
TEST(ShunterTool, RefusalsSayWhatWasWrong) {
    struct Case {
        std::string words;
        std::string errorHas;
    };
    // The large colours sit at the edges of 64 bits. 18446744073709551615 is 2^64 - 1 and would
    // become -1, a legal cell, if forced into a signed 64-bit number; 9223372036854775808 is 2^63
    // and would turn negative. The message must show the number as typed.
    const Case cases[] = {
        {"warp", "unknown command 'warp'"},
        {"hash --txet abc", "unknown option '--txet'"},
        {"hash --text a --text b", "--text given twice"},
        {"level --world 0 --level 1 --edit --edit", "--edit given twice"},
        {"stamp --grid '[[18446744073709551615]]'", "colour 18446744073709551615 is above"},
        {"stamp --grid '[[18446744073709551614]]'", "colour 18446744073709551614 is above"},
        {"stamp --grid '[[9223372036854775808]]'", "colour 9223372036854775808 is above"},
        {"stamp --grid '[[-9223372036854775808]]'", "below -1 (-9223372036854775808)"},
        {"stamp --grid '[[1e30]]'", "must be an integer"},
        {"generate --colors 2 --free 1 --count 1 --out /dev/full", "cannot write the file '/dev/full'"},
        {"design-levels --first-levels 1 --out \"$(head -c 5000 /dev/zero | tr '\\0' a)\"", "cannot use the folder"},
    };
    for (const auto& c : cases) {
        ToolRun run = runTool(c.words);
        SCOPED_TRACE(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.errorHas), std::string::npos) << run.err;
        EXPECT_LT(run.err.size(), 400u) << "a refusal is one short line";
    }
}

TEST(ShunterTool, AFolderThatLoopsIsOneLine) {
    const shunter::TempFolder folder;
    const std::string loop = folder.file("loop");
    // The link points to itself, so resolving the path never reaches a folder.
    std::filesystem::create_directory_symlink(loop, loop);
    ToolRun run = runTool("design-levels --first-levels 1 --out '" + loop + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// A generator run with no free docks is a configuration like any other.
TEST(ShunterTool, GenerateTakesNoFreeDocks) {
    const shunter::TempFolder folder;
    const std::string file = folder.file("free0.txt");
    ToolRun run = runTool("generate --colors 2 --free 0 --count 1 --out '" + file + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out, nullptr, false)["file"], file) << run.out;
}

// design-levels replaces its files whole: a write that fails part way (here
// the file size limit, as a full disk would) leaves the old files as they
// were and no pieces beside them.
TEST(ShunterTool, DesignLevelsLeavesNoTruncatedFiles) {
    const shunter::TempFolder scratch;
    const std::string folder = scratch.file("levels");
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    const std::string old = "the old list\n";
    for (const char* name : {"world0.txt", "world1.txt", "editor.txt"}) std::ofstream(folder + "/" + name) << old;
    // An ignored signal stays ignored across exec, so a write past the limit of 0 returns an error
    // instead of killing the tool. exec puts the tool in the shell's place, so the status is the
    // tool's own.
    ToolRun run = shunter::testing::runShellLine("trap '' XFSZ; ulimit -f 0; exec '" SHUNTER_TOOL_PATH
                           "' design-levels --first-levels 1 --deals 1 --threads 1 --out '" + folder + "'");
    EXPECT_EQ(run.status, 2) << run.err;
    for (const char* name : {"world0.txt", "world1.txt", "editor.txt"}) {
        EXPECT_EQ(shunter::testing::fileText(folder + "/" + name), old) << name;
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + name + ".part")) << name;
    }
}

}  // namespace
