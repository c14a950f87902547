// How often the stamp hashes give one number to distinct positions: every
// position reachable from a few benchmark yards is enumerated with exact keys,
// hashed as the finders hash it, and the positions that share a hash with an
// earlier one are counted, beside what a random 32-bit hash would give.
// Prints one line per yard; the figures are quoted in docs/DEVELOPING.md.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "core/stamp.h"
#include "exact_key_search.h"

namespace {

using namespace shunter;
using Rows = std::vector<std::vector<int>>;

void report(const char* name, const char* hash, std::vector<int32_t>& hashes) {
    const double n = static_cast<double>(hashes.size());
    std::sort(hashes.begin(), hashes.end());
    const size_t distinct = static_cast<size_t>(std::unique(hashes.begin(), hashes.end()) - hashes.begin());
    // A random 32-bit hash of n positions leaves about n^2 / 2^33 of them on a taken number.
    const double random = n * n / 8589934592.0;
    std::printf("%-28s %-10s positions %9zu  sharing a hash %7zu  (%.4f%%; a random hash: about %.0f)\n", name, hash,
                hashes.size(), hashes.size() - distinct, 100.0 * static_cast<double>(hashes.size() - distinct) / n,
                random);
}

void normalised(const char* name, const Rows& rows) {
    const Delivery start = Delivery::fromRows(rows);
    std::vector<int32_t> hashes;
    exact_reference::searchMemoising<exact_reference::ExactKeys>(
        start, LLONG_MAX - 1, [&](const exact_reference::PackedDocks& docks) {
            hashes.push_back(normalisedStampHash(exact_reference::unpack(docks, start.docks, start.slots)));
        });
    report(name, "normalised", hashes);
}

void plain(const char* name, const Rows& rows) {
    const Delivery start = Delivery::fromRows(rows);
    std::vector<int32_t> hashes;
    exact_reference::countExhaustively<exact_reference::ExactKeys>(
        start, 0, [&](const exact_reference::PackedDocks& docks) {
            hashes.push_back(plainStampHash(exact_reference::unpack(docks, start.docks, start.slots)));
        });
    report(name, "plain", hashes);
}

}  // namespace

int main() {
    normalised("dead end 12x4", {{2, 3, -1, -1}, {0, 9, 7, 4}, {3, 6, 2, 7}, {3, 5, 7, -1}, {5, 8, 0, 9}, {6, 0, 4, 2},
                                 {0, 8, 2, 3}, {4, 6, -1, -1}, {8, 0, 5, -1}, {9, 1, 6, -1}, {9, 5, 1, 7}, {8, 4, 0, -1}});
    normalised("dead end 12x5", {{0, 3, 3, 6, 9}, {4, 9, 3, 8, 7}, {2, 0, 2, 4, -1}, {0, 0, 6, 5, -1},
                                 {5, 8, 4, 3, 6}, {8, 7, 8, -1, -1}, {1, 7, 5, -1, -1}, {9, 6, 0, 9, -1},
                                 {7, 2, 8, 6, -1}, {9, 5, 2, 4, -1}, {0, 7, 1, 1, -1}, {5, 2, 3, 4, 0}});
    normalised("dead end 12x5, large", {{4, 7, 2, 8, 0}, {7, 6, 3, 2, -1}, {7, 4, 3, 4, -1}, {3, 8, 0, 1, 5},
                                        {6, 9, 5, 3, -1}, {9, 4, 1, -1, -1}, {5, 9, 2, 6, -1}, {7, 9, 1, 0, 5},
                                        {0, 6, 0, 4, 8}, {0, 2, -1, -1, -1}, {8, 5, 6, 9, 2}, {7, 3, 8, 1, -1}});
    plain("candidate 9x4, 1 free dock", {{3, 2, 7, 7}, {7, 6, 2, 3}, {6, 7, 4, 2}, {5, 0, 1, -1}, {0, 5, 6, 0},
                                         {4, 1, 0, 5}, {1, 4, 3, 6}, {2, 3, 5, 1}, {4, -1, -1, -1}});
    plain("candidate 9x4, 2 free docks", {{4, 4, 3, -1}, {1, 1, 0, 2}, {6, 6, 5, 1}, {0, 0, 4, 0}, {2, 2, 6, 3},
                                          {3, 3, 1, 5}, {5, 5, 2, 4}, {6, -1, -1, -1}, {-1, -1, -1, -1}});
}
