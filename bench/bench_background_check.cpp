// The play scene's background check as the frame sees it: a catalogue start
// with its level's table loaded (answers at the first look-up, so this is the
// cost of a worker's start and join), a dead end of a full 12x4 yard run to
// the work limit on the worker, and how long a running check takes to stop
// when the next move comes. Wall time: the work is on the worker.
#include <benchmark/benchmark.h>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "solver/background_check.h"
#include "solver/delivery_stamp_cache.h"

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

BENCHMARK(BM_BackgroundCheck_CatalogueStartWithTable)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BackgroundCheck_DeadEnd12x4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackgroundCheck_StopRunning)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace shunter
