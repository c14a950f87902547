// The shortest line from a position to the win: how many moves are left at
// best and which move starts such a line. The help mode of the play scene asks
// it after every move; the benchmarks ask it of every catalogue level.
//
// A* over normalised positions: a position is known by its docks sorted, each
// dock's cells packed four bits a cell (colours 0..14), compared whole, so two
// positions are the same only when their docks are the same up to order; no
// hash stands for a position. Moves are the finders' move rule on the docks'
// cell words (dockCells, dockStateOfCells, shiftLastWagon), never from a
// complete dock. The estimate of the moves left never overestimates; a
// position reached again by a shorter way is searched again from there, so
// the first won position taken from the open list ends a shortest line.
//
// Moves that cannot shorten a line are not tried: a lone wagon onto an empty
// dock (the same position again), of several identical docks only the first
// as a source or as a target, and the move back to the position a position
// was reached from. An expansion makes all its moves before it looks any up,
// so that the memory reads of the look-ups overlap.
//
// The work and the memory are bounded by the positions stored: past
// maxPositions the search gives up with OverBound, which says nothing about
// whether the position can be won. Pure and self-contained: one search per
// call, any thread; a stop request ends it within a few hundred positions.
// Where there is no thread to run it on, ShortestLineSearch runs the same
// search a budget of positions at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/delivery.h"
#include "solver/solution_finder_v2.h"

namespace shunter {

struct ShortestLine {
    enum class Answer {
        Solved,      // line is a shortest line (empty for a won position)
        NoSolution,  // every position reachable was seen: none is won
        OverBound,   // the bound was reached first: unknown
        Stopped,     // the stop request came first: unknown
        Refused,     // not a position the search takes (a gap below a wagon, bad sizes, a colour above 14)
    };
    Answer answer = Answer::Refused;
    // The moves of the line, first move first, as row indices of the start.
    std::vector<SolutionMove> line;
    size_t positions = 0;  // distinct positions stored
    int length() const { return answer == Answer::Solved ? int(line.size()) : -1; }
};

// About 100 bytes a position for a yard of twelve docks, all told: the bound
// keeps a search under 20 MB.
inline constexpr size_t ShortestLineMaxPositions = 200000;

// The search in pieces: each search(budget) expands at most `budget` more
// positions, and the answer, once there, is the one findShortestLine gives
// (line, first move and all), however the work was cut up. Memory is held
// only until the answer is known.
class ShortestLineSearch {
public:
    explicit ShortestLineSearch(const Delivery& start, size_t maxPositions = ShortestLineMaxPositions);
    ~ShortestLineSearch();
    ShortestLineSearch(ShortestLineSearch&&) noexcept;
    ShortestLineSearch& operator=(ShortestLineSearch&&) noexcept;

    // True once the answer is known (and at every call after).
    bool search(int64_t budget);
    bool done() const { return done_; }
    // The answer; Refused until done().
    const ShortestLine& result() const { return result_; }
    // Positions taken from the open list so far (the unit of the budget).
    int64_t expansions() const { return expansions_; }
    // Positions stored so far.
    size_t positions() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    ShortestLine result_;
    int64_t expansions_ = 0;
    bool done_ = false;
};

ShortestLine findShortestLine(const Delivery& start, size_t maxPositions = ShortestLineMaxPositions,
                              const std::atomic<bool>* stopRequest = nullptr);

// Every move the rule allows in d, as [source, target] rows, sources and
// targets from row 0 up: never from an empty or a complete dock.
std::vector<SolutionMove> legalMoves(const Delivery& d);

// The estimate: every wagon above its dock's bottom run of one colour must
// move, of the docks whose bottom runs share a colour only as many as the
// colour fills keep theirs, and a colour that fills one dock brings back
// twice the wagons that must leave the dock it ends in. Never more than the
// moves a shortest line takes; 0 for a won position.
int movesLeftAtLeast(const Delivery& d);

}  // namespace shunter
