// The normalised stamp's hash of one position: straight from the cells, as the
// finders take it, against building the stamp string and hashing that.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/stamp.h"

namespace shunter {
namespace {

// Full 12x5 yards of ten colours with two docks' worth of free slots spread
// over the docks, as the catalogue's largest levels are.
std::vector<Delivery> yards12x5() {
    std::mt19937 random(12);
    std::vector<Delivery> yards;
    for (int n = 0; n < 256; ++n) {
        std::vector<int> wagons;
        for (int colour = 0; colour < 10; ++colour) wagons.insert(wagons.end(), 5, colour);
        std::shuffle(wagons.begin(), wagons.end(), random);
        std::vector<int> heights(12, 5);
        std::uniform_int_distribution<int> pick(0, 11);
        for (int freeSlots = 0; freeSlots < 10;) {
            int dock = pick(random);
            if (heights[dock] == 0) continue;
            --heights[dock];
            ++freeSlots;
        }
        Delivery d(12, 5);
        size_t next = 0;
        for (int dock = 0; dock < 12; ++dock)
            for (int slot = 0; slot < heights[dock]; ++slot) d.at(dock, slot) = static_cast<int8_t>(wagons[next++]);
        yards.push_back(d);
    }
    return yards;
}

void BM_NormalisedHash12x5_FromCells(benchmark::State& state) {
    const std::vector<Delivery> yards = yards12x5();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(normalisedStampHash(yards[i++ & 255]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NormalisedHash12x5_StringForm(benchmark::State& state) {
    const std::vector<Delivery> yards = yards12x5();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stampHashAscii(getDeliveryStampNEW(yards[i++ & 255])));
    }
    state.SetItemsProcessed(state.iterations());
}

// What a finder pays per move: two docks redone in the sorted row stamps, then the hash.
void BM_NormalisedHash12x5_AfterAMove(benchmark::State& state) {
    std::vector<Delivery> yards = yards12x5();
    std::vector<SortedRowStamps> stamps(yards.size());
    for (size_t n = 0; n < yards.size(); ++n) stamps[n].reset(yards[n]);
    size_t i = 0;
    for (auto _ : state) {
        const size_t n = i++ & 255;
        const int dock = static_cast<int>(i % 11);
        stamps[n].update(yards[n], dock);
        stamps[n].update(yards[n], dock + 1);
        benchmark::DoNotOptimize(stamps[n].hash());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_NormalisedHash12x5_FromCells);
BENCHMARK(BM_NormalisedHash12x5_StringForm);
BENCHMARK(BM_NormalisedHash12x5_AfterAMove);

}  // namespace
}  // namespace shunter
