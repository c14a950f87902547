/*
 * Hands out zeroed blocks aligned to a large page, or to a cache line below that size, released
 * through std::free.
 */
#include "solver/probed_table.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace shunter {

namespace {

constexpr size_t LargePage = size_t{2} << 20;
constexpr size_t CacheLine = 64;

}  // namespace

void* allocateProbedTable(size_t bytes) {
    const bool large = bytes >= LargePage;
    const size_t alignment = large ? LargePage : CacheLine;
    // Without this the rounding sum could wrap round to a tiny size.
    if (bytes > static_cast<size_t>(-1) - alignment) throw std::bad_alloc();
    const size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    void* table = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
    if (!table) throw std::bad_alloc();
#if defined(__linux__)
    // Only a wish: refused, the pages stay small.
    if (large) madvise(table, rounded, MADV_HUGEPAGE);
#endif
    // Follows the madvise because the first write to fresh pages is what makes the system back
    // them.
    std::memset(table, 0, bytes);
    return table;
}

void releaseProbedTable(void* table) { std::free(table); }

}  // namespace shunter
