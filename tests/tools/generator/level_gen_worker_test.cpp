#include "tools/generator/level_gen_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace shunter {
namespace {

// Frames until the condition holds, with a generous bound so a broken worker
// fails the test instead of hanging it.
template <typename Condition>
bool runFramesUntil(LevelGenWorker& worker, Condition done) {
    for (int frame = 0; frame < 200000; ++frame) {
        worker.Update();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

TEST(LevelGenWorker, RunsTheConfigurationSequenceOffTheFrameLoop) {
    SeededLevelGenRandom rnd(17);
    StringLevelGenSink sink;
    LevelGenerator generator(rnd, sink);
    generator.MAXLevelsToGenerate = 2;
    generator.start();
    int workersStarted = 0;
    LevelGenWorker worker(generator, [&](const std::string& line) { workersStarted += line == "NEW THRED!!!"; });

    // Two levels of (2 colours, 4 slots), then two of (3, 5). Progress is read
    // while workers run.
    ASSERT_TRUE(runFramesUntil(worker, [&] {
        LevelGenProgress now = worker.progress();
        return now.levelsWritten >= 4 && now.candidatesDropped > 0;
    }));
    worker.stop();
    LevelGenProgress progress = worker.progress();
    EXPECT_TRUE(progress.finished);
    EXPECT_FALSE(progress.running);

    // One worker per candidate: every kept or dropped candidate had its own.
    EXPECT_EQ(workersStarted, generator.id + generator.dropped());

    std::vector<LevelGenRecord> results = worker.results();
    ASSERT_GE(results.size(), 4u);
    EXPECT_EQ(results[0].Slots, 3);
    EXPECT_EQ(results[1].slotsPerDock, 4);
    EXPECT_EQ(results[2].Slots, 4);
    EXPECT_EQ(results[3].slotsPerDock, 5);
    std::string expected = LevelGenHeader;
    for (const auto& record : results) expected += "\n" + formatLevelGenRecord(record);
    EXPECT_EQ(sink.text, expected);
}

// A generator whose candidates take far too long to count: ten colours of
// five with two free docks, twelve docks in all.
struct LongCounts {
    SeededLevelGenRandom rnd{5};
    StringLevelGenSink sink;
    LevelGenerator generator{rnd, sink};

    LongCounts() {
        generator.colors = 10;
        generator.freeSlots = 2;
        generator.isFive = true;
        generator.start();
    }
};

TEST(LevelGenWorker, StopEndsALongCount) {
    LongCounts run;
    LevelGenerator& generator = run.generator;
    const StringLevelGenSink& sink = run.sink;
    LevelGenWorker worker(generator);
    // A count under way: it has searched positions.
    ASSERT_TRUE(runFramesUntil(worker, [&] { return worker.progress().positionsSearched > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    worker.stop();
    EXPECT_FALSE(worker.progress().running);
    EXPECT_EQ(generator.id, 0);
    EXPECT_EQ(sink.text, LevelGenHeader);

    // A stopped worker starts nothing more.
    worker.Update();
    EXPECT_FALSE(worker.progress().running);
}

TEST(LevelGenWorker, AStopRequestLetsTheFrameLoopGoOnUntilTheWorkerHasLetGo) {
    LongCounts run;
    LevelGenerator& generator = run.generator;
    const StringLevelGenSink& sink = run.sink;
    LevelGenWorker worker(generator);
    // The count publishes the positions it searches while it runs.
    ASSERT_TRUE(runFramesUntil(worker, [&] { return worker.progress().positionsSearched > 0; }));
    ASSERT_TRUE(worker.progress().running);

    worker.requestStop();
    LevelGenProgress asked = worker.progress();
    EXPECT_TRUE(asked.stopRequested);
    EXPECT_TRUE(asked.finished);
    // The frames go on; the worker ends at its count's next step and is let go.
    ASSERT_TRUE(runFramesUntil(worker, [&] { return !worker.progress().running; }));
    const int64_t searched = worker.progress().positionsSearched;
    for (int frame = 0; frame < 10; ++frame) worker.Update();
    EXPECT_EQ(worker.progress().positionsSearched, searched);
    EXPECT_EQ(generator.id, 0);
    EXPECT_EQ(generator.outcomes(LevelGenOutcome::Ungraded), 1);
    EXPECT_EQ(sink.text, LevelGenHeader);
}

}  // namespace
}  // namespace shunter
