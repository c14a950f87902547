// The level designer's own searches over positions of the yard.
//
// The designer measures every level it makes: the shortest solution (A* with a
// lower bound that never overestimates, exact when it finishes within its
// budget) and a good solution when the exact search is too big (beam search).
// Positions are compared with their docks in any order, as the game's normalised
// stamps do, but through 64-bit keys of their own. Pure functions of their arguments: safe to call from many threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/delivery.h"

namespace shunter::design {

// One move of a solution line: the last wagon of dock `from` onto dock `to`
// (row indices of the grid searched).
struct Move {
    int from = 0;
    int to = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// A position packed for searching: one 32-bit code per dock, four bits per slot
// (slot 0 lowest), 0 for an empty slot and colour + 1 for a wagon.
struct Yard {
    static constexpr int MaxColour = 14;
    std::array<uint32_t, Delivery::MaxDocks> rows{};
    int docks = 0;
    int slots = 0;
};

// Whether the searches can take the grid: colours 0..Yard::MaxColour, no gaps.
bool searchable(const Delivery& d);
Yard yardOf(const Delivery& d);
Delivery deliveryOf(const Yard& yard);

int heightOf(uint32_t row);
// Colour of the dock's last wagon, -1 when empty.
int lastColourOf(uint32_t row);
bool isWon(const Yard& yard);
// The same for every order of the docks.
uint64_t positionKey(const Yard& yard);
// Moves that can never be part of a solution are left out: from a complete dock,
// and a lone wagon onto an empty dock (the same position again).
std::vector<Move> usefulMoves(const Yard& yard);
Yard played(const Yard& yard, Move move);

// A lower bound on the moves still needed: every wagon standing above its dock's
// bottom run of one colour must move, and of the docks whose bottom runs share a
// colour only as many as that colour fills can keep theirs.
int movesAtLeast(const Yard& yard);

struct SearchOutcome {
    bool solved = false;
    bool exact = false;      // solved and no shorter solution exists
    bool exhausted = false;  // the whole reachable set was seen and holds no win
    int length = -1;         // moves of the line found, -1 when none
    std::vector<Move> line;  // first move first
    size_t positions = 0;    // distinct positions reached
};

// A* from the grid. Stops after maxPositions distinct positions: solved and
// exact, or exhausted (no solution at all), or neither when the budget ran out.
SearchOutcome shortestSolution(const Delivery& start, size_t maxPositions);

// Beam search keeping the `width` most promising positions of each depth. A line
// found is a real solution, not always the shortest.
SearchOutcome beamSolution(const Delivery& start, int width);

}  // namespace shunter::design
