// SolutionFinderV2 against the worst case a player waits for, a dead end driven
// to the work limit, side by side with the same search written with string
// stamps and ordered maps; the search from the start of every level; and dead
// ends searched to their last position, side by side with the exact-key search
// of exact_key_search.h (run them in one invocation and compare the times).
#include <benchmark/benchmark.h>

#include <climits>

#include "exact_key_search.h"
#include "reference_solution_finder.h"
#include "solver/finder_test_grids.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

// Full yards with two docks' worth of free slots, in which one wagon of colour
// 1 was repainted 0: no position reachable from them is won, and they reach
// tens of thousands of positions, so the search runs into its limit.
const std::vector<std::vector<int>> DeadEnd12x4 = {
    {2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9},  {6, 0, 4, 2},
    {0, 8, 2, 3},   {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}};
const std::vector<std::vector<int>> DeadEnd12x5 = {
    {0, 3, 3, 6, 9},  {4, 9, 3, 8, 7},  {2, 0, 2, 4, -1},   {0, 0, 6, 5, -1}, {5, 8, 4, 3, 6},  {8, 7, 8, -1, -1},
    {1, 7, 5, -1, -1}, {9, 6, 0, 9, -1}, {7, 2, 8, 6, -1}, {9, 5, 2, 4, -1}, {0, 7, 1, 1, -1}, {5, 2, 3, 4, 0}};

// A dead end of a 12x5 yard with nearly a million positions.
const std::vector<std::vector<int>> DeadEnd12x5Large = {
    {4, 7, 2, 8, 0},  {7, 6, 3, 2, -1}, {7, 4, 3, 4, -1}, {3, 8, 0, 1, 5},    {6, 9, 5, 3, -1}, {9, 4, 1, -1, -1},
    {5, 9, 2, 6, -1}, {7, 9, 1, 0, 5},  {0, 6, 0, 4, 8},  {0, 2, -1, -1, -1}, {8, 5, 6, 9, 2}, {7, 3, 8, 1, -1}};

// The finder on a dead end with the given work limit, every iteration; the
// positions it marked and the bytes its marks took.
struct DeadEndRun {
    size_t positions = 0, memory = 0;
    int calculations = 0;
};
DeadEndRun searchDeadEnd(benchmark::State& state, const std::vector<std::vector<int>>& rows, int limit) {
    const Delivery start = Delivery::fromRows(rows);
    DeliveryStampMemo memo;
    DeadEndRun run;
    for (auto _ : state) {
        SolutionFinderV2 finder(start, &memo);
        finder.calculationsLimit = limit;
        if (finder.findSolution()) state.SkipWithError("not a dead end");
        run = {finder.markedPositions(), finder.marksMemoryBytes(), finder.calculations};
    }
    return run;
}

void runFastDeadEnd(benchmark::State& state, const std::vector<std::vector<int>>& rows) {
    const DeadEndRun run = searchDeadEnd(state, rows, SolutionFinderV2::MaxCalculations);
    if (run.calculations <= SolutionFinderV2::MaxCalculations) state.SkipWithError("does not reach the work limit");
    state.counters["positions"] = static_cast<double>(run.positions);
    state.counters["marksMiB"] = static_cast<double>(run.memory) / (1024.0 * 1024.0);
}

void runReferenceDeadEnd(benchmark::State& state, const std::vector<std::vector<int>>& rows) {
    const Delivery start = Delivery::fromRows(rows);
    int deepest = 0;
    for (auto _ : state) {
        reference::ReferenceSolutionFinderV2 finder({});
        reference::ReferenceResult result = finder.findSolution(start);
        benchmark::DoNotOptimize(result.solved);
        if (result.solved) state.SkipWithError("not a dead end");
        deepest = result.deepestLine;
    }
    state.counters["deepestLine"] = deepest;
}

void BM_DeadEnd12x4_Flat(benchmark::State& state) { runFastDeadEnd(state, DeadEnd12x4); }
void BM_DeadEnd12x4_StringsAndMaps(benchmark::State& state) { runReferenceDeadEnd(state, DeadEnd12x4); }
void BM_DeadEnd12x5_Flat(benchmark::State& state) { runFastDeadEnd(state, DeadEnd12x5); }
void BM_DeadEnd12x5_StringsAndMaps(benchmark::State& state) { runReferenceDeadEnd(state, DeadEnd12x5); }

