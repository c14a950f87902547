// Where a search that no frame may wait for runs: on a worker thread, or, in a
// build without threads (the browser game for a page that is not
// cross-origin isolated), where starting a thread only fails, in the frame
// itself, a slice of a couple of milliseconds each frame. The background
// check and the help mode's searches both run so.
#pragma once

#include <chrono>
#include <cstdint>

namespace shunter::frame_slices {

enum class RunIn { WorkerThread, FrameSlices };

// Where a search runs unless told.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr RunIn DefaultRunIn = RunIn::FrameSlices;
#else
inline constexpr RunIn DefaultRunIn = RunIn::WorkerThread;
#endif

// The frame's share of a search that runs in slices, unless set otherwise.
inline constexpr std::chrono::microseconds DefaultSlice{2000};

// Gives search(steps) pieces of `steps` until it says it has answered (true)
// or the deadline has passed (false). A piece should take well under the
// slice, so that the clock is read seldom and the slice overruns by little.
template <class Search>
bool runUntil(std::chrono::steady_clock::time_point deadline, int64_t steps, Search&& search) {
    for (;;) {
        if (search(steps)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

}  // namespace shunter::frame_slices
