// Grids shared by the finder tests: the first catalogue level and random yards
// that keep the catalogue's rules (each colour a whole dock's worth, one or two
// docks' worth of free slots spread over the docks, no gaps).
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "core/delivery.h"
#include "solver/solution_finder_v2.h"

namespace shunter::testing_grids {

inline Delivery levelOne() { return Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}}); }

inline Delivery randomYard(std::mt19937& random, int docks, int slots, int freeDocks) {
    const int colours = docks - freeDocks;
    std::vector<int> wagons;
    for (int colour = 0; colour < colours; ++colour) wagons.insert(wagons.end(), slots, colour);
    std::shuffle(wagons.begin(), wagons.end(), random);
    // Heights: start full, then take the free slots off random docks.
    std::vector<int> heights(docks, slots);
    std::uniform_int_distribution<int> pick(0, docks - 1);
    for (int freeSlot = 0; freeSlot < freeDocks * slots;) {
        int dock = pick(random);
        if (heights[dock] == 0) continue;
        --heights[dock];
        ++freeSlot;
    }
    Delivery d(docks, slots);
    size_t next = 0;
    for (int dock = 0; dock < docks; ++dock)
        for (int slot = 0; slot < heights[dock]; ++slot) d.at(dock, slot) = static_cast<int8_t>(wagons[next++]);
    return d;
}

// Plays a solution line (last move first) from its end back to its start.
inline bool lineWins(Delivery d, const std::vector<SolutionMove>& line) {
    for (auto move = line.rbegin(); move != line.rend(); ++move) {
        int colour = getLastTubeElem(d, (*move)[0]);
        if (colour < 0 || !isPossibleToPlace(d, (*move)[1], colour)) return false;
        d = *moveAtoB(d, (*move)[0], (*move)[1]);
    }
    return checkForWinnConditions(d);
}

}  // namespace shunter::testing_grids
