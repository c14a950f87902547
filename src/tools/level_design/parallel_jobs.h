// Runs independent jobs of the level designer and the catalogue check on a few
// threads. Each job writes only its own result, so the outcome does not depend
// on the number of threads or the order the jobs run in.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace shunter::design {

// Calls job(i) for every i in [0, count), on `threads` threads (the caller's among them).
template <typename Job>
void runJobs(int threads, size_t count, const Job& job) {
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        for (size_t i = nextJob++; i < count; i = nextJob++) job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(std::max(threads, 1), static_cast<int>(count)); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
}

}  // namespace shunter::design
