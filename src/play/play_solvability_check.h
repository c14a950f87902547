// The play scene's side of the background solvability check: the level's memo
// of solvable stamps, and the one check that runs at a time on its worker
// thread. `GamePlay` loads the memo when a level is chosen, starts a check
// after every change of the position (a running one is stopped first), reads
// the two flags each frame and waits for the worker at every restart and when
// the scene is left. Main thread only; the worker is the check's own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/delivery.h"

namespace shunter {

class BackgroundCheck;
class DebugLog;

class PlaySolvabilityCheck {
public:
    PlaySolvabilityCheck();
    ~PlaySolvabilityCheck();  // stops and waits for a running worker
    PlaySolvabilityCheck(const PlaySolvabilityCheck&) = delete;
    PlaySolvabilityCheck& operator=(const PlaySolvabilityCheck&) = delete;

    // Where the worker's failures are written; nothing by default.
    void setLog(DebugLog* log);

    // Empties the memo and fills it with a level's table. Waits for a running
    // check first, since the worker reads the memo.
    void uploadDeliveryStampMatrix(std::span<const int32_t> table);
    // Stops a running check, waits for it and starts one on the snapshot.
    void start(const Delivery& snapshot);
    // If a check is running: waits until it has ended.
    void waitForRunningCheck();

    bool running() const;
    // The last finished check found no solution (the warning light is due).
    bool noSolution() const;
    // The player acted: the light goes out until the next check ends.
    void clearNoSolution();

private:
    std::unique_ptr<BackgroundCheck> check_;
};

}  // namespace shunter
