// Trap density: how often a move a player may make leads into a dead end, a
// position from which the yard can no longer be sorted.
//
// What makes a sorting level hard is less the length of its solution than how
// many of the moves on offer quietly lose it. This measure looks at the
// positions of a shortest line and at positions reached by random play from
// the start that can still be sorted, and counts, of every move the game allows
// there, those that lead to a position with no solution. Whether a position has
// one is decided exactly: the search keeps every position it meets whole (its
// rows, sorted, with every cell), never a hash of it, and calls a position dead
// only when it has seen everything reachable from it. A search that would need
// more positions than its budget leaves the move undecided and says so.
//
// Used by the catalogue check, the level designer and the daily puzzle. Pure
// functions of their arguments; an oracle belongs to one thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/delivery.h"
#include "tools/level_design/level_measure.h"
#include "tools/level_design/yard_search.h"

namespace shunter::design {

// A position with its docks in a fixed order (rows sorted), every cell kept:
// two positions are equal exactly when a player could not tell them apart.
struct ExactPosition {
    std::array<uint32_t, Delivery::MaxDocks> rows{};
    friend bool operator==(const ExactPosition&, const ExactPosition&) = default;
};
struct ExactPositionHash {
    size_t operator()(const ExactPosition& position) const;
};
ExactPosition exactPositionOf(const Yard& yard);

// Every move the game's move rule allows, complete docks and empty targets
// included: the last wagon of any dock onto a dock with room that is empty or
// ends in the same colour.
std::vector<Move> legalMoves(const Yard& yard);

enum class Solvability { Solvable, Dead, Undecided };

// Decides positions of one level, remembering what it learnt: the positions on
// every line it found to a sorted yard, and every position of a region it
// searched to the end without one. Later questions stop as soon as they reach
// either. Not thread-safe; one oracle per thread.
class SolvabilityOracle {
public:
    // Each question may meet at most this many new positions before it gives up.
    explicit SolvabilityOracle(size_t positionsPerQuestion) : budget_(positionsPerQuestion) {}

    Solvability decide(const Yard& yard);

    // Positions met by every search so far, and those it knows either way.
    size_t positionsSearched() const { return searched_; }
    size_t positionsKnown() const { return solvable_.size() + dead_.size(); }

private:
    size_t budget_;
    size_t searched_ = 0;
    std::unordered_set<ExactPosition, ExactPositionHash> solvable_;
    std::unordered_set<ExactPosition, ExactPositionHash> dead_;
};

struct TrapOptions {
    size_t positionsPerQuestion = 400000;
    // Random games from the start; each plays as many moves as the shortest
    // line has, and ends early where it walks into a dead end.
    int randomGames = 4;
    uint64_t seed = 1;  // mixed with the level's own position, so every level plays differently
};

struct TrapMeasure {
    int positions = 0;           // distinct positions looked at, none of them sorted or dead
    int moves = 0;               // legal moves from them
    int traps = 0;               // of those, moves into a position with no solution
    int undecided = 0;           // moves the budget left undecided (counted in moves, not in traps)
    int undecidedPositions = 0;  // positions to look at the budget could not settle, left out
    bool exact() const { return undecided == 0 && undecidedPositions == 0; }
    // Traps over decided moves, 0 when there are none.
    double density() const { return moves > undecided ? double(traps) / double(moves - undecided) : 0.0; }
};

// Trap density of a level from its start and a solution line of it (the
// shortest known). A start that cannot be packed for searching, or a line that
// breaks the move rule, measures nothing beyond the positions before the fault.
TrapMeasure measureTraps(const Delivery& start, const std::vector<Move>& line, const TrapOptions& options);

// Difficulty with the traps counted: difficulty + TrapWeight * best * density,
// rounded. best * density is about how many traps a player is offered along a
// line of the level's length, and each weighs as much as a parking move and a
// third (a parking move adds three to the difficulty: itself and the two its
// discovery is worth).
inline constexpr double TrapWeight = 4;
int difficultyWithTraps(const LevelMeasure& measure, const TrapMeasure& traps);

}  // namespace shunter::design