// Every catalogue level of both worlds searched from its start with an empty
// memo, as the stamp tables are made: the whole run per iteration.
void BM_CatalogueStarts(benchmark::State& state) {
    const std::vector<Delivery> grids = testing_grids::catalogueGrids(false);
    long long calculations = 0;
    for (auto _ : state) {
        calculations = 0;
        for (const Delivery& grid : grids) {
            DeliveryStampMemo memo;
            SolutionFinderV2 finder(grid, &memo);
            if (!finder.findSolution()) state.SkipWithError("a catalogue level is not solvable");
            calculations += finder.calculations;
        }
    }
    state.counters["levels"] = static_cast<double>(grids.size());
    state.counters["calculations"] = static_cast<double>(calculations);
}

// Every position of a dead end, without the work limit: "positions/s" counts
// the marked positions.
void exhaustiveFinder(benchmark::State& state, const std::vector<std::vector<int>>& rows) {
    const DeadEndRun run = searchDeadEnd(state, rows, INT_MAX - 1);
    const double positions = static_cast<double>(run.positions);
    state.counters["positions"] = positions;
    state.counters["bytes/position"] = static_cast<double>(run.memory) / positions;
    state.counters["positions/s"] = benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Keys>
void exhaustiveReference(benchmark::State& state, const std::vector<std::vector<int>>& rows) {
    const Delivery start = Delivery::fromRows(rows);
    exact_reference::SearchResult result;
    for (auto _ : state) {
        result = exact_reference::searchMemoising<Keys>(start, LLONG_MAX - 1);
        if (result.solved) state.SkipWithError("not a dead end");
    }
    const double positions = static_cast<double>(result.positions);
    state.counters["positions"] = positions;
    state.counters["bytes/position"] = static_cast<double>(result.memoryBytes) / positions;
    state.counters["positions/s"] = benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Exhaustive12x4_Finder(benchmark::State& state) { exhaustiveFinder(state, DeadEnd12x4); }
void BM_Exhaustive12x4_ExactKeys(benchmark::State& state) {
    exhaustiveReference<exact_reference::ExactKeys>(state, DeadEnd12x4);
}
void BM_Exhaustive12x4_Fingerprints(benchmark::State& state) {
    exhaustiveReference<exact_reference::FingerprintKeys>(state, DeadEnd12x4);
}
void BM_Exhaustive12x5_Finder(benchmark::State& state) { exhaustiveFinder(state, DeadEnd12x5); }
void BM_Exhaustive12x5_ExactKeys(benchmark::State& state) {
    exhaustiveReference<exact_reference::ExactKeys>(state, DeadEnd12x5);
}
void BM_Exhaustive12x5_Fingerprints(benchmark::State& state) {
    exhaustiveReference<exact_reference::FingerprintKeys>(state, DeadEnd12x5);
}
void BM_Exhaustive12x5Large_Finder(benchmark::State& state) { exhaustiveFinder(state, DeadEnd12x5Large); }
void BM_Exhaustive12x5Large_ExactKeys(benchmark::State& state) {
    exhaustiveReference<exact_reference::ExactKeys>(state, DeadEnd12x5Large);
}
void BM_Exhaustive12x5Large_Fingerprints(benchmark::State& state) {
    exhaustiveReference<exact_reference::FingerprintKeys>(state, DeadEnd12x5Large);
}

BENCHMARK(BM_CatalogueStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadEnd12x4_Flat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadEnd12x4_StringsAndMaps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeadEnd12x5_Flat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadEnd12x5_StringsAndMaps)->Unit(benchmark::kMillisecond)->Iterations(3);
// Repeated, so that --benchmark_enable_random_interleaving=true spreads the
// finder's and its yardsticks' runs over the same spell of machine load.
BENCHMARK(BM_Exhaustive12x4_Finder)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x4_ExactKeys)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x4_Fingerprints)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5_Finder)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5_ExactKeys)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5_Fingerprints)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5Large_Finder)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5Large_ExactKeys)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_Exhaustive12x5Large_Fingerprints)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

}  // namespace
}  // namespace shunter
