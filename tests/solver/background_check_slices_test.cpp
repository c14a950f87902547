// The background check where there is no thread: the search runs in the
// frame's update(), a slice at a time, and the play scene sees the same
// flags, results and memo as with a worker.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "core/stamp.h"
#include "solver/background_check.h"
#include "solver/finder_test_grids.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

using RunIn = BackgroundSolvabilityCheck::RunIn;

// Frames until the check has answered, each giving it one update().
int framesUntilAnswered(BackgroundSolvabilityCheck& check) {
    int frames = 0;
    // Only update() moves a sliced search on, so this loop does the searching itself; a check that
    // has already answered gives 0.
    while (check.running()) {
        check.update();
        ++frames;
    }
    return frames;
}

TEST(BackgroundCheckInSlices, AnswersAsTheWorkerDoes) {
    struct Case {
        const char* name;
        Delivery position;
        int calculationsLimit;
    };
    const Case cases[] = {
        {"first catalogue level", testing_grids::levelOne(), SolutionFinderV2::MaxCalculations},
        {"won yard", Delivery::fromRows({{0, 0, 0, 0}, {-1, -1, -1, -1}, {1, 1, 1, 1}}), SolutionFinderV2::MaxCalculations},
        {"no move at all", Delivery::fromRows({{0, 1}, {1, 0}}), SolutionFinderV2::MaxCalculations},
        {"dead end to the work limit", testing_grids::deadEnd12x4(), SolutionFinderV2::MaxCalculations},
        {"solvable but over a tiny work limit", testing_grids::levelOne(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair for each case: both memos start empty and finishedChecks() can be held to
        // exactly 1.
        BackgroundSolvabilityCheck worker(RunIn::WorkerThread), inFrame(RunIn::FrameSlices);
        for (BackgroundSolvabilityCheck* check : {&worker, &inFrame}) {
            check->setCalculationsLimit(c.calculationsLimit);
            check->start(c.position);
        }
        // Joining the worker puts its result in its memo before the two are compared; the sliced
        // check gets no update() meanwhile, so it must still be running.
        worker.waitForRunningCheck();
        EXPECT_TRUE(inFrame.running()) << "nothing is searched before the frame's step";
        framesUntilAnswered(inFrame);
        EXPECT_EQ(inFrame.noSolution(), worker.noSolution());
        EXPECT_EQ(inFrame.memo().keys(), worker.memo().keys());
        EXPECT_EQ(inFrame.finishedChecks(), 1);
    }
}

TEST(BackgroundCheckInSlices, LongCheckSpreadsOverFramesAndKeepsTheMemoUntilItAnswers) {
    BackgroundSolvabilityCheck check(RunIn::FrameSlices);
    // The slice has to be far shorter than the dead end's whole search, or the first update()
    // would answer and the running() check below would fail.
    check.setSlice(std::chrono::microseconds(200));
    const std::vector<int32_t> table = {17, 23};
    // Uploaded before start(), because a new table drops a check that is running.
    check.uploadDeliveryStampMatrix(table);
    check.start(testing_grids::deadEnd12x4());
    check.update();
    EXPECT_TRUE(check.running());
    EXPECT_EQ(check.memo().keys(), table);
    // One update() was already spent above, so more than one here means at least three frames in
    // all.
    EXPECT_GT(framesUntilAnswered(check), 1);
    EXPECT_TRUE(check.noSolution());
    EXPECT_EQ(check.memo().keys(), table) << "a dead end teaches the memo nothing";
}

TEST(BackgroundCheckInSlices, NextCheckOrNewLevelDropsTheRunningOne) {
    BackgroundSolvabilityCheck check(RunIn::FrameSlices);
    check.setSlice(std::chrono::microseconds(100));
    check.start(testing_grids::deadEnd12x4());
    check.update();
    ASSERT_TRUE(check.running());
    check.start(testing_grids::levelOne());
    // With no thread to wait for, this call has to carry the search to its answer without any
    // update() from the test.
    check.waitForRunningCheck();
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.noSolution()) << "only the last check's result shows";
    EXPECT_EQ(check.finishedChecks(), 1);
    EXPECT_TRUE(check.memo().contains(normalisedStampHash(testing_grids::levelOne())));

    check.start(testing_grids::deadEnd12x4());
    check.update();
    ASSERT_TRUE(check.running());
    // The table replaces the memo as well as dropping the check: the keys learnt from the first
    // level go, and only 5 is left.
    check.uploadDeliveryStampMatrix(std::vector<int32_t>{5});
    EXPECT_FALSE(check.running());
    EXPECT_EQ(check.memo().keys(), std::vector<int32_t>{5});
    check.stopAndWait();
    // Four steps could have ended a check, yet only the first level's ran to its answer, so the
    // count stays 1.
    EXPECT_EQ(check.finishedChecks(), 1);
}

TEST(BackgroundCheckInSlices, RandomYardsOnOneMemoAsTheWorkerSees) {
    std::mt19937 random(9);
    // Both checks outlive the rounds, so what one yard teaches is there for the next and a
    // difference in the memos can carry forward.
    BackgroundSolvabilityCheck worker(RunIn::WorkerThread), inFrame(RunIn::FrameSlices);
    for (int round = 0; round < 40; ++round) {
        // Even rounds leave one dock's worth of free slots (six colours, 24 wagons), odd rounds
        // two (five colours, 20 wagons).
        const Delivery yard = testing_grids::randomYard(random, 7, 4, round % 2 + 1);
        for (BackgroundSolvabilityCheck* check : {&worker, &inFrame}) {
            check->start(yard);
            check->waitForRunningCheck();
        }
        ASSERT_EQ(inFrame.noSolution(), worker.noSolution()) << getDeliveryStamp(yard);
    }
    EXPECT_EQ(inFrame.memo().keys(), worker.memo().keys());
}

}  // namespace
}  // namespace shunter
