// The daily puzzle made from its date: dealt by the generator, verified by the
// exact searches, falling back seed by seed. It must be ready within 200 ms of
// its screen opening, on every date: the slowest day of a year is timed alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/daily/daily_puzzle.h"

namespace {

using shunter::DailyDate;

// Makes one day's puzzle again and again; "seeds" counts the seeds it tried.
void makeDay(benchmark::State& state, const DailyDate& day) {
    int attempts = 0;
    for (auto _ : state) {
        const shunter::DailyPuzzle puzzle = shunter::makeDailyPuzzle(day);
        attempts = puzzle.attempt + 1;
        benchmark::DoNotOptimize(puzzle.grid);
    }
    state.counters["seeds"] = attempts;
    state.SetLabel(day.text());
}

// One day of each weekday, Monday (the smallest shape) to Sunday.
void BM_DailyPuzzleWeekday(benchmark::State& state) {
    makeDay(state, DailyDate::fromDays(DailyDate{2027, 1, 4}.days() + state.range(0)));
}
BENCHMARK(BM_DailyPuzzleWeekday)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// Every day of 2027 in turn: the mean over a year.
void BM_DailyPuzzleYear(benchmark::State& state) {
    const int64_t first = DailyDate{2027, 1, 1}.days();
    int64_t day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shunter::makeDailyPuzzle(DailyDate::fromDays(first + day)).grid);
        day = (day + 1) % 365;
    }
}
BENCHMARK(BM_DailyPuzzleYear)->Unit(benchmark::kMillisecond);

// The slowest day of 2027, found by making every day once.
void BM_DailyPuzzleSlowestDay(benchmark::State& state) {
    static const DailyDate slowest = [] {
        DailyDate worst{2027, 1, 1};
        double worstTime = -1;
        for (DailyDate day{2027, 1, 1}; day < DailyDate{2028, 1, 1}; day = day.next()) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(shunter::makeDailyPuzzle(day).grid);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > worstTime) {
                worstTime = seconds;
                worst = day;
            }
        }
        return worst;
    }();
    makeDay(state, slowest);
}
BENCHMARK(BM_DailyPuzzleSlowestDay)->Unit(benchmark::kMillisecond);

}  // namespace
