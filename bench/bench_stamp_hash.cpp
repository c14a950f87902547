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

// A finder's walk over the yards, written down once and replayed: all the
// children of a position hashed, then one child entered, down to a depth, then
// the line taken back and the next yard started. `hashChildren` is given the
// stamps of the position and its children, and must leave the stamps as it
// found them. A child is two docks with their cells after the move.
struct Child {
    int first, second;
    uint64_t firstCells, secondCells;
};
struct WalkEvent {
    enum Kind : uint8_t { Children, Enter, TakeBack, NextYard } kind;
    Child child;           // Enter
    size_t first, count;   // Children: walk.children[first, first + count)
};
struct Walk {
    std::vector<WalkEvent> events;
    std::vector<Child> children;
};

Walk walkOfYards(const std::vector<Delivery>& yards) {
    std::mt19937 random(5);
    Walk walk;
    for (Delivery d : yards) {
        walk.events.push_back({WalkEvent::NextYard, {}, 0, 0});
        for (int depth = 0; depth < 24; ++depth) {
            DockState docks[Delivery::MaxDocks];
            for (int dock = 0; dock < d.docks; ++dock) docks[dock] = dockStateOfCells(dockCells(d, dock), d.slots);
            const size_t first = walk.children.size();
            for (int source = 0; source < d.docks; ++source) {
                if (docks[source].lastColour < 0) continue;
                for (int target = 0; target < d.docks; ++target) {
                    const DockState& to = docks[target];
                    if (target == source || !to.hasRoom) continue;
                    if (to.lastColour >= 0 && to.lastColour != docks[source].lastColour) continue;
                    uint64_t from = dockCells(d, source), cells = dockCells(d, target);
                    shiftLastWagon(from, cells, d.slots);
                    walk.children.push_back({source, target, from, cells});
                }
            }
            const size_t count = walk.children.size() - first;
            if (count == 0) break;
            walk.events.push_back({WalkEvent::Children, {}, first, count});
            const Child enter = walk.children[first + random() % count];
            walk.events.push_back({WalkEvent::Enter, enter, 0, 0});
            setDockCells(d, enter.first, enter.firstCells);
            setDockCells(d, enter.second, enter.secondCells);
        }
        walk.events.push_back({WalkEvent::TakeBack, {}, 0, 0});
    }
    return walk;
}

template <typename HashChildren>
void walkChildren(benchmark::State& state, HashChildren hashChildren) {
    const std::vector<Delivery> yards = yards12x5();
    const Walk walk = walkOfYards(yards);
    std::vector<SortedRowStamps::Saved> line;
    std::vector<Child> entered;
    SortedRowStamps stamps;
    int64_t children = 0;
    for (auto _ : state) {
        size_t yard = 0;
        for (const WalkEvent& event : walk.events) {
            switch (event.kind) {
                case WalkEvent::Children:
                    hashChildren(stamps, &walk.children[event.first], event.count);
                    children += static_cast<int64_t>(event.count);
                    break;
                case WalkEvent::Enter:
                    line.push_back(stamps.save(event.child.first, event.child.second));
                    entered.push_back(event.child);
                    stamps.update(event.child.first, event.child.firstCells);
                    stamps.update(event.child.second, event.child.secondCells);
                    benchmark::DoNotOptimize(stamps.hash());
                    break;
                case WalkEvent::TakeBack:
                    for (; !line.empty(); line.pop_back(), entered.pop_back())
                        stamps.restore(entered.back().first, entered.back().second, line.back());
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
void updateAndRestore(SortedRowStamps& stamps, const Child* children, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Child& child = children[i];
        const SortedRowStamps::Saved saved = stamps.save(child.first, child.second);
        stamps.update(child.first, child.firstCells);
        stamps.update(child.second, child.secondCells);
        benchmark::DoNotOptimize(stamps.hash());
        stamps.restore(child.first, child.second, saved);
    }
}

void BM_NormalisedHash12x5_Children_UpdateAndRestore(benchmark::State& state) {
    walkChildren(state, updateAndRestore);
}

BENCHMARK(BM_NormalisedHash12x5_FromCells);
BENCHMARK(BM_NormalisedHash12x5_StringForm);
BENCHMARK(BM_NormalisedHash12x5_AfterAMove);
BENCHMARK(BM_NormalisedHash12x5_Children_UpdateAndRestore);

}  // namespace
}  // namespace shunter
