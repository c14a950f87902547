// The developer routine that produces the per-level stamp tables: every level
// of a world is solved once from its start with an empty memo, and the memo is
// written out as one source line per level (stamp_table_text.h). No screen of
// the game calls it; `shunter-tool stamp-table` and the table test do, with the
// catalogue's grids. Runs on the calling thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/delivery.h"
#include "solver/delivery_stamp_memo.h"

namespace shunter {

class StampTableGenerator {
public:
    // The catalogue grid of (world, level), in catalogue dock order.
    using LevelGrid = std::function<Delivery(int world, int level)>;
    // Where each finished line goes; may be empty.
    using LineSink = std::function<void(int level, const std::string& line)>;

    explicit StampTableGenerator(LevelGrid levelGrid, LineSink writeToFile = {});

    // Solves levels 0 .. LevelsToParce-1 of World in order and returns their lines.
    std::vector<std::string> startGeneratingCash(int World, int LevelsToParce);
    // The line of SelectedLevel from the memo as it stands.
    std::string SaveDeliveryStampMatrix(int SelectedLevel) const;

    // The grid and memo of the level being solved, as the play scene would hold them.
    Delivery currentLevel;
    DeliveryStampMemo FullyDefinedDeliveryStampMatrix;
    // Whether the level solved last was solvable within the finder's limit.
    bool lastLevelSolved = false;
    // Raised while startGeneratingCash runs, as the play scene's mark of a
    // running solver is, so that nothing else starts a search on the memo.
    bool _SolutionFinderThreadRunning = false;
    // Hears each level's number once its line is made; may be empty.
    std::function<void(const std::string&)> log;

private:
    LevelGrid levelGrid_;
    LineSink writeToFile_;
};

}  // namespace shunter
