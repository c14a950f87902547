#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/shunter_tool_run.h"

namespace {

using shunter::testing::runTool;
using shunter::testing::ToolRun;

const char* LevelOne = "'[[0,0,0,0],[1,1,1,2],[2,2,2,-1],[1,-1,-1,-1]]'";

TEST(ShunterTool, CommandsAnswerInJson) {
    struct Case {
        std::string words;
        nlohmann::json expected;  // the keys given must hold these values
    };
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
        nlohmann::json answer = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << run.out;
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(answer[key], value) << key;
    }
}

TEST(ShunterTool, SolveMemoEndsWithTheStart) {
    ToolRun start = runTool(std::string("stamp --grid ") + LevelOne);
    ToolRun solve = runTool(std::string("solve --grid ") + LevelOne);
    auto memo = nlohmann::json::parse(solve.out)["memo"];
    ASSERT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo.back(), nlohmann::json::parse(start.out)["normalisedHash"]);
}

TEST(ShunterTool, BadInputIsOneLineOnStandardError) {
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
    };
    for (const auto& words : cases) {
        ToolRun run = runTool(words);
        SCOPED_TRACE(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
