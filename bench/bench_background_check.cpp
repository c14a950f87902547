// The play scene's background check as the frame sees it: a catalogue start
// with its level's table loaded (answers at the first look-up, so this is the
// cost of a worker's start and join), a dead end of a full 12x4 yard run to
// the work limit on the worker, and how long a running check takes to stop
// when the next move comes. Wall time: the work is on the worker. And the
// check without a thread: the same dead end searched in the frame's update(),
// 2 ms a frame, beside the uninterrupted search, to show what slicing costs.
#include <benchmark/benchmark.h>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "solver/background_check.h"
#include "solver/delivery_stamp_cache.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

const Delivery& deadEnd12x4() {
    static const Delivery d = Delivery::fromRows(
        {{2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9}, {6, 0, 4, 2},
         {0, 8, 2, 3}, {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}});
    return d;
}

void BM_BackgroundCheck_CatalogueStartWithTable(benchmark::State& state) {
    MemorySettingsStore settings;
    LevelsDB levels(settings);
    levels.load(1);
    const int level = static_cast<int>(levels.Levels2.size()) - 1;
    BackgroundSolvabilityCheck check;
    check.uploadDeliveryStampMatrix(DeliveryStampCache2{}.getClassicDeliveryStampCache(level));
    const Delivery start = levels.Levels2[size_t(level)];
    for (auto _ : state) {
        check.start(start);
        check.waitForRunningCheck();
        if (check.noSolution()) state.SkipWithError("a catalogue start has no solution");
    }
}

void BM_BackgroundCheck_DeadEnd12x4(benchmark::State& state) {
    BackgroundSolvabilityCheck check;
    for (auto _ : state) {
        check.start(deadEnd12x4());
        check.waitForRunningCheck();
        if (!check.noSolution()) state.SkipWithError("not a dead end");
    }
}

// From a running dead-end check to the next check's start: the stop request
// is seen at the search's next step.
void BM_BackgroundCheck_StopRunning(benchmark::State& state) {
    BackgroundSolvabilityCheck check;
    for (auto _ : state) {
        state.PauseTiming();
        check.start(deadEnd12x4());
        while (!check.running()) {
        }
        state.ResumeTiming();
        check.stopAndWait();
    }
}

void BM_BackgroundCheck_DeadEnd12x4_Uninterrupted(benchmark::State& state) {
    for (auto _ : state) {
        SolutionFinderV2 finder(deadEnd12x4());
        if (finder.findSolution()) state.SkipWithError("not a dead end");
    }
}

void BM_BackgroundCheck_DeadEnd12x4_In2msSlices(benchmark::State& state) {
    BackgroundSolvabilityCheck check(BackgroundSolvabilityCheck::RunIn::FrameSlices);
    check.setSlice(std::chrono::milliseconds(2));
    int frames = 0;
    for (auto _ : state) {
        check.start(deadEnd12x4());
        frames = 0;
        while (check.running()) {
            check.update();
            ++frames;
        }
        if (!check.noSolution()) state.SkipWithError("not a dead end");
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_BackgroundCheck_CatalogueStartWithTable)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BackgroundCheck_DeadEnd12x4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackgroundCheck_StopRunning)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Repeated, for --benchmark_enable_random_interleaving=true to compare them fairly.
BENCHMARK(BM_BackgroundCheck_DeadEnd12x4_Uninterrupted)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BackgroundCheck_DeadEnd12x4_In2msSlices)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace shunter
