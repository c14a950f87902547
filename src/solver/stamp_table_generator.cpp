/*
 * Solves the levels of a world one after another and turns the memo each search leaves behind into
 * a line of text. Grid, memo and solved flag are members that every level overwrites, so after a
 * run they describe the last level.
 */
#include "solver/stamp_table_generator.h"

#include "solver/solution_finder_v2.h"
#include "solver/stamp_table_text.h"

namespace shunter {

StampTableGenerator::StampTableGenerator(LevelGrid levelGrid, LineSink writeToFile)
    : levelGrid_(std::move(levelGrid)), writeToFile_(std::move(writeToFile)) {}

std::vector<std::string> StampTableGenerator::startGeneratingCash(int World, int LevelsToParce) {
    std::vector<std::string> lines;
    _SolutionFinderThreadRunning = true;
    for (int level = 0; level < LevelsToParce; ++level) {
        currentLevel = levelGrid_(World, level);
        // The finder works on this memo through a pointer, so it is emptied first; otherwise a
        // level's line would also carry hashes of earlier levels.
        FullyDefinedDeliveryStampMatrix.clear();
        SolutionFinderV2 finder(currentLevel, &FullyDefinedDeliveryStampMatrix);
        finder.resetFinder();
        lastLevelSolved = finder.findSolution();
        FullyDefinedDeliveryStampMatrix.insertAll(finder.memoAdditions());
        lines.push_back(SaveDeliveryStampMatrix(level));
        if (writeToFile_) writeToFile_(level, lines.back());
        if (log) log(std::to_string(level));
    }
    _SolutionFinderThreadRunning = false;
    return lines;
}

std::string StampTableGenerator::SaveDeliveryStampMatrix(int SelectedLevel) const {
    return stampTableLine(SelectedLevel, FullyDefinedDeliveryStampMatrix.keys());
}

}  // namespace shunter
