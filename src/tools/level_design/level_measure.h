// How the designer and the catalogue check measure a level.
//
// Difficulty is best + 2 * (best - lowerBound): the best solution found, plus
// twice the moves it spends beyond those that are plainly necessary (every wagon
// above its dock's bottom run, and the surplus bottom runs of a colour). Those
// extra moves are the parking moves a player has to discover; a long level whose
// every move is obvious stays easy, a short one that needs detours does not.
#pragma once

#include <cstddef>
#include <vector>

#include "core/delivery.h"
#include "tools/level_design/yard_search.h"

namespace shunter::design {

struct MeasureOptions {
    size_t exactPositions = 150000;  // budget of the shortest-path search
    int beamWidth = 800;             // beam used when the exact search gives up
    int finderStepLimit = 4000000;  // the game's finder's own limit
};

struct LevelMeasure {
    bool solvable = false;  // a solution was found
    int best = -1;          // moves of the best solution found
    bool exact = false;     // best is the shortest there is
    int lowerBound = 0;
    bool finderSolved = false;  // SolutionFinderV2 from the start with an empty memo
    long long finderSteps = 0;  // its calculations
    int difficulty = 0;
    std::vector<Move> line;  // the best solution found, first move first
};

LevelMeasure measureLevel(const Delivery& grid, const MeasureOptions& options);

}  // namespace shunter::design
