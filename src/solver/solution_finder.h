// The plain depth-first solution finder: the reference form of the search that
// SolutionFinderV2 refines. It knows positions by their plain stamp as strings,
// gives up after MaxCalculations counted steps and remembers nothing between
// searches. Nothing in the game runs it; the designers' tool offers it as
// "dfs" to compare the two searches.
//
// Search order and counting are those of SolutionFinderV2. The differences: the
// work bound is tested before the win test, so past it even a won position
// answers false; the start's stamp is never entered as visited; a found
// solution makes every later search answer true until resetFinder; and
// resetFinder keeps SolutionPath, so a reused finder appends to it.
//
// One thread per finder; the search keeps its own stack.
#pragma once

#include <atomic>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/delivery.h"
#include "core/stamp.h"
#include "solver/move_cursor.h"
#include "solver/solution_finder_v2.h"

namespace shunter {

class solutionFinder {
public:
    static constexpr int MaxCalculations = 40000;

    // stopRequest: when it turns true the search ends at its next step and
    // answers false, with stopped() set.
    explicit solutionFinder(const Delivery& start = Delivery(), const std::atomic<bool>* stopRequest = nullptr);

    // Searches from `delivery` without resetting the finder first.
    bool findSolution();
    // Clears the count, the visited stamps and the found flag; keeps SolutionPath.
    void resetFinder();

    Delivery delivery;
    const std::atomic<bool>* stopRequest = nullptr;
    int calculations = 0;
    bool solutionFound = false;
    // The winning line, last move first.
    std::vector<SolutionMove> SolutionPath;

    bool stopped() const { return stopped_; }
    size_t visitedPositions() const { return DeliveryStampMatrix.size(); }

private:
    // Steps 1-4 of entering a position: 1 solved, 0 failed, -1 its moves must be tried.
    int enter();
    void shift(int source, int target);
    bool search();

    std::unordered_set<std::string> DeliveryStampMatrix;
    std::vector<MoveCursor> stack_;
    Delivery position_;
    DockSummary yard_;
    int probesNo = 0;
    bool stopped_ = false;
};

}  // namespace shunter
