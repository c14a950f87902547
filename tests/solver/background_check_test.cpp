// The background check as the play scene drives it: one worker at a time, the
// flags read from the main thread, the memo read meanwhile and grown only after
// a worker has been joined, a running check stopped by the next one, by a new
// level's table and by the end of the scene.
#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/stamp.h"
#include "solver/background_check.h"
#include "solver/finder_test_grids.h"

namespace shunter {
namespace {

using Outcome = BackgroundSolvabilityCheck::Outcome;

// A full 12x4 yard in which one wagon was repainted: nothing reachable is won,
// and the search runs into its work limit.
Delivery deadEnd() {
    return Delivery::fromRows({{2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9}, {6, 0, 4, 2},
                               {0, 8, 2, 3}, {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}});
}

int32_t stampHashOf(const Delivery& d) { return normalisedStampHash(d); }

// A search the test holds: it tells when it has begun and ends when released
// (with the answer given) or when the check asks it to stop.
class HeldSearch {
public:
    explicit HeldSearch(Outcome answer = {}) : answer_(std::move(answer)) {}

    BackgroundSolvabilityCheck::Search search() {
        return [this](const Delivery&, const DeliveryStampMemo& memo, const std::atomic<bool>& stop) {
            memoSizeSeen = memo.size();
            begun_.release();
            while (!released_.load() && !stop.load()) std::this_thread::yield();
            if (!released_.load()) return Outcome{false, true, {}};
            return answer_;
        };
    }
    void waitUntilBegun() { begun_.acquire(); }
    void release() { released_.store(true); }

