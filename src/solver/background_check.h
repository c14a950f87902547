// The background solvability check: while the player sorts the yard, a worker
// thread asks the memoising finder whether the position can still be won, and
// the frame reads the answer through two flags. At most one worker runs at a
// time; starting the next check first stops the running one and waits for it.
//
// The level's memo of solvable stamps (`FullyDefinedDeliveryStampMatrix`)
// lives here, filled from the level's stamp table when the level is chosen and
// grown by every successful check. It is shared with the worker without a
// lock: a running finder only reads it and keeps what it learns in a list of
// its own, and the main thread adds that list to the memo once it has joined
// the worker. So nobody writes the memo while a worker runs, and the main
// thread may read it at any time.
//
// How the play scene drives it (main thread only, every call):
//   - level chosen / next level: uploadDeliveryStampMatrix(table);
//   - after the yard is filled, after every accepted or refused move and
//     after every undo: start(createDeliveryFromCurrentState());
//     the restart sequence then calls waitForRunningCheck();
//   - the second tap of a move: clearNoSolution(), before the move is tried;
//   - every frame: update(), then running() for the thinking indicator and
//     noSolution() for the warning light;
//   - scene teardown: stopAndWait() (the destructor does it too).
// The worker touches nothing but its own snapshot, the memo (read only), the
// stop request and the two flags.
//
// Where there is no thread to be had (a build without threads), the check runs
// in the frame instead: RunIn::FrameSlices keeps the finder here and update()
// gives it a slice of a couple of milliseconds each frame; the calls, the
// flags and the memo behave as with a worker, but only the memoising finder
// runs so (a Search given to the constructor needs a worker).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/delivery.h"
#include "solver/delivery_stamp_memo.h"
#include "solver/frame_slices.h"

namespace shunter {

class SolutionFinderV2;

class BackgroundSolvabilityCheck {
public:
    // The line the debug log gets, followed by the error's text, when a worker
    // cannot be started or its search fails.
    static constexpr std::string_view FailureLine = "Fatal Error Aborting solution finder thred. Error: ";

    // What a worker's search reports.
    struct Outcome {
        bool solved = false;
        bool stopped = false;                // abandoned on the stop request: no result is kept
        std::vector<int32_t> memoAdditions;  // solvable stamps the memo lacked
    };
    // The search a worker runs: it must only read the memo and should end soon
    // after `stop` turns true. The default runs SolutionFinderV2 with the
    // check's calculation limit.
    using Search =
        std::function<Outcome(const Delivery& snapshot, const DeliveryStampMemo& memo, const std::atomic<bool>& stop)>;
    // Receives the failure lines, on the main thread.
    using LogSink = std::function<void(std::string_view line)>;

    // Where a check's search runs, and where unless told: in the frame in a
    // build without threads, on a worker everywhere else.
    using RunIn = frame_slices::RunIn;
    static constexpr RunIn DefaultRunIn = frame_slices::DefaultRunIn;
    // The frame's share of a check that runs in slices, unless set otherwise.
    static constexpr std::chrono::microseconds DefaultSlice = frame_slices::DefaultSlice;

    BackgroundSolvabilityCheck();  // runs in DefaultRunIn
    explicit BackgroundSolvabilityCheck(Search search);
    explicit BackgroundSolvabilityCheck(RunIn where);
    ~BackgroundSolvabilityCheck();  // stops and waits for a running worker
    BackgroundSolvabilityCheck(const BackgroundSolvabilityCheck&) = delete;
    BackgroundSolvabilityCheck& operator=(const BackgroundSolvabilityCheck&) = delete;

    // Where failures are reported; nowhere by default.
    void setLog(LogSink log) { log_ = std::move(log); }
    // The default search's work bound (SolutionFinderV2::MaxCalculations unless
    // lowered). A search that reaches it counts as no solution. Takes effect at
    // the next start.
    void setCalculationsLimit(int limit) { calculationsLimit_ = limit; }

    RunIn runsIn() const { return runIn_; }
    // How long update() lets a check that runs in slices search, each frame.
    void setSlice(std::chrono::microseconds slice) { slice_ = slice; }

    // Stops a running check (keeping nothing it found), empties the memo and
    // fills it with the level's table.
    void uploadDeliveryStampMatrix(std::span<const int32_t> table);

    // Stops a running check and waits for it, clears the no-solution flag, sets
    // running and starts a worker on the snapshot (a copy the worker owns).
    // A snapshot outside the delivery's limits starts nothing and is reported
    // as a failure; so is a worker the system refuses to start.
    void start(const Delivery& snapshot);
    // Asks a running worker to stop and waits for it; its result is dropped.
    void stopAndWait();
    // Waits until a running worker has finished by itself and keeps its result.
    void waitForRunningCheck();
    // The frame's step: joins a worker that has ended, adds what it learnt to
    // the memo and reports its failure, if any. Cheap when nothing happened.
    // A check that runs in slices searches here for its slice first.
    void update();

    // A check is running. Atomic: the worker clears it when it ends.
    bool running() const { return running_.load(); }
    // The last finished check found no solution (or reached its work limit):
    // the warning light is due. Atomic: set by the worker.
    bool noSolution() const { return noSolution_.load(); }
    // The player acted: the light goes out until the next check ends.
    void clearNoSolution() { noSolution_.store(false); }

    // The memo as it stands; it does not change while a worker runs.
    const DeliveryStampMemo& memo() const { return memo_; }
    // Checks whose search ran to its end (not stopped), since construction.
    int finishedChecks() const { return finishedChecks_; }

private:
    // Joins an ended or ending worker, keeps what a search that ran to its end
    // learnt and reports a failure.
    void join();
    // The slices' counterparts: runs the in-frame search until it answers or
    // the deadline passes, and keeps its result once it has answered.
    void runSlice(std::chrono::steady_clock::time_point deadline);

    Search search_;
    RunIn runIn_ = RunIn::WorkerThread;
    std::chrono::microseconds slice_ = DefaultSlice;
    std::unique_ptr<SolutionFinderV2> inFrame_;
    LogSink log_;
    int calculationsLimit_;
    DeliveryStampMemo memo_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> noSolution_{false};
    // Written by the worker before it clears running_, read after the join.
    Outcome outcome_;
    std::string failure_;
    int finishedChecks_ = 0;
};

}  // namespace shunter
