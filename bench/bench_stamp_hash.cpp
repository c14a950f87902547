// The normalised stamp's hash of one position: straight from the cells, as the
// finders take it, against building the stamp string and hashing that.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/stamp.h"
#include "solver/move_cursor.h"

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

// A finder's walk over the yards, written down once and replayed: every child
// of a position hashed, then one child entered, down to a depth, then the line
// taken back and the next yard started. `hashChild` is given the stamps of the
// position, the two docks and their cells after the move, and must leave the
// stamps as it found them.
struct WalkEvent {
    enum Kind : uint8_t { Child, Enter, TakeBack, NextYard } kind;
    int source, target;
    uint64_t sourceCells, targetCells;  // after the move
};

std::vector<WalkEvent> walkOfYards(const std::vector<Delivery>& yards) {
    std::mt19937 random(5);
    std::vector<WalkEvent> walk;
    for (Delivery d : yards) {
        walk.push_back({WalkEvent::NextYard, 0, 0, 0, 0});
        for (int depth = 0; depth < 24; ++depth) {
            DockState docks[Delivery::MaxDocks];
            for (int dock = 0; dock < d.docks; ++dock) docks[dock] = dockStateOfCells(dockCells(d, dock), d.slots);
            std::vector<WalkEvent> children;
            for (int source = 0; source < d.docks; ++source) {
                if (docks[source].lastColour < 0) continue;
                for (int target = 0; target < d.docks; ++target) {
                    const DockState& to = docks[target];
                    if (target == source || !to.hasRoom) continue;
                    if (to.lastColour >= 0 && to.lastColour != docks[source].lastColour) continue;
                    uint64_t from = dockCells(d, source), cells = dockCells(d, target);
                    shiftLastWagon(from, cells, d.slots);
                    children.push_back({WalkEvent::Child, source, target, from, cells});
                }
            }
            if (children.empty()) break;
            walk.insert(walk.end(), children.begin(), children.end());
            WalkEvent enter = children[random() % children.size()];
            enter.kind = WalkEvent::Enter;
            walk.push_back(enter);
            setDockCells(d, enter.source, enter.sourceCells);
            setDockCells(d, enter.target, enter.targetCells);
        }
        walk.push_back({WalkEvent::TakeBack, 0, 0, 0, 0});
    }
    return walk;
}

template <typename HashChild>
void walkChildren(benchmark::State& state, HashChild hashChild) {
    const std::vector<Delivery> yards = yards12x5();
    const std::vector<WalkEvent> walk = walkOfYards(yards);
    struct Entered {
        int source, target;
        SortedRowStamps::Saved saved;
    };
    std::vector<Entered> line;
    SortedRowStamps stamps;
    int64_t children = 0;
    for (auto _ : state) {
        size_t yard = 0;
        for (const WalkEvent& event : walk) {
            switch (event.kind) {
                case WalkEvent::Child:
                    benchmark::DoNotOptimize(
                        hashChild(stamps, event.source, event.sourceCells, event.target, event.targetCells));
                    ++children;
                    break;
                case WalkEvent::Enter:
                    line.push_back({event.source, event.target, stamps.save(event.source, event.target)});
                    stamps.update(event.source, event.sourceCells);
                    stamps.update(event.target, event.targetCells);
                    benchmark::DoNotOptimize(stamps.hash());
                    break;
                case WalkEvent::TakeBack:
                    for (; !line.empty(); line.pop_back()) stamps.restore(line.back().source, line.back().target, line.back().saved);
                    break;
                case WalkEvent::NextYard:
                    stamps.reset(yards[yard++]);
                    break;
            }
        }
    }
    state.SetItemsProcessed(children);
}

// The finder's way to a child's hash: the two rows moved in the stamps, the
// hash taken, and the rows put back.
void BM_NormalisedHash12x5_Children_UpdateAndRestore(benchmark::State& state) {
    walkChildren(state, [](SortedRowStamps& stamps, int source, uint64_t from, int target, uint64_t to) {
        const SortedRowStamps::Saved saved = stamps.save(source, target);
        stamps.update(source, from);
        stamps.update(target, to);
        const int32_t hash = stamps.hash();
        stamps.restore(source, target, saved);
        return hash;
    });
}

BENCHMARK(BM_NormalisedHash12x5_FromCells);
BENCHMARK(BM_NormalisedHash12x5_StringForm);
BENCHMARK(BM_NormalisedHash12x5_AfterAMove);
BENCHMARK(BM_NormalisedHash12x5_Children_UpdateAndRestore);

}  // namespace
}  // namespace shunter
