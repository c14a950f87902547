// shunter-tool's count and generate commands, run as a designer runs them:
// one JSON document on standard output, or one line on standard error and
// status 2 with nothing on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/shunter_tool_run.h"
#include "tools/generator/level_gen_record.h"

namespace {

namespace fs = std::filesystem;

using shunter::testing::fileText;
using shunter::testing::runTool;
using shunter::testing::ToolRun;

// Takes a run that must have succeeded and gives its parsed answer. Parsing is told not to throw,
// so broken output comes back as a discarded value and the failure shows the text that was
// printed.
nlohmann::json answerOf(const ToolRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    nlohmann::json answer = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << run.out;
    return answer;
}

TEST(GeneratorCommands, CountGivesTheCountersFigures) {
    const shunter::TempFolder scratch;  // the tool's working folder
    const fs::path folder = scratch.path();
    // The single quotes keep the shell from reading the brackets of the grid as a file name
    // pattern.
    nlohmann::json exact = answerOf(runTool("count --grid '[[0,0,0,0],[1,1,1,1],[2,2,2,-1],[2,-1,-1,-1]]'", folder));
    EXPECT_EQ(exact, nlohmann::json::parse(R"({"solutions": 3, "branches": 6, "totalMoves": 6,
                                               "meter": [[2, 2], [4, 2], [1, 2]], "complete": true})"));

    nlohmann::json bounded =
        answerOf(runTool("count --max-positions 5 --grid '[[0,1,2,0],[1,2,0,1],[2,0,1,2],[-1,-1,-1,-1]]'", folder));
    // A count cut short by its bound still answers with status 0 and says so in "complete". Its
    // branches less its solutions then come to the bound itself, 5.
    EXPECT_EQ(bounded["complete"], false);
    EXPECT_EQ(bounded["branches"].get<int>() - bounded["solutions"].get<int>(), 5);
}

TEST(GeneratorCommands, GenerateWritesItsFileAgainFromTheSameSeed) {
    const shunter::TempFolder scratch;  // the tool's working folder
    const fs::path folder = scratch.path();
    // The words end in --out so that each run adds only its own file name; all that shapes the
    // levels stays the same.
    const std::string words = "generate --colors 3 --free 1 --count 4 --seed 9 --out";
    nlohmann::json first = answerOf(runTool(words + " first.csv", folder));
    nlohmann::json again = answerOf(runTool(words + " again.csv", folder));
    EXPECT_EQ(first["file"], "first.csv");
    EXPECT_EQ(first["kept"], 4);
    EXPECT_EQ(first["dropped"], again["dropped"]);

    const std::string text = fileText(folder / "first.csv");
    EXPECT_EQ(text, fileText(folder / "again.csv"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the header.
    ASSERT_EQ(text.rfind(shunter::LevelGenHeader, 0), 0u);
    // Three colours and one free dock make four docks of four slots: hence the leading 4;1, the
    // four groups in braces and the int[4,4].
    const std::regex record(R"(4;1;\d+;\d+;\d+;\d+;(\{[-0-9,]+\},?){4};/\* \d+\|\d+\|\d+\|\d+\*/ Levels\.Add\(new int\[4,4\]\{.*\}\)\$)");
    std::istringstream lines(text);
    std::string line;
    // Steps over the header, so that the loop sees records only.
    std::getline(lines, line);
    int records = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, record)) << line;
        ++records;
    }
    EXPECT_EQ(records, 4);
    // The line break stands before each record and not after it, so the file ends with the last
    // record's own text.
    EXPECT_NE(text.back(), '\n');

    // Without --out the file is named after the time it was started.
    nlohmann::json named = answerOf(runTool("generate --colors 2 --free 1 --count 1 --five", folder));
    const std::string name = named["file"];
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(LevelDB\d{1,2} \d{1,2} \d{1,2} \d{1,2}\.csv)"))) << name;
    EXPECT_TRUE(fs::exists(folder / name));
}

TEST(GeneratorCommands, BadInputIsOneLineOnStandardError) {
    const shunter::TempFolder scratch;  // the tool's working folder
    const fs::path folder = scratch.path();
    // Each entry breaks one thing: a missing or cut-off grid, a gap under a wagon, no docks, a
    // bound or count of zero, too few or too many colours or docks (12 and 5 make 17), a negative
    // number, or a folder that does not exist in the scratch folder.
    const char* cases[] = {
        "count",
        "count --grid '[[0,1],[1'",
        "count --grid '[[0,-1,1],[1,0,0]]'",
        "count --grid '[]'",
        "count --grid '[[0,1],[1,0]]' --max-positions 0",
        "generate --colors 1 --free 1 --count 2",
        "generate --colors 13 --free 1 --count 2",
        "generate --colors 3 --free -1 --count 2",
        "generate --colors 12 --free 5 --count 2",
        "generate --colors 3 --free 1",
        "generate --colors 3 --free 1 --count 0",
        "generate --colors 3 --free 1 --count 2 --seed -4",
        "generate --colors 3 --free 1 --count 2 --out missing-folder/levels.csv",
    };
    for (const char* words : cases) {
        SCOPED_TRACE(words);
        ToolRun run = runTool(words, folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // This has to come first: for an empty text, size() - 1 wraps round to the value find
        // gives when it finds nothing, and the next check would pass.
        ASSERT_FALSE(run.err.empty());
        // The first line break is also the last character, so there is exactly one line and it is
        // ended.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
