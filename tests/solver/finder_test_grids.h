// Grids shared by the finder tests: the first catalogue level and random yards
// that keep the catalogue's rules (each colour a whole dock's worth, one or two
// docks' worth of free slots spread over the docks, no gaps).
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "core/delivery.h"
#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "solver/shortest_line.h"
#include "solver/solution_finder_v2.h"

namespace shunter::testing_grids {

inline Delivery levelOne() { return Delivery::fromRows({{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}}); }

// Full 12-dock yards in which one wagon of colour 1 was repainted 0: no
// position reachable from them is won, and the search runs into its work limit.
inline Delivery deadEnd12x4() {
    return Delivery::fromRows({{2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9}, {6, 0, 4, 2},
                               {0, 8, 2, 3}, {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}});
}
inline Delivery deadEnd12x5() {
    return Delivery::fromRows({{0, 3, 3, 6, 9}, {4, 9, 3, 8, 7}, {2, 0, 2, 4, -1}, {0, 0, 6, 5, -1},
                               {5, 8, 4, 3, 6}, {8, 7, 8, -1, -1}, {1, 7, 5, -1, -1}, {9, 6, 0, 9, -1},
                               {7, 2, 8, 6, -1}, {9, 5, 2, 4, -1}, {0, 7, 1, 1, -1}, {5, 2, 3, 4, 0}});
}

// The catalogue grids of both worlds in level order; each world's level 0
// (the empty grid) only when asked for.
inline std::vector<Delivery> catalogueGrids(bool withLevelZero) {
    std::vector<Delivery> grids;
    for (int world : {0, 1}) {
        MemorySettingsStore settings;
        LevelsDB levels(settings);
        levels.load(world);
        const auto& list = world == 0 ? levels.Levels : levels.Levels2;
        grids.insert(grids.end(), list.begin() + (withLevelZero ? 0 : 1), list.end());
    }
    return grids;
}

// d played on by up to `moves` random legal moves (never from a complete
// dock), as a player who strays plays it; fewer where no move is left.
inline Delivery playedAtRandom(std::mt19937& random, Delivery d, int moves) {
    for (int m = 0; m < moves; ++m) {
        const std::vector<SolutionMove> legal = legalMoves(d);
        if (legal.empty()) break;
        const SolutionMove move = legal[random() % legal.size()];
        d = *moveAtoB(d, move[0], move[1]);
    }
    return d;
}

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
