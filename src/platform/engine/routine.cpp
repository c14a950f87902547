/*
 * Checks whether a suspended coroutine's wait is over and runs it to its next one; finished or
 * empty routines are never ready, and resuming them does nothing.
 */
#include "platform/engine/routine.h"

namespace shunter {

bool Routine::ready(double now) const {
    if (done()) return false;
    auto& p = handle_.promise();
    switch (p.wait) {
    case promise_type::Wait::None:
    case promise_type::Wait::Frame: return true;
    // The small slack absorbs rounding in summed frame times, which could otherwise delay the
    // resume by a frame.
    case promise_type::Wait::Seconds: return now + 1e-9 >= p.resumeAt;
    case promise_type::Wait::Until: return !p.condition || p.condition();
    }
    return true;
}

void Routine::resume(double now) {
    if (done()) return;
    auto& p = handle_.promise();
    // Cleared before running, because the next co_await writes its own wait, based on now, during
    // handle_.resume().
    p.wait = promise_type::Wait::None;
    p.condition = nullptr;
    p.now = now;
    handle_.resume();
}

}  // namespace shunter
