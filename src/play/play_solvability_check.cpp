#include "play/play_solvability_check.h"

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/debug_log.h"
#include "solver/delivery_stamp_memo.h"
#include "solver/solution_finder_v2.h"

namespace shunter {

// One worker at a time. The worker reads the memo and keeps what it learns in
// its finder; the main thread adds that to the memo after joining it, so the
// memo is never written while a worker runs.
class BackgroundCheck {
public:
    DeliveryStampMemo memo;
    DebugLog* log = nullptr;
    std::atomic<bool> running{false};
    std::atomic<bool> noSolution{false};

    ~BackgroundCheck() { stopAndWait(); }

    void start(const Delivery& snapshot) {
        stopAndWait();
        stop_.store(false);
        noSolution.store(false);
        additions_.clear();
        running.store(true);
        worker_ = std::thread([this, snapshot] {
            try {
                SolutionFinderV2 finder(snapshot, &memo, &stop_);
                bool solved = finder.findSolution();
                if (!finder.stopped()) {
                    additions_ = finder.memoAdditions();
                    noSolution.store(!solved);
                }
            } catch (const std::exception& e) {
                if (log) log->write(std::string("Fatal Error Aborting solution finder thred. Error: ") + e.what());
            }
            running.store(false);
        });
    }

    // Asks a running worker to stop; keeps nothing it found.
    void stopAndWait() {
        if (!worker_.joinable()) return;
        if (running.load()) stop_.store(true);
        join();
    }

    // Waits for the worker to finish on its own and keeps what it learnt.
    void join() {
        if (!worker_.joinable()) return;
        worker_.join();
        running.store(false);
        memo.insertAll(additions_);
        additions_.clear();
    }

    // Joins a worker that has ended by itself.
    void poll() {
        if (worker_.joinable() && !running.load()) join();
    }

private:
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::vector<int32_t> additions_;
};

PlaySolvabilityCheck::PlaySolvabilityCheck() : check_(std::make_unique<BackgroundCheck>()) {}
PlaySolvabilityCheck::~PlaySolvabilityCheck() = default;

void PlaySolvabilityCheck::setLog(DebugLog* log) { check_->log = log; }

void PlaySolvabilityCheck::uploadDeliveryStampMatrix(std::span<const int32_t> table) {
    check_->stopAndWait();
    check_->memo.clear();
    check_->memo.insertAll(table);
}

void PlaySolvabilityCheck::start(const Delivery& snapshot) { check_->start(snapshot); }

void PlaySolvabilityCheck::waitForRunningCheck() { check_->join(); }

bool PlaySolvabilityCheck::running() const {
    check_->poll();
    return check_->running.load();
}

bool PlaySolvabilityCheck::noSolution() const { return check_->noSolution.load(); }

void PlaySolvabilityCheck::clearNoSolution() { check_->noSolution.store(false); }

}  // namespace shunter
