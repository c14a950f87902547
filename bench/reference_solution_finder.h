// The memoising search written the plain way: recursion, string stamps built
// for every position, ordered standard maps. It answers exactly as
// SolutionFinderV2 does and is kept beside the benchmarks (and used by the
// finder tests as their oracle) to show what the flat hash tables and the
// allocation-free stamps buy.
#pragma once

#include <map>
#include <vector>

#include "core/delivery.h"
#include "core/stamp.h"
#include "solver/solution_finder_v2.h"

namespace shunter::reference {

struct ReferenceResult {
    bool solved = false;
    int calculations = 0;
    // Filled while the recursion unwinds, so the last move comes first: a start solved by {0, 2}
    // and then {1, 2} gives {1, 2}, {0, 2}. When the search ends on a memoised position, the moves
    // stop there.
    std::vector<SolutionMove> path;
    std::vector<int32_t> memoAdditions;
    int deepestLine = 0;
};

class ReferenceSolutionFinderV2 {
public:
    ReferenceSolutionFinderV2(const std::vector<int32_t>& memo, int limit = SolutionFinderV2::MaxCalculations)
        : limit_(limit) {
        for (int32_t key : memo) memo_[key] = true;
    }

    // Marks and result start afresh, but memo_ carries over between calls, so a start solved
    // earlier comes back as solved with an empty path.
    ReferenceResult findSolution(const Delivery& start) {
        result_ = ReferenceResult{};
        marks_.clear();
        probesNo_ = start.docks;
        result_.solved = mainCircle(start, 0);
        return result_;
    }

private:
    // emplace inserts only an absent key, so memoAdditions holds no duplicates and no key that the
    // constructor was given.
    void remember(int32_t key) {
        if (memo_.emplace(key, true).second) result_.memoAdditions.push_back(key);
    }

    // Depth-first search that stops at the first line reaching a winning or memoised position. The
    // budget is tested on entry only: once it is exceeded, new calls fail at once, even on a
    // winning position, while loops already open run on and keep counting.
    bool mainCircle(const Delivery& d, int depth) {
        result_.deepestLine = std::max(result_.deepestLine, depth);
        if (result_.calculations > limit_) return false;
        int32_t key = stampHashAscii(getDeliveryStampNEW(d));
        if (memo_.count(key)) return true;
        if (checkForWinnConditions(d)) {
            remember(key);
            return true;
        }
        if (probesNo_ <= 0) return false;
        for (int a = 0; a < probesNo_; ++a) {
            if (checkForWinnOrEmptyProbe(d, a)) continue;
            int colour = getLastTubeElem(d, a);
            for (int b = 0; b < probesNo_; ++b) {
                if (b == a || checkForWinnProbe(d, b)) continue;
                if (isPossibleToPlace(d, b, colour)) {
                    Delivery next = *moveAtoB(d, a, b);
                    int32_t nextKey = stampHashAscii(getDeliveryStampNEW(next));
                    auto mark = marks_.find(nextKey);
                    if (mark != marks_.end()) {
                        if (mark->second == 1) return true;
                    } else {
                        // Marked -1 before the descent, so a line that leads back here skips this
                        // position instead of entering it again. The 0 set after a failure
                        // likewise keeps other lines from repeating the search.
                        marks_[nextKey] = -1;
                        if (mainCircle(next, depth + 1)) {
                            marks_[nextKey] = 1;
                            remember(key);
                            result_.path.push_back({a, b});
                            return true;
                        }
                        marks_[nextKey] = 0;
                    }
                }
                // Counts pairs whether or not the move was allowed; pairs dropped by the two
                // filters above, and the move that succeeds, are not counted.
                ++result_.calculations;
            }
        }
        return false;
    }

    int limit_;
    int probesNo_ = 0;
    std::map<int32_t, bool> memo_;
    std::map<int32_t, int> marks_;
    ReferenceResult result_;
};

}  // namespace shunter::reference
