// The start's independent pieces of work (each sprite's painting, the sounds'
// synthesis) shared between the calling thread and a few helper threads, so
// that a phone's browser shows its first frame sooner. Each job runs exactly
// once; the first on the calling thread, the others taken in the order given
// by whichever thread is free (put the longest first). Jobs write only their
// own results and must not throw. Returns when all have run.
#pragma once

#include <functional>
#include <vector>

namespace shunter {

// With `helpers` 0 (or when no thread can be started) everything runs on the
// calling thread, in order.
void runStartJobs(const std::vector<std::function<void()>>& jobs, int helpers);

}  // namespace shunter
