// The background check's way of running the finder: on a worker thread, with
// the level's memo lent to it and read by the main thread meanwhile, stopped
// by the main thread, merged after join.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "solver/finder_test_grids.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

// A full 12x4 yard in which one wagon was repainted: nothing reachable is won,
// and the search runs into its work limit.
Delivery deadEnd() {
    return Delivery::fromRows({{2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9}, {6, 0, 4, 2},
                               {0, 8, 2, 3}, {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}});
}

TEST(SolutionFinderV2Thread, StopFromTheMainThread) {
    DeliveryStampMemo memo;
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    SolutionFinderV2 finder(deadEnd(), &memo, &stop);
    bool solved = true;
    std::thread worker([&] {
        started = true;
        solved = finder.findSolution();
    });
    while (!started) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_FALSE(solved);
    EXPECT_TRUE(finder.memoAdditions().empty());
    // Either the request came in time, or the search had already run out.
    if (!finder.stopped()) {
        EXPECT_GT(finder.calculations, SolutionFinderV2::MaxCalculations);
    }
}

TEST(SolutionFinderV2Thread, MemoReadWhileTheWorkerSearches) {
    DeliveryStampMemo memo;
    {
        SolutionFinderV2 first(testing_grids::levelOne(), &memo);
        ASSERT_TRUE(first.findSolution());
        memo.insertAll(first.memoAdditions());
    }
    std::mt19937 random(3);
    const Delivery start = testing_grids::randomYard(random, 10, 4, 2);
    SolutionFinderV2 finder(start, &memo);
    std::atomic<bool> done{false};
    bool solved = false;
    std::thread worker([&] {
        solved = finder.findSolution();
        done = true;
    });
    size_t seen = 0;
    while (!done) {
        seen += memo.contains(memo.keys().front()) ? 1 : 0;
        std::this_thread::yield();
    }
    worker.join();
    const size_t before = memo.size();
    memo.insertAll(finder.memoAdditions());
    if (solved) {
        EXPECT_EQ(memo.size(), before + finder.memoAdditions().size());
        EXPECT_TRUE(memo.contains(normalisedStampHash(start)));
    }
    (void)seen;
}

}  // namespace
}  // namespace shunter
