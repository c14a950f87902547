// A short way into a dead end from a position, for the tests of the help
// mode's "undo back to here": found by the shortest-line search itself.
#pragma once

#include <vector>

#include "core/delivery.h"
#include "solver/shortest_line.h"

namespace shunter::testing {

inline bool winnable(const Delivery& d) { return findShortestLine(d).answer == ShortestLine::Answer::Solved; }

// From d: a move that keeps it winnable and then one into a dead end, and one
// more move inside the dead end (rows of d); empty when d has no such line.
inline std::vector<SolutionMove> scriptIntoADeadEnd(const Delivery& d) {
    for (const SolutionMove& good : legalMoves(d)) {
        const Delivery afterGood = *moveAtoB(d, good[0], good[1]);
        if (!winnable(afterGood)) continue;
        for (const SolutionMove& bad : legalMoves(afterGood)) {
            const Delivery afterBad = *moveAtoB(afterGood, bad[0], bad[1]);
            if (winnable(afterBad)) continue;
            for (const SolutionMove& more : legalMoves(afterBad)) return {good, bad, more};
        }
    }
    return {};
}

}  // namespace shunter::testing