    std::atomic<size_t> memoSizeSeen{0};

private:
    Outcome answer_;
    std::binary_semaphore begun_{0};
    std::atomic<bool> released_{false};
};

struct Logged {
    std::vector<std::string> lines;
    BackgroundSolvabilityCheck::LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

struct PositionCase {
    const char* name;
    Delivery position;
    int calculationsLimit;
    bool noSolution;
};

TEST(BackgroundCheck, FinishedCheckSetsTheWarningFlag) {
    const PositionCase cases[] = {
        {"first catalogue level", testing_grids::levelOne(), SolutionFinderV2::MaxCalculations, false},
        {"won yard", Delivery::fromRows({{0, 0, 0, 0}, {-1, -1, -1, -1}, {1, 1, 1, 1}}),
         SolutionFinderV2::MaxCalculations, false},
        {"no move at all", Delivery::fromRows({{0, 1}, {1, 0}}), SolutionFinderV2::MaxCalculations, true},
        {"dead end past the work limit", deadEnd(), 20000, true},
        {"solvable but over a tiny work limit", testing_grids::levelOne(), 1, true},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundSolvabilityCheck check;
        check.setCalculationsLimit(c.calculationsLimit);
        check.start(c.position);
        check.waitForRunningCheck();
        EXPECT_FALSE(check.running());
        EXPECT_EQ(check.noSolution(), c.noSolution);
        EXPECT_EQ(check.finishedChecks(), 1);
    }
}

TEST(BackgroundCheck, SuccessfulCheckGrowsTheMemoWithItsLine) {
    BackgroundSolvabilityCheck check;
    const Delivery start = testing_grids::levelOne();
    check.start(start);
    check.waitForRunningCheck();
    ASSERT_FALSE(check.noSolution());
    EXPECT_TRUE(check.memo().contains(stampHashOf(start)));
    EXPECT_GT(check.memo().size(), 1u);  // every position of the line, the won one included

    // The same position again answers from the memo at its first look-up.
    const size_t learnt = check.memo().size();
    check.start(start);
    check.waitForRunningCheck();
    EXPECT_FALSE(check.noSolution());
    EXPECT_EQ(check.memo().size(), learnt);
}

TEST(BackgroundCheck, LevelTableAnswersItsStartAtOnce) {
    // A table holding the start lets a check with no work allowed say solvable.
    BackgroundSolvabilityCheck check;
    check.setCalculationsLimit(0);
    const std::vector<int32_t> table = {stampHashOf(deadEnd()), 17};
    check.uploadDeliveryStampMatrix(table);
    EXPECT_EQ(check.memo().size(), 2u);
    check.start(deadEnd());
    check.waitForRunningCheck();
    EXPECT_FALSE(check.noSolution());

    // A new level's table replaces the old one entirely.
    check.uploadDeliveryStampMatrix(std::vector<int32_t>{5});
    EXPECT_EQ(check.memo().keys(), std::vector<int32_t>{5});
}

TEST(BackgroundCheck, MemoGrowsOnlyWhenTheWorkerIsJoined) {
    HeldSearch held(Outcome{true, false, {101, 102}});
    BackgroundSolvabilityCheck check(held.search());
    check.uploadDeliveryStampMatrix(std::vector<int32_t>{7});
    check.start(testing_grids::levelOne());
    held.waitUntilBegun();
    EXPECT_TRUE(check.running());
    EXPECT_EQ(held.memoSizeSeen.load(), 1u);
    // The main thread reads the memo while the worker runs.
    EXPECT_TRUE(check.memo().contains(7));
    held.release();
    while (check.running()) std::this_thread::yield();
    EXPECT_EQ(check.memo().size(), 1u);
    check.update();
    EXPECT_EQ(check.memo().keys(), (std::vector<int32_t>{7, 101, 102}));
    EXPECT_FALSE(check.noSolution());
}

TEST(BackgroundCheck, NextCheckStopsTheRunningOneAndOnlyItsResultShows) {
    // The first check would report a dead end if it were let finish; the
    // second, started at once, is what the light follows.
    HeldSearch first(Outcome{false, false, {}});
    int calls = 0;
    BackgroundSolvabilityCheck check([&](const Delivery& d, const DeliveryStampMemo& memo, const std::atomic<bool>& stop) {
        if (++calls == 1) return first.search()(d, memo, stop);
        return Outcome{true, false, {55}};
    });
    check.start(deadEnd());
    first.waitUntilBegun();
    check.start(testing_grids::levelOne());
    check.waitForRunningCheck();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(check.noSolution());
    EXPECT_EQ(check.finishedChecks(), 1);
    EXPECT_EQ(check.memo().keys(), std::vector<int32_t>{55});
}

TEST(BackgroundCheck, StoppedCheckKeepsNothing) {
    struct Case {
        const char* name;
        void (*stopWith)(BackgroundSolvabilityCheck&);
    };
    const Case cases[] = {
        {"stop and wait", [](BackgroundSolvabilityCheck& c) { c.stopAndWait(); }},
        {"new level's table", [](BackgroundSolvabilityCheck& c) { c.uploadDeliveryStampMatrix({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldSearch held(Outcome{false, false, {9}});
        BackgroundSolvabilityCheck check(held.search());
        check.start(deadEnd());
        held.waitUntilBegun();
        c.stopWith(check);
        EXPECT_FALSE(check.running());
        EXPECT_FALSE(check.noSolution());
        EXPECT_TRUE(check.memo().empty());
        EXPECT_EQ(check.finishedChecks(), 0);
    }
}

TEST(BackgroundCheck, LeavingWhileALongCheckRunsWaitsForTheWorker) {
    std::atomic<bool> workerEnded{false};
    {
        BackgroundSolvabilityCheck check([&](const Delivery&, const DeliveryStampMemo&, const std::atomic<bool>& stop) {
            while (!stop.load()) std::this_thread::yield();
            workerEnded.store(true);
            return Outcome{false, true, {}};
        });
        check.start(deadEnd());
    }
    EXPECT_TRUE(workerEnded.load());

    // The real finder on a dead end stops at its next step too.
    BackgroundSolvabilityCheck check;
    check.start(deadEnd());
    check.stopAndWait();
    EXPECT_FALSE(check.running());
}

TEST(BackgroundCheck, PlayerActingClearsTheLightUntilTheNextResult) {
    BackgroundSolvabilityCheck check;
    check.start(Delivery::fromRows({{0, 1}, {1, 0}}));
    check.waitForRunningCheck();
    ASSERT_TRUE(check.noSolution());
    check.clearNoSolution();
    EXPECT_FALSE(check.noSolution());
    check.start(Delivery::fromRows({{0, 1}, {1, 0}}));
    check.waitForRunningCheck();
    EXPECT_TRUE(check.noSolution());
}

TEST(BackgroundCheck, FailuresAreLoggedOnTheMainThreadAndPlayGoesOn) {
    Logged log;
    int calls = 0;
    BackgroundSolvabilityCheck check([&](const Delivery&, const DeliveryStampMemo&, const std::atomic<bool>&) -> Outcome {
        if (++calls == 1) throw std::runtime_error("out of marks");
        return Outcome{false, false, {}};
    });
    check.setLog(log.sink());
    check.start(testing_grids::levelOne());
    while (check.running()) std::this_thread::yield();
    EXPECT_TRUE(log.lines.empty());  // said when the frame joins the worker
    check.update();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Fatal Error Aborting solution finder thred. Error: out of marks");
    EXPECT_FALSE(check.noSolution());
    EXPECT_EQ(check.finishedChecks(), 0);

    check.start(testing_grids::levelOne());
    check.waitForRunningCheck();
    EXPECT_TRUE(check.noSolution());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(BackgroundCheck, SnapshotOutsideTheLimitsStartsNothing) {
    Logged log;
    BackgroundSolvabilityCheck check;
    check.setLog(log.sink());
    Delivery broken;
    broken.docks = Delivery::MaxDocks + 1;
    broken.slots = 4;
    check.start(broken);
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.noSolution());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind(std::string(BackgroundSolvabilityCheck::FailureLine), 0), 0u);
}

TEST(BackgroundCheck, QuickSuccessionOfRealChecksOnTheSameMemo) {
    // Many short checks, each started before the last was looked at: under the
    // thread sanitizer this shows the memo and flags shared without a race.
    std::mt19937 random(11);
    BackgroundSolvabilityCheck check;
    for (int i = 0; i < 40; ++i) {
        check.start(testing_grids::randomYard(random, 8, 4, 2));
        check.update();
        (void)check.memo().size();
        (void)check.noSolution();
    }
    check.waitForRunningCheck();
    EXPECT_FALSE(check.running());
    EXPECT_GE(check.finishedChecks(), 1);
}

}  // namespace
}  // namespace shunter
