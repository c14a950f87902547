// The level generator's solution counter, counting exhaustively from candidate
// levels of the generator's own making. "positions/s" is the number of
// positions entered per second of the walk.
#include <benchmark/benchmark.h>

#include <vector>

#include "exact_key_search.h"
#include "solver/level_gen_solution_finder.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// The largest of thirty candidates the generator graded for its (8 colours,
// 4 slots) and (9 colours, 5 slots) configurations with one free dock: what
// the generator spends its time on.
const Rows Candidate9x4 = {{3, 2, 7, 7}, {7, 6, 2, 3}, {6, 7, 4, 2}, {5, 0, 1, -1}, {0, 5, 6, 0},
                           {4, 1, 0, 5}, {1, 4, 3, 6}, {2, 3, 5, 1}, {4, -1, -1, -1}};
const Rows Candidate10x5 = {{6, 4, 1, 1, -1}, {8, 1, 5, 5, 4}, {5, 7, 4, 7, -1}, {0, 0, 3, 3, 5},
                            {3, 2, 7, 0, 0},  {2, 3, 0, 4, -1}, {4, 6, 2, 6, 8}, {7, 8, 6, 8, -1},
                            {1, 5, 8, 2, 6},  {1, 3, 7, 2, -1}};
// Two docks' worth of free cells make far larger walks, whose visited sets no
// longer fit in the caches: 3.5 million positions.
const Rows Candidate9x4TwoFree = {{4, 4, 3, -1}, {1, 1, 0, 2}, {6, 6, 5, 1}, {0, 0, 4, 0},     {2, 2, 6, 3},
                                  {3, 3, 1, 5},  {5, 5, 2, 4}, {6, -1, -1, -1}, {-1, -1, -1, -1}};
// A (8 colours, 5 slots, two free docks) candidate has more positions than a
// bench can wait for; its first four million show the rate on a 10x5 walk of that size.
const Rows Candidate10x5TwoFree = {{1, 6, 3, 3, 7},      {3, 7, 5, 1, 1},     {5, 3, 2, 2, 5}, {6, 5, 4, 7, -1},
                                   {2, 0, 0, 4, 4},      {7, 4, 1, 6, 0},     {4, 2, 6, 5, 2}, {0, 1, 7, 0, 6},
                                   {3, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}};

// Positions a second, the time a position takes, and
// positions an iteration.
void addRates(benchmark::State& state, int64_t positions) {
    const auto total = static_cast<double>(positions);
    state.counters["positions/s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["s/position"] = benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["positions"] = benchmark::Counter(total / static_cast<double>(state.iterations()));
}

void countFrom(benchmark::State& state, const Rows& rows, int64_t maxPositions) {
    const shunter::Delivery start = shunter::Delivery::fromRows(rows);
    int64_t positions = 0;
    for (auto _ : state) {
        shunter::LevelGenCountLimits limits;
        limits.maxPositions = maxPositions;
        shunter::LevelGenSolutionFinder counter(limits);
        counter.delivery = start;
        counter.resetFinder();
        counter.findSolution();
        positions += counter.positionsEntered();
        benchmark::DoNotOptimize(counter.Solutions);
    }
    addRates(state, positions);
}

// The same walks counted by the exact-key yardstick, with its exact keys and
// its 64-bit fingerprints: run beside the counter's in one invocation.
template <typename Keys>
void referenceCountFrom(benchmark::State& state, const Rows& rows, int64_t maxPositions) {
    const shunter::Delivery start = shunter::Delivery::fromRows(rows);
    int64_t positions = 0;
    for (auto _ : state) {
        auto result = shunter::exact_reference::countExhaustively<Keys>(start, maxPositions);
        positions += result.positions;
        benchmark::DoNotOptimize(result.solutions);
    }
    addRates(state, positions);
}
using shunter::exact_reference::ExactKeys;
using shunter::exact_reference::FingerprintKeys;

void BM_Counter_9x4(benchmark::State& state) { countFrom(state, Candidate9x4, 0); }
void BM_Counter_10x5(benchmark::State& state) { countFrom(state, Candidate10x5, 0); }
void BM_Counter_9x4_TwoFreeDocks(benchmark::State& state) { countFrom(state, Candidate9x4TwoFree, 0); }
void BM_Counter_10x5_TwoFreeDocks_First4M(benchmark::State& state) {
    countFrom(state, Candidate10x5TwoFree, 4'000'000);
}

void BM_Counter_9x4_TwoFreeDocks_ExactKeys(benchmark::State& state) {
    referenceCountFrom<ExactKeys>(state, Candidate9x4TwoFree, 0);
}
void BM_Counter_9x4_TwoFreeDocks_Fingerprints(benchmark::State& state) {
    referenceCountFrom<FingerprintKeys>(state, Candidate9x4TwoFree, 0);
}
void BM_Counter_10x5_TwoFreeDocks_First4M_ExactKeys(benchmark::State& state) {
    referenceCountFrom<ExactKeys>(state, Candidate10x5TwoFree, 4'000'000);
}
void BM_Counter_10x5_TwoFreeDocks_First4M_Fingerprints(benchmark::State& state) {
    referenceCountFrom<FingerprintKeys>(state, Candidate10x5TwoFree, 4'000'000);
}

}  // namespace

BENCHMARK(BM_Counter_9x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Counter_10x5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Counter_9x4_TwoFreeDocks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Counter_10x5_TwoFreeDocks_First4M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Counter_9x4_TwoFreeDocks_ExactKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Counter_9x4_TwoFreeDocks_Fingerprints)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Counter_10x5_TwoFreeDocks_First4M_ExactKeys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Counter_10x5_TwoFreeDocks_First4M_Fingerprints)->Unit(benchmark::kMillisecond)->Iterations(3);
