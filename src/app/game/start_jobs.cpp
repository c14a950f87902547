#include "app/game/start_jobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace shunter {

void runStartJobs(const std::vector<std::function<void()>>& jobs, int helpers) {
    // The first job is the calling thread's own: the helpers start with the
    // second (a job on the calling thread never waits for a helper to start).
    std::atomic<size_t> nextJob{1};
    auto work = [&] {
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) jobs[i]();
    };
    std::vector<std::thread> threads;
    const size_t wanted = std::min(size_t(std::max(helpers, 0)), jobs.empty() ? 0 : jobs.size() - 1);
    for (size_t t = 0; t < wanted; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads there are (the calling one at least) do it all
        }
    }
    if (!jobs.empty()) jobs.front()();
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace shunter
