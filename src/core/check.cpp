/*
 * Prints the broken condition and its place, flushing first because abort need not write out
 * buffered text.
 */
#include "core/check.h"

#include <cstdio>
#include <cstdlib>

namespace shunter::detail {

void checkFailed(const char* file, int line, const char* condition, const char* why) {
    std::fprintf(stderr, "shunter: %s:%d: %s (%s)\n", file, line, why, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace shunter::detail
