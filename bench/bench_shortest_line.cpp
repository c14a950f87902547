// The help mode's shortest-line search: from the start of every catalogue
// level (the worst level alone, and the whole catalogue), and from positions
// reached by random legal play, as a player who strays reaches them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

#include "solver/finder_test_grids.h"
#include "solver/shortest_line.h"
#include "solver/shortest_line_worker.h"

namespace shunter {
namespace {

struct Level {
    int world = 0, number = 0;
    Delivery grid;
};

// The catalogue's levels with their world and number: each world's list
// begins with its empty level 0.
std::vector<Level> catalogue() {
    std::vector<Level> levels;
    int world = -1, number = 0;
    for (const Delivery& grid : testing_grids::catalogueGrids(true)) {
        if (grid.docks == 0) {
            ++world;
            number = 0;
            continue;
        }
        levels.push_back({world, ++number, grid});
    }
    return levels;
}

double millisecondsOf(const Delivery& d, ShortestLine& line) {
    const auto begin = std::chrono::steady_clock::now();
    line = findShortestLine(d);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The slowest start of the catalogue, found once (each start's best of three,
// so that a busy machine's hiccup picks no other), then timed alone.
const Level* slowestStart(const std::vector<Level>& levels, benchmark::State& state) {
    const Level* worst = nullptr;
    double worstMs = -1;
    for (const Level& level : levels) {
        ShortestLine line;
        double ms = millisecondsOf(level.grid, line);
        if (line.answer != ShortestLine::Answer::Solved) {
            state.SkipWithError("a catalogue start has no shortest line within the bound");
            return nullptr;
        }
        for (int again = 0; again < 2; ++again) ms = std::min(ms, millisecondsOf(level.grid, line));
        if (ms > worstMs) worstMs = ms, worst = &level;
    }
    return worst;
}

void BM_ShortestLine_CatalogueWorstStart(benchmark::State& state) {
    const std::vector<Level> levels = catalogue();
    const Level* worst = slowestStart(levels, state);
    if (!worst) return;
    ShortestLine line;
    for (auto _ : state) {
        line = findShortestLine(worst->grid);
        benchmark::DoNotOptimize(line.positions);
    }
    state.counters["world"] = worst->world;
    state.counters["level"] = worst->number;
    state.counters["moves"] = line.length();
    state.counters["positions"] = static_cast<double>(line.positions);
}

// The same search as the browser game without threads runs it: in the help
// worker's slices of 2 ms, one a frame. The time is the slices' sum, which
// the uninterrupted search's above is the measure for.
void BM_ShortestLine_CatalogueWorstStartInSlices(benchmark::State& state) {
    const std::vector<Level> levels = catalogue();
    const Level* worst = slowestStart(levels, state);
    if (!worst) return;
    int slices = 0, moves = 0;
    for (auto _ : state) {
        ShortestLineWorker worker(ShortestLineWorker::RunIn::FrameSlices);
        ShortestLineWorker::Request request;
        request.path = {worst->grid};
        worker.start(std::move(request));
        std::optional<ShortestLineWorker::Result> result;
        for (slices = 0; !result; ++slices) {
            worker.update();
            result = worker.take();
        }
        moves = result->current.length();
    }
    state.counters["world"] = worst->world;
    state.counters["level"] = worst->number;
    state.counters["moves"] = moves;
    state.counters["slices"] = slices;
}

void BM_ShortestLine_CatalogueAllStarts(benchmark::State& state) {
    const std::vector<Level> levels = catalogue();
    size_t positions = 0;
    int longest = 0;
    for (auto _ : state) {
        positions = 0;
        for (const Level& level : levels) {
            const ShortestLine line = findShortestLine(level.grid);
            if (line.answer != ShortestLine::Answer::Solved) state.SkipWithError("no line within the bound");
            positions += line.positions;
            longest = std::max(longest, line.length());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["longestLine"] = longest;
}

// 1000 positions: a catalogue level's start played on by 1 to 40 random legal
// moves (never from a complete dock). Many are dead ends, which the search
// must see to their last position.
std::vector<Delivery> randomPositions(const std::vector<Level>& levels) {
    std::mt19937 random(20261225);
    std::vector<Delivery> out;
    while (out.size() < 1000) {
        const Delivery& start = levels[random() % levels.size()].grid;
        const int moves = 1 + int(random() % 40);
        out.push_back(testing_grids::playedAtRandom(random, start, moves));
    }
    return out;
}

void BM_ShortestLine_RandomPositions(benchmark::State& state) {
    const std::vector<Delivery> positions = randomPositions(catalogue());
    double slowestMs = 0;
    int solved = 0, deadEnds = 0, overBound = 0;
    for (auto _ : state) {
        slowestMs = 0;
        solved = deadEnds = overBound = 0;
        for (const Delivery& d : positions) {
            ShortestLine line;
            slowestMs = std::max(slowestMs, millisecondsOf(d, line));
            solved += line.answer == ShortestLine::Answer::Solved;
            deadEnds += line.answer == ShortestLine::Answer::NoSolution;
            overBound += line.answer == ShortestLine::Answer::OverBound;
        }
    }
    state.counters["solved"] = solved;
    state.counters["deadEnds"] = deadEnds;
    state.counters["overBound"] = overBound;
    state.counters["slowestMs"] = slowestMs;
}

}  // namespace

BENCHMARK(BM_ShortestLine_CatalogueWorstStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortestLine_CatalogueWorstStartInSlices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortestLine_CatalogueAllStarts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShortestLine_RandomPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace shunter
