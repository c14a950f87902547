// The help mode's worker: the answer for the current position, the position
// of the undo path where the play went wrong, and that a new request drops
// the running one without waiting for it.
#include "solver/shortest_line_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "solver/finder_test_grids.h"

namespace shunter {
namespace {

using Known = ShortestLineWorker::Known;

ShortestLineWorker::Result waitFor(ShortestLineWorker& worker) {
    for (int i = 0; i < 20000; ++i) {
        if (auto result = worker.take()) return *result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the worker never answered";
    return {};
}

// A path of random play that walks into a dead end and goes on a few moves
// there; `lastWinnable` is the index of its last winnable position.
struct Path {
    std::vector<Delivery> positions;
    int lastWinnable = -1;
};
Path pathIntoADeadEnd(uint32_t seed) {
    std::mt19937 random(seed);
    Path path;
    Delivery d = testing_grids::randomYard(random, 6, 4, 1);
    path.positions.push_back(d);
    int deadMoves = 0;
    for (int step = 0; step < 60 && deadMoves < 3; ++step) {
        const std::vector<SolutionMove> legal = legalMoves(d);
        if (legal.empty()) break;
        const SolutionMove m = legal[random() % legal.size()];
        d = *moveAtoB(d, m[0], m[1]);
        path.positions.push_back(d);
        const auto answer = findShortestLine(d).answer;
        if (answer == ShortestLine::Answer::Solved && deadMoves == 0)
            path.lastWinnable = int(path.positions.size()) - 1;
        if (answer == ShortestLine::Answer::NoSolution) ++deadMoves;
        if (checkForWinnConditions(d)) break;
    }
    if (deadMoves == 0) path.lastWinnable = -1;
    return path;
}

TEST(ShortestLineWorker, FindsTheMoveThatLedIntoADeadEnd) {
    int paths = 0;
    for (uint32_t seed = 1; seed < 400 && paths < 5; ++seed) {
        Path path = pathIntoADeadEnd(seed);
        if (path.lastWinnable < 0) continue;
        ++paths;
        SCOPED_TRACE(seed);
        ShortestLineWorker::Request request;
        request.path = path.positions;
        const ShortestLineWorker::Result result = ShortestLineWorker::run(request, nullptr);
        EXPECT_EQ(result.current.answer, ShortestLine::Answer::NoSolution);
        ASSERT_TRUE(result.wentWrongAt.has_value());
        EXPECT_EQ(*result.wentWrongAt, path.lastWinnable);
        EXPECT_EQ(result.known[size_t(path.lastWinnable)], Known::Winnable);
        EXPECT_EQ(result.known.back(), Known::DeadEnd);

        // What the request already knows is not searched again.
        request.known = result.known;
        const ShortestLineWorker::Result again = ShortestLineWorker::run(request, nullptr);
        EXPECT_EQ(again.wentWrongAt, result.wentWrongAt);
        EXPECT_EQ(again.searches, 1);
    }
    EXPECT_EQ(paths, 5) << "too few random paths walked into a dead end";
}

TEST(ShortestLineWorker, NothingIsOfferedForAWinnablePositionOrPastTheBound) {
    ShortestLineWorker::Request winnable;
    winnable.path = {testing_grids::levelOne()};
    const auto result = ShortestLineWorker::run(winnable, nullptr);
    EXPECT_EQ(result.current.length(), 2);
    EXPECT_FALSE(result.wentWrongAt.has_value());

    ShortestLineWorker::Request big;
    big.path = {testing_grids::levelOne(), testing_grids::deadEnd12x4()};
    big.maxPositions = 500;
    const auto unknown = ShortestLineWorker::run(big, nullptr);
    EXPECT_EQ(unknown.current.answer, ShortestLine::Answer::OverBound);
    EXPECT_FALSE(unknown.wentWrongAt.has_value());
}

TEST(ShortestLineWorker, ANewRequestDropsTheRunningOne) {
    ShortestLineWorker worker;
    ShortestLineWorker::Request slow;
    slow.path = {testing_grids::deadEnd12x5()};
    slow.maxPositions = 50'000'000;  // it would run for long
    ASSERT_TRUE(worker.start(slow));
    ShortestLineWorker::Request quick;
    quick.path = {testing_grids::levelOne()};
    ASSERT_TRUE(worker.start(quick));
    const auto result = waitFor(worker);
    EXPECT_EQ(result.current.length(), 2);
    EXPECT_FALSE(worker.take().has_value());  // given once
    EXPECT_EQ(worker.started(), 2);

    // Left running: the destructor stops and joins it.
    ASSERT_TRUE(worker.start(slow));
}

}  // namespace
}  // namespace shunter
