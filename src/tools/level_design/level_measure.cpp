/*
 * Measures one level with the exact search first, and with the beam only when the exact one gave
 * up at its position budget. The game's own finder then runs on the same grid, whether or not the
 * beam found a line. A grid that searchable rejects comes back with the default measure.
 */
#include "tools/level_design/level_measure.h"

#include "solver/solution_finder_v2.h"
#include "tools/level_design/yard_search.h"

namespace shunter::design {

LevelMeasure measureLevel(const Delivery& grid, const MeasureOptions& options) {
    LevelMeasure measure;
    if (!searchable(grid)) return measure;
    measure.lowerBound = movesAtLeast(yardOf(grid));
    const SearchOutcome exact = shortestSolution(grid, options.exactPositions);
    if (exact.solved) {
        measure.solvable = measure.exact = true;
        measure.best = exact.length;
        measure.line = exact.line;
    } else if (!exact.exhausted) {
        const SearchOutcome beam = beamSolution(grid, options.beamWidth);
        if (beam.solved) {
            measure.solvable = true;
            measure.best = beam.length;
            measure.line = beam.line;
        }
    }
    // A level with no solution at all would only send the finder to its step limit.
    if (exact.exhausted) return measure;
    SolutionFinderV2 finder(grid);
    finder.calculationsLimit = options.finderStepLimit;
    measure.finderSolved = finder.findSolution();
    measure.finderSteps = finder.calculations;
    // With best 20 and lowerBound 16 this gives 20 + 2 * 4 = 28.
    if (measure.solvable) measure.difficulty = measure.best + 2 * (measure.best - measure.lowerBound);
    return measure;
}

}  // namespace shunter::design
