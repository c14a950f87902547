/*
 * Runs the level generator on seeded random numbers and in-memory sinks, and checks the written
 * text, the kept records and the outcome counters against each other. Most tests build a
 * GeneratorRun, which fills in a configuration and starts the generator, and then call
 * runConfiguration until enough levels are kept or the run gives up. Grids are read back from the
 * record text with parseMatrixText, so that a separate LevelGenSolutionFinder can count them
 * again. The configuration sequence tests generate nothing: they set iterations by hand and step
 * with advanceConfiguration.
 */
#include "tools/generator/level_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shunter {
namespace {

// The rows of a matrix text such as {1,0},{0,-1}.
LevelGenMatrix parseMatrixText(const std::string& text) {
    // A first pass makes one row per opening brace, so that the second can index rows by the
    // closing braces seen so far. For {1,0},{0,-1} it makes two empty rows; 1 and 0 go to row 0,
    // the first closing brace moves dock to 1, and 0 and -1 go to row 1. Numbers must stand inside
    // braces, or the index has no row.
    LevelGenMatrix rows;
    for (char c : text) {
        if (c == '{') rows.emplace_back();
    }
    std::istringstream in(text);
    size_t dock = 0;
    char c;
    while (in >> c) {
        if (c == '}') ++dock;
        if (c == '{' || c == ',' || c == '}') continue;
        // The character just read can be a digit or a minus sign, so it goes back into the stream
        // and the number is read whole, -1 included.
        in.putback(c);
        int cell;
        in >> cell;
        rows[dock].push_back(cell);
    }
    return rows;
}

// The generator is built from the random source, the sink and a callback that holds this, so the
// members it uses are declared, and therefore constructed, before it. A copy would keep logging
// into the object it was copied from, so a run stays where it was built.
struct GeneratorRun {
    SeededLevelGenRandom rnd;
    StringLevelGenSink sink;
    std::vector<std::string> log;
    LevelGenerator generator;

