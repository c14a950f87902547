// The level, catalogue, design-levels and daily commands through the real program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/shunter_tool_run.h"

namespace {

using shunter::testing::fileText;
using shunter::testing::runTool;
using shunter::testing::ToolRun;

TEST(LevelTool, LevelCommand) {
    struct Case {
        const char* arguments;
        const char* json;
    };
    const Case cases[] = {
        {"level --world 0 --level 1",
         R"({"boss":false,"grid":[[0,0,0,0],[1,1,1,2],[2,2,2,-1],[1,-1,-1,-1]],"moves":0,"time":0})"},
        {"level --world 1 --level 5",
         R"({"boss":false,"grid":[[0,4,0,5],[0,5,1,3],[5,3,1,2],[4,3,0,1],[2,4,2,1],[2,5,3,4],[-1,-1,-1,-1]],"moves":0,"time":90})"},
        {"level --edit --level 1", R"({"boss":false,"grid":[[0,0,0,0],[1,1,1,1],[2,2,2,2],[-1,-1,-1,-1]],"moves":0,"time":0})"},
    };
    for (const Case& k : cases) {
        const ToolRun run = runTool(k.arguments);
        EXPECT_EQ(run.status, 0) << k.arguments << ": " << run.err;
        // Both sides are parsed first, so key order and spacing in the output do not matter.
        EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(k.json)) << k.arguments;
    }
    const ToolRun boss = runTool("level --world 1 --level 90");
    // The status is not checked here, but a failed run would still show, because parse throws on
    // text that is not JSON, empty output included.
    const nlohmann::json level90 = nlohmann::json::parse(boss.out);
    EXPECT_EQ(level90["boss"], true);
    EXPECT_EQ(level90["time"], 100);
    EXPECT_EQ(level90["moves"], 83);
    EXPECT_EQ(level90["grid"].size(), 12u);
}

TEST(LevelTool, BadArgumentsPrintOneLineAndNothingElse) {
    struct Case {
        const char* arguments;
        const char* error;
    };
    // The numbers lie just outside their ranges, such as 146 for 145 levels and 0 where counting
    // starts at 1. February 30 has the right form, so it is refused only if the date is checked
    // against the calendar.
    const Case cases[] = {
        {"level --world 0 --level 146", "option --level must be from 1 to 145"},
        {"level --world 1 --level 0", "option --level must be from 1 to 91"},
        {"level --edit --level 47", "option --level must be from 1 to 46"},
        {"level --world 2 --level 1", "option --world must be from 0 to 1"},
        {"level --world 0", "missing option --level"},
        {"level --world 0 --level one", "option --level must be a whole number"},
        {"catalogue", "say --check"},
        {"design-levels --out /no/such/folder", "no folder /no/such/folder"},
        {"design-levels --seed -4", "option --seed must be from 0"},
        {"daily", "missing option --date"},
        {"daily --date 2026-02-30", "--date: not a date YYYY-MM-DD: 2026-02-30"},
        {"daily --date tomorrow", "--date: not a date"},
    };
    for (const Case& k : cases) {
        const ToolRun run = runTool(k.arguments);
        EXPECT_EQ(run.status, 2) << k.arguments;
        // Errors go to the error stream alone, so a caller that reads the output finds nothing to
        // take for an answer.
        EXPECT_EQ(run.out, "") << k.arguments;
        EXPECT_NE(run.err.find(k.error), std::string::npos) << k.arguments << ": " << run.err;
        // The first newline must also be the last character, which means exactly one line. With
        // empty text both sides would wrap to the same value and agree, so the search for the
        // message above is what rules that out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << k.arguments;
    }
}

// A designer looks ahead at the daily puzzles: the same answer on every run.
TEST(LevelTool, DailyPrintsTheDaysGrid) {
    const ToolRun run = runTool("daily --date 2026-12-25");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json day = nlohmann::json::parse(run.out);
    EXPECT_EQ(day["date"], "2026-12-25");
    EXPECT_EQ(day["weekday"], "Friday");
    EXPECT_EQ(day["key"], "daily.20261225");
    EXPECT_EQ(day["shape"], "9x4");
    EXPECT_EQ(day["meetsRules"], true);
    // Nine docks of four hold 36 cells; four are empty, and the other 32 are eight colours of four
    // wagons.
    EXPECT_EQ(day["grid"], nlohmann::json::parse("[[6,0,7,-1],[3,6,3,-1],[7,3,0,1],[1,1,2,2],[5,5,4,0],"
                                                 "[2,2,5,6],[4,4,6,7],[0,7,1,3],[4,5,-1,-1]]"));
    EXPECT_EQ(day["shortest"], 33);
    // The line has one entry per move, so its length equals the shortest count.
    EXPECT_EQ(day["line"].size(), 33u);
    EXPECT_GT(day["trapDensity"].get<double>(), 0.0);
    EXPECT_LE(day["trapMoves"].get<int>(), day["movesLookedAt"].get<int>());
    // A second start of the program must print the same bytes, and the next day must print others.
    EXPECT_EQ(runTool("daily --date 2026-12-25").out, run.out);
    EXPECT_NE(runTool("daily --date 2026-12-26").out, run.out);
}

TEST(LevelTool, DesignLevelsIsReproducible) {
    const shunter::TempFolder base;
    std::string texts[2];
    for (int run = 0; run < 2; ++run) {
        // The folder has to exist before the tool runs, as design-levels refuses an --out folder
        // it cannot find.
        const std::filesystem::path folder = std::filesystem::path(base.path()) / std::to_string(run);
        std::filesystem::create_directories(folder);
        // The first run uses one thread and the second two, so equal files also show that the
        // thread count does not change the design.
        const ToolRun design = runTool("design-levels --seed 11 --first-levels 2 --deals 1 --threads " +
                                   std::to_string(run + 1) + " --out " + folder.string());
        EXPECT_EQ(design.status, 0) << design.err;
        EXPECT_EQ(nlohmann::json::parse(design.out)["seed"], 11);
        // The three files are joined in the same order for both runs, so one comparison covers
        // them all.
        for (const char* name : {"world0.txt", "world1.txt", "editor.txt"}) texts[run] += fileText(folder / name);
    }
    // Two empty results would compare equal, so the first must hold some text.
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0].find("seed 11\n"), std::string::npos);
}

}  // namespace
