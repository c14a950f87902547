/*
 * Runs lists of 0, 1 and 50 jobs through runStartJobs with 0, 1 and 3 helpers, counting the runs
 * of each job in an atomic and noting the thread of the first.
 */
#include "app/game/start_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace shunter {
namespace {

TEST(StartJobs, EveryJobRunsOnceTheFirstOnTheCallingThread) {
    for (int helpers : {0, 1, 3}) {
        for (size_t count : {size_t(0), size_t(1), size_t(50)}) {
            std::vector<std::atomic<int>> runs(count);
            std::thread::id firstRanOn;
            std::vector<std::function<void()>> jobs;
            for (size_t i = 0; i < count; ++i)
                jobs.push_back([&, i] {
                    if (i == 0) firstRanOn = std::this_thread::get_id();
                    runs[i]++;
                });
            runStartJobs(jobs, helpers);
            // The counts are read with no wait, so the call must return only after the last job is
            // done.
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << count << " with " << helpers << " helpers";
            if (count > 0) {
                EXPECT_EQ(firstRanOn, std::this_thread::get_id()) << helpers << " helpers";
            }
        }
    }
}

}  // namespace
}  // namespace shunter
