/*
 * Searches whether a yard position can be solved, either on a worker thread or in slices on the
 * caller's thread. start() drops any earlier search and begins a new one, and update() has to be
 * called regularly: it advances the sliced search or collects a worker that has finished. The
 * verdict goes into noSolution_, while newly found memo entries are merged into memo_ only after
 * the search has ended, because the worker reads memo_ while it runs.
 */
#include "solver/background_check.h"

#include <exception>
#include <system_error>
#include <utility>

#include "solver/solution_finder_v2.h"

namespace shunter {

namespace {

BackgroundSolvabilityCheck::Outcome runFinder(const Delivery& snapshot, const DeliveryStampMemo& memo,
                                              const std::atomic<bool>& stop, int calculationsLimit) {
    SolutionFinderV2 finder(snapshot, &memo, &stop);
    finder.calculationsLimit = calculationsLimit;
    BackgroundSolvabilityCheck::Outcome outcome;
    outcome.solved = finder.findSolution();
    outcome.stopped = finder.stopped();
    // The additions are taken over only from a search that was not stopped.
    if (!outcome.stopped) outcome.memoAdditions = finder.memoAdditions();
    return outcome;
}

// Both ends are allowed, so an empty yard with zero docks or slots passes.
bool withinLimits(const Delivery& d) {
    return d.docks >= 0 && d.docks <= Delivery::MaxDocks && d.slots >= 0 && d.slots <= Delivery::MaxSlots;
}

}  // namespace

BackgroundSolvabilityCheck::BackgroundSolvabilityCheck() : BackgroundSolvabilityCheck(DefaultRunIn) {}

BackgroundSolvabilityCheck::BackgroundSolvabilityCheck(Search search)
    : search_(std::move(search)), calculationsLimit_(SolutionFinderV2::MaxCalculations) {}

// A delegating constructor cannot initialise members itself, so runIn_ is assigned in the body.
// The empty Search makes the worker fall back to runFinder.
BackgroundSolvabilityCheck::BackgroundSolvabilityCheck(RunIn where) : BackgroundSolvabilityCheck(Search{}) {
    runIn_ = where;
}

// The worker uses this object's members, and destroying a std::thread that is still joinable would
// terminate the program.
BackgroundSolvabilityCheck::~BackgroundSolvabilityCheck() { stopAndWait(); }

void BackgroundSolvabilityCheck::uploadDeliveryStampMatrix(std::span<const int32_t> table) {
    // The worker may be reading memo_, so it has to end before the table is replaced.
    stopAndWait();
    memo_.clear();
    memo_.insertAll(table);
}

void BackgroundSolvabilityCheck::start(const Delivery& snapshot) {
    stopAndWait();
    // Reset before the limits are tested, so a rejected position does not keep the previous
    // verdict.
    noSolution_.store(false);
    if (!withinLimits(snapshot)) {
        if (log_) log_(std::string(FailureLine) + "the position is outside the yard's limits");
        return;
    }
    stop_.store(false);
    outcome_ = Outcome{};
    failure_.clear();
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // finished at once.
    running_.store(true);
    if (runIn_ == RunIn::FrameSlices) {
        // Gets no stop flag: this search runs only inside calls on this object and is ended by
        // deleting the finder.
        inFrame_ = std::make_unique<SolutionFinderV2>(snapshot, &memo_);
        inFrame_->calculationsLimit = calculationsLimit_;
        inFrame_->startSearch();
        return;
    }
    try {
        // The snapshot and the limit are copied into the thread, so the caller may change or drop
        // its own position straight away.
        worker_ = std::thread([this, snapshot, limit = calculationsLimit_] {
            try {
                Outcome outcome = search_ ? search_(snapshot, memo_, stop_) : runFinder(snapshot, memo_, stop_, limit);
                // A stopped search proves nothing, so noSolution_ then stays false as start() left
                // it.
                if (!outcome.stopped) noSolution_.store(!outcome.solved);
                outcome_ = std::move(outcome);
            } catch (const std::exception& e) {
                failure_ = e.what();
                // Marked as stopped, so that join() neither merges nor counts it. An exception
                // leaving the thread function would terminate the program, hence the catch-all
                // below.
                outcome_ = Outcome{false, true, {}};
            } catch (...) {
                failure_ = "unknown error";
                outcome_ = Outcome{false, true, {}};
            }
            // Comes last, since update() takes false as the sign that outcome_ and failure_ are
            // ready.
            running_.store(false);
        });
    } catch (const std::system_error& e) {
        running_.store(false);
        if (log_) log_(std::string(FailureLine) + e.what());
    }
}

void BackgroundSolvabilityCheck::stopAndWait() {
    if (inFrame_) {
        // Dropping the finder discards its memo additions as well.
        inFrame_.reset();
        running_.store(false);
        return;
    }
    if (!worker_.joinable()) return;
    // The flag has to be raised before the wait, or join() would last for the whole search. A
    // search that completes before noticing it still has its additions merged.
    stop_.store(true);
    join();
}

void BackgroundSolvabilityCheck::waitForRunningCheck() {
    // The furthest possible deadline lets the sliced search run to its end in this one call.
    if (inFrame_) runSlice(std::chrono::steady_clock::time_point::max());
    if (worker_.joinable()) join();
}

void BackgroundSolvabilityCheck::update() {
    if (inFrame_) runSlice(std::chrono::steady_clock::now() + slice_);
    // Joins only once the worker has reported its end, so a frame does not wait for a search in
    // progress.
    if (worker_.joinable() && !running_.load()) join();
}

void BackgroundSolvabilityCheck::runSlice(std::chrono::steady_clock::time_point deadline) {
    // A few thousand steps take well under the slice.
    constexpr int64_t StepsBetweenClockReadings = 4096;
    SolutionFinderV2::Progress progress = SolutionFinderV2::Progress::NotYet;
    frame_slices::runUntil(deadline, StepsBetweenClockReadings, [&](int64_t steps) {
        progress = inFrame_->search(steps);
        return progress != SolutionFinderV2::Progress::NotYet;
    });
    if (progress == SolutionFinderV2::Progress::NotYet) return;
    // Any final state other than Solved counts as no solution.
    noSolution_.store(progress != SolutionFinderV2::Progress::Solved);
    memo_.insertAll(inFrame_->memoAdditions());
    ++finishedChecks_;
    // Only after the merge, because the additions come from the finder.
    inFrame_.reset();
    running_.store(false);
}

void BackgroundSolvabilityCheck::join() {
    try {
        worker_.join();
    } catch (const std::system_error& e) {
        if (log_) log_(std::string(FailureLine) + e.what());
        worker_.detach();
    }
    running_.store(false);
    if (!outcome_.stopped) {
        memo_.insertAll(outcome_.memoAdditions);
        ++finishedChecks_;
    }
    // Emptied so that a later join() cannot merge the same additions again.
    outcome_ = Outcome{};
    if (!failure_.empty()) {
        // The worker only stores its error text; it is logged here, on the thread that joins.
        if (log_) log_(std::string(FailureLine) + failure_);
        failure_.clear();
    }
}

}  // namespace shunter