    GeneratorRun(uint32_t seed, LevelGenConfiguration config, int levels)
        : rnd(seed), generator(rnd, sink, [this](const std::string& line) { log.push_back(line); }) {
        // The settings go in before start(). After it the sink already holds LevelGenHeader, which
        // is why runs that keep no level still compare equal to the header.
        generator.colors = config.colors;
        generator.freeSlots = config.freeSlots;
        generator.isFive = config.isFive;
        generator.reshuffleFreeSlots = config.reshuffleFreeSlots;
        generator.MAXLevelsToGenerate = levels;
        generator.start();
    }
};

// The fields are colours, free docks, five slots instead of four, and reshuffling: {3, 1, true,
// true} is three colours and one free dock, five slots deep, with the free docks reshuffled.
const std::vector<LevelGenConfiguration> Configurations = {
    {2, 1, false, true}, {3, 1, true, true}, {3, 1, false, false}, {4, 1, false, true}, {5, 1, true, true},
};

TEST(LevelGenerator, SameSeedWritesTheSameFile) {
    for (const auto& config : Configurations) {
        // Two runs with seed 42 must agree in text and in log, while seed 43 must differ, which
        // shows that the seed reaches the levels. The results of runConfiguration are not checked,
        // as the comparison also holds for runs that give up.
        GeneratorRun first(42, config, 4), again(42, config, 4), other(43, config, 4);
        first.generator.runConfiguration(1000);
        again.generator.runConfiguration(1000);
        other.generator.runConfiguration(1000);
        EXPECT_EQ(first.sink.text, again.sink.text);
        EXPECT_EQ(first.log, again.log);
        EXPECT_NE(first.sink.text, other.sink.text);
    }
}

TEST(LevelGenerator, ASeedGivesTheSameLevelsOnEveryBuild) {
    // Designers pass seeds around: the draws and the levels made from a seed
    // must not change with the compiler, the library or a refactoring.
    SeededLevelGenRandom draws(1);
    // These values pin the random stream by itself. If they hold and the level text below does
    // not, the change is in how the generator uses its draws.
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(draws.Next(0, 100));
    EXPECT_EQ(first, (std::vector<int>{41, 99, 72, 93, 0, 12, 30, 99}));

    GeneratorRun run(42, {4, 1, true, true}, 2);
    ASSERT_TRUE(run.generator.runConfiguration(1000));
    // Each line holds its grid twice, first plain and then inside the Levels.Add text, and the
    // four numbers after 5;1 come back in the comment between them. The 5 is four colours plus one
    // free dock. Four colours of five wagons fill 20 of the 25 cells, so each grid has five cells
    // of -1.
    EXPECT_EQ(run.sink.text,
              std::string(LevelGenHeader) +
                  "\n5;1;8;175;307;21;{0,3,0,1,1},{1,0,3,2,-1},{3,2,2,3,2},{2,1,1,0,3},{0,-1,-1,-1,-1};"
                  "/* 8|175|307|21*/ Levels.Add(new int[5,5]{{0,3,0,1,1},{1,0,3,2,-1},{3,2,2,3,2},{2,1,1,0,3},"
                  "{0,-1,-1,-1,-1}})$"
                  "\n5;1;12;176;299;14;{0,1,1,2,0},{2,2,3,0,1},{3,0,2,3,-1},{1,3,0,1,3},{2,-1,-1,-1,-1};"
                  "/* 12|176|299|14*/ Levels.Add(new int[5,5]{{0,1,1,2,0},{2,2,3,0,1},{3,0,2,3,-1},{1,3,0,1,3},"
                  "{2,-1,-1,-1,-1}})$");
}

TEST(LevelGenerator, FileIsTheHeaderAndOneLinePerKeptLevel) {
    GeneratorRun run(7, {3, 1, false, true}, 5);
    ASSERT_TRUE(run.generator.runConfiguration(1000));
    std::string expected = LevelGenHeader;
    // The newline goes before each record, so the file does not end with one.
    for (const auto& record : run.generator.records()) expected += "\n" + formatLevelGenRecord(record);
    EXPECT_EQ(run.sink.text, expected);
    EXPECT_EQ(run.generator.records().size(), 5u);
    EXPECT_EQ(run.generator.id, 5);
    EXPECT_EQ(run.generator.iterations, 5);
}

TEST(LevelGenerator, KeptLevelsCarryTheirOwnCounts) {
    for (const auto& config : Configurations) {
        GeneratorRun run(11, config, 4);
        run.generator.runConfiguration(1000);
        ASSERT_FALSE(run.generator.records().empty());
        std::set<std::string> texts;
        for (const auto& record : run.generator.records()) {
            SCOPED_TRACE(record.Matrix);
            // Printing the parsed grid must give back the same text; only then do the counts below
            // belong to the grid that was written.
            LevelGenMatrix grid = parseMatrixText(record.Matrix);
            EXPECT_EQ(printMatrix(grid), record.Matrix);
            EXPECT_TRUE(texts.insert(record.Matrix).second) << "a grid written twice";
            // True means the grid may be kept, whatever the name suggests.
            EXPECT_TRUE(scanforStupidLevels(grid));
            // Slots counts docks, so three colours and one free dock give 4; the depth of a dock
            // is slotsPerDock.
            EXPECT_EQ(record.Slots, config.colors + config.freeSlots);
            EXPECT_EQ(record.FreeSlots, config.freeSlots);
            EXPECT_EQ(record.slotsPerDock, config.isFive ? 5 : 4);

            // A new finder sees nothing but the grid, so a record carrying another level's counts
            // would fail here.
            LevelGenSolutionFinder counter;
            counter.delivery = Delivery::fromRows(grid);
            counter.findSolution();
            EXPECT_EQ(record.Solutions, counter.Solutions);
            EXPECT_LE(record.Solutions, LevelGenerator::EasySolutions);
            EXPECT_EQ(record.Branches, counter.branchesTotal);
            EXPECT_EQ(record.TotalPossibleMovesLeadToSuccess, counter.GetTotalPossibleMovesLeadToSuccess());
        }
    }
}

TEST(LevelGenerator, EveryColourFillsEachLayerOnce) {
    // Without the random moves each slot layer is a permutation of the colours
    // and the free docks stay empty at the end; with them, only the wagon
    // counts hold, but still without gaps.
    for (bool reshuffle : {false, true}) {
        SCOPED_TRACE(reshuffle ? "reshuffled" : "free docks left at the end");
        const LevelGenConfiguration config{5, 1, true, reshuffle};
        GeneratorRun run(5, config, 6);
        run.generator.runConfiguration(1000);
        ASSERT_FALSE(run.generator.records().empty());
        for (const auto& record : run.generator.records()) {
            LevelGenMatrix grid = parseMatrixText(record.Matrix);
            ASSERT_EQ(grid.size(), 6u);
            std::map<int, int> wagons;
            for (const auto& dock : grid) {
                ASSERT_EQ(dock.size(), 5u);
                bool sawEmpty = false;
                for (int cell : dock) {
                    if (cell >= 0) ++wagons[cell];
                    // The flag is updated after the check, so only a wagon behind an empty slot
                    // fails: 2,-1,-1 passes and -1,2 does not.
                    EXPECT_FALSE(sawEmpty && cell >= 0) << record.Matrix;
                    sawEmpty = sawEmpty || cell < 0;
                }
            }
            // Each colour has one dock's worth of wagons, 25 in the 30 cells of six docks.
            EXPECT_EQ(wagons, (std::map<int, int>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
            if (reshuffle) continue;
            for (int slot = 0; slot < 5; ++slot) {
                std::set<int> layer;
                // A set drops duplicates, so a colour met twice in a layer leaves another one
                // missing and the comparison fails.
                for (int dock = 0; dock < 5; ++dock) layer.insert(grid[dock][slot]);
                EXPECT_EQ(layer, (std::set<int>{0, 1, 2, 3, 4})) << record.Matrix;
            }
            EXPECT_EQ(grid[5], LevelGenLine(5, -1));
        }
    }
}

TEST(LevelGenerator, DropsTheSillyTheRepeatedAndTheEasy) {
    // Two colours over four slots with one free dock have only a handful of
    // distinct grids: asking for many more ends in repeats, and the run gives up.
    GeneratorRun run(3, {2, 1, false, false}, 1000);
    EXPECT_FALSE(run.generator.runConfiguration(300));
    const auto& g = run.generator;
    EXPECT_GT(g.outcomes(LevelGenOutcome::Kept), 0);
    EXPECT_GT(g.outcomes(LevelGenOutcome::Stupid), 0);
    EXPECT_GT(g.outcomes(LevelGenOutcome::Repeated), 0);
    EXPECT_EQ(g.dropped(), g.outcomes(LevelGenOutcome::Stupid) + g.outcomes(LevelGenOutcome::Repeated) +
                               g.outcomes(LevelGenOutcome::Easy));
    EXPECT_EQ(g.id, g.outcomes(LevelGenOutcome::Kept));

    int stupid = 0, checked = 0;
    for (const auto& line : run.log) {
        stupid += line == "Stupid delivery dropped";
        // Searching backwards from position 0 matches only the start of the line, so the grid
        // printed after the prefix does not matter. Stupid and repeated grids must not log this
        // line, or the sum below would not match.
        checked += line.rfind("Cheking Solution:{", 0) == 0;
    }
    EXPECT_EQ(stupid, g.outcomes(LevelGenOutcome::Stupid));
    // Every grid tried is counted once: the kept and the easy ones.
    EXPECT_EQ(checked, g.outcomes(LevelGenOutcome::Kept) + g.outcomes(LevelGenOutcome::Easy));

    // Many free docks make easy levels.
    GeneratorRun roomy(3, {2, 3, false, true}, 3);
    roomy.generator.runConfiguration(300);
    EXPECT_GT(roomy.generator.outcomes(LevelGenOutcome::Easy), 0);
    int easy = 0;
    for (const auto& line : roomy.log) easy += line == "EASY delivery dropped";
    EXPECT_EQ(easy, roomy.generator.outcomes(LevelGenOutcome::Easy));
}

TEST(LevelGenerator, RefusesConfigurationsItCannotBuild) {
    struct Case {
        const char* name;
        LevelGenConfiguration config;
    };
    const std::vector<Case> cases = {
        {"more colours than the source", {13, 1, false, true}},
        {"no colours", {0, 1, false, true}},
        {"more docks than a delivery holds", {12, 5, true, true}},
    };
    // Twelve colours are the last step of the configuration sequence, so the third case turns on
    // its 12 + 5 = 17 docks. Both ways in must refuse: oneLevelGen with the configuration it is
    // given, and runConfiguration with the one stored in the generator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeneratorRun run(1, c.config, 1);
        EXPECT_EQ(run.generator.oneLevelGen(c.config), LevelGenOutcome::Invalid);
        EXPECT_FALSE(run.generator.runConfiguration(10));
        EXPECT_EQ(run.sink.text, LevelGenHeader);
    }
}

TEST(LevelGenerator, CountsCutShortLeaveTheLevelUngraded) {
    GeneratorRun run(9, {4, 1, false, true}, 1);
    run.generator.countLimits.maxPositions = 3;
    // Starting from Stupid lets the loop begin; it ends at the first grid that gets past that
    // check, whose count is then cut short by the limit of three positions.
    LevelGenOutcome outcome = LevelGenOutcome::Stupid;
    for (int i = 0; i < 50 && outcome == LevelGenOutcome::Stupid; ++i) outcome = run.generator.oneLevelGen({4, 1, false, true});
    EXPECT_EQ(outcome, LevelGenOutcome::Ungraded);
    EXPECT_EQ(run.generator.id, 0);
    EXPECT_EQ(run.sink.text, LevelGenHeader);

    // Yards too large for the bound end the run after a few, however many
    // other drops it would allow.
    EXPECT_FALSE(run.generator.runConfiguration(1000, 3));
    EXPECT_EQ(run.generator.id, 0);
    // The counters run on between calls: one from oneLevelGen above and three from the run, whose
    // second argument bounds the ungraded levels.
    EXPECT_EQ(run.generator.outcomes(LevelGenOutcome::Ungraded), 1 + 3);

    // The flag is already set when the run begins. The limits keep a pointer to it, so it has to
    // live as long as the calls that read it.
    std::atomic<bool> stop{true};
    run.generator.countLimits.stopRequest = &stop;
    EXPECT_FALSE(run.generator.runConfiguration(10));
    EXPECT_EQ(run.generator.id, 0);
}

TEST(LevelGenerator, ConfigurationSequenceGoesFiveSlotsThenFourThenOneColourMore) {
    SeededLevelGenRandom rnd(1);
    StringLevelGenSink sink;
    LevelGenerator generator(rnd, sink);
    std::vector<std::pair<int, int>> seen;
    for (int step = 0; step < 40; ++step) {
        if (!generator.advanceConfiguration()) break;
        seen.emplace_back(generator.colors, generator.isFive ? 5 : 4);
        generator.iterations = generator.MAXLevelsToGenerate;  // as if its levels were written
    }
    // Two colours come with four slots only, and three to twelve with five and then four: 1 + 10 *
    // 2 = 21 steps, so the loop's bound of 40 only guards against a sequence that does not end.
    std::vector<std::pair<int, int>> expected = {{2, 4}};
    for (int colors = 3; colors <= 12; ++colors) {
        expected.emplace_back(colors, 5);
        expected.emplace_back(colors, 4);
    }
    EXPECT_EQ(seen, expected);
    // The loop had set iterations to the maximum, so the call that found no further configuration
    // has put it back to 0.
    EXPECT_EQ(generator.iterations, 0);

    // A configuration without its levels stays.
    SeededLevelGenRandom rnd2(1);
    LevelGenerator waiting(rnd2, sink);
    waiting.iterations = waiting.MAXLevelsToGenerate - 1;
    EXPECT_TRUE(waiting.advanceConfiguration());
    EXPECT_EQ(waiting.colors, 2);
    EXPECT_FALSE(waiting.isFive);
}

TEST(LevelGenerator, EndsAfterTheConfigurationsAskedFor) {
    struct Case {
        int configurationsToRun;
        std::vector<std::pair<int, int>> expected;  // (colours, slots) in turn
    };
    const std::vector<Case> cases = {
        {1, {{2, 4}}},
        {3, {{2, 4}, {3, 5}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configurationsToRun);
        SeededLevelGenRandom rnd(1);
        StringLevelGenSink sink;
        LevelGenerator generator(rnd, sink);
        generator.configurationsToRun = c.configurationsToRun;
        std::vector<std::pair<int, int>> seen;
        for (int step = 0; step < 40 && generator.advanceConfiguration(); ++step) {
            seen.emplace_back(generator.colors, generator.isFive ? 5 : 4);
            // Numbers start from 1: after the first step seen holds one pair and the number is 1.
            EXPECT_EQ(generator.configurationNumber(), int(seen.size()));
            generator.iterations = generator.MAXLevelsToGenerate;
        }
        EXPECT_EQ(seen, c.expected);
        // The last one stays current, with its count, so its figures still stand.
        EXPECT_EQ(generator.configurationNumber(), c.configurationsToRun);
        // Unlike a sequence that runs out of colours, which leaves 0 here, this end keeps the full
        // count, and asking again is still refused.
        EXPECT_EQ(generator.iterations, generator.MAXLevelsToGenerate);
        EXPECT_FALSE(generator.advanceConfiguration());
    }
}

TEST(LevelGenerator, CountsThePositionsItsCountsSearch) {
    GeneratorRun run(7, {3, 1, false, true}, 3);
    EXPECT_EQ(run.generator.positionsSearched(), 0);
    ASSERT_TRUE(run.generator.runConfiguration(1000));
    // Every kept level's count entered at least its branches less its winning moves.
    int64_t keptPositions = 0;
    // This is a lower bound, since grids dropped as easy were searched too. The check that it is
    // above 0 keeps the comparison from passing on an empty sum.
    for (const LevelGenRecord& r : run.generator.records()) keptPositions += r.Branches - r.Solutions;
    EXPECT_GE(run.generator.positionsSearched(), keptPositions);
    EXPECT_GT(keptPositions, 0);
}

}  // namespace
}  // namespace shunter
