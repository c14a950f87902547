// The level generator's solution counter: grades a candidate level by walking
// every position reachable from its start.
//
// Unlike the play finders, which stop at the first solution, the counter keeps
// going and counts how many moves end in a won position (`Solutions`), how many
// positions and winning moves it met (`branchesTotal`) and, for every position
// it entered, how many legal moves that position offered (`BranchMeterList`).
// The generator drops candidates with more than twenty winning moves as too
// easy and writes the other counts into its file.
//
// Positions are told apart by the stamp hash of their plain stamp; two
// positions with the same hash count as one. The walk is depth-first on an
// explicit stack of a few dozen bytes per level (and eight per legal move of
// the positions on it), so a yard of twelve docks of five counted
// exhaustively is limited by memory, never by the call stack.
//
// A counter is made for one candidate and dropped: construct, set `delivery`,
// `resetFinder()`, `findSolution()`, read. It is not shared between threads;
// the only thing another thread may touch is the stop request it was given.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/delivery.h"

namespace shunter {

// One entered position: `branchesTotal` when it was entered, and the number of
// legal moves it offered.
struct branchMeter {
    int64_t branchNo = 0;
    int TotalPossibleMoves = 0;

    friend bool operator==(const branchMeter&, const branchMeter&) = default;
};

// Bounds on one count. A walk cut short by either bound reports complete() false
// and keeps what it had counted until then.
struct LevelGenCountLimits {
    // Stop before entering more than this many positions; 0 means no bound.
    int64_t maxPositions = 0;
    // Checked at every step; when it reads true the walk ends. Owned by the
    // caller and must outlive findSolution(); may be set from any thread.
    const std::atomic<bool>* stopRequest = nullptr;
    // The generator only needs the sum of the meter; a long count can leave
    // the records out to save memory (GetTotalPossibleMovesLeadToSuccess stays right).
    bool keepBranchMeter = true;
    // When set, the positions entered are added here as the walk goes (in
    // steps of ProgressStep, the rest when it ends), for a progress display on
    // another thread. Owned by the caller and must outlive findSolution().
    std::atomic<int64_t>* positionsProgress = nullptr;
    static constexpr int64_t ProgressStep = 4096;
};

// Debug texts: " | " + branchNo + ">" + TotalPossibleMoves for every record,
// and the position's row texts each followed by "|".
std::string printBranchMeterS(const std::vector<branchMeter>& list);
std::string printS(const Delivery& d);

class LevelGenSolutionFinder {
public:
    explicit LevelGenSolutionFinder(LevelGenCountLimits limits = {});

    // The start position, set by the caller before findSolution().
    Delivery delivery;
    // Hears "Branch to find" before each legal move of the start; may be empty.
    std::function<void(const std::string&)> log;

    // Moves found that end in a won position (1 when the start itself is won).
    int64_t Solutions = 0;
    // Running count during the walk; ends equal to the winning moves found.
    int64_t branchesWithSuccess = 0;
    // Positions entered (the start not counted) plus winning moves.
    int64_t branchesTotal = 0;

    // Clears every count and the visited positions.
    void resetFinder();
    // Counts from `delivery`. A delivery that is not a valid grid (gaps, cells
    // outside -1..MaxColour, docks without slots) is not walked: error() says
    // why. So does a walk that runs out of memory, which keeps what it counted.
    void findSolution();

    // One record per entered position, in the order their walks finished
    // (deepest first); empty when keepBranchMeter is off.
    const std::vector<branchMeter>& GetBranchMeterList() const { return BranchMeterList_; }
    // Sum of TotalPossibleMoves over every entered position whose walk finished.
    int64_t GetTotalPossibleMovesLeadToSuccess() const { return totalPossibleMoves_; }
    // Positions entered so far (distinct by hash, the start not counted).
    int64_t positionsEntered() const { return positionsEntered_; }
    // False when the walk was stopped or hit maxPositions before it had seen
    // every reachable position.
    bool complete() const { return complete_; }
    // Why the delivery was refused; empty when it was counted.
    const std::string& error() const { return error_; }

private:
    LevelGenCountLimits limits_;
    std::vector<branchMeter> BranchMeterList_;
    int64_t totalPossibleMoves_ = 0;
    int64_t positionsEntered_ = 0;
    bool complete_ = true;
    std::string error_;

    void walk();
};

}  // namespace shunter
