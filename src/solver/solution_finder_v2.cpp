#include "solver/solution_finder_v2.h"

namespace shunter {

SolutionFinderV2::SolutionFinderV2(const Delivery& start, const DeliveryStampMemo* memo,
                                   const std::atomic<bool>* stop)
    : delivery(start), FullyDefinedDeliveryStampMatrix(memo), stopRequest(stop) {}

void SolutionFinderV2::resetFinder() {
    calculations = 0;
    DeliveryStampMatrix.clear();
    SolutionPath.clear();
    additions_.clear();
    additionsIndex_.clear();
    stack_.clear();
    stopped_ = false;
}

bool SolutionFinderV2::findSolution() {
    resetFinder();
    probesNo = delivery.docks;
    position_ = delivery;
    for (int dock = 0; dock < probesNo; ++dock) rows_[dock] = makeRowStamp(position_, dock);
    return search();
}

bool SolutionFinderV2::memoHolds(int32_t key) const {
    if (FullyDefinedDeliveryStampMatrix && FullyDefinedDeliveryStampMatrix->contains(key)) return true;
    return additionsIndex_.contains(key);
}

void SolutionFinderV2::remember(int32_t key) {
    if (FullyDefinedDeliveryStampMatrix && FullyDefinedDeliveryStampMatrix->contains(key)) return;
    if (additionsIndex_.set(key, true)) additions_.push_back(key);
}

int32_t SolutionFinderV2::play(int source, int target) {
    shiftLastWagon(position_, source, target);
    rows_[source] = makeRowStamp(position_, source);
    rows_[target] = makeRowStamp(position_, target);
    return hashSortedRows(rows_.data(), probesNo);
}

void SolutionFinderV2::takeBack(int source, int target) {
    shiftLastWagon(position_, target, source);
    rows_[source] = makeRowStamp(position_, source);
    rows_[target] = makeRowStamp(position_, target);
}

int SolutionFinderV2::enter(int32_t key) {
    if (calculations > calculationsLimit) return 0;
    if (memoHolds(key)) return 1;
    if (checkForWinnConditions(position_)) {
        remember(key);
        return 1;
    }
    if (probesNo <= 0) return 0;
    stack_.push_back(Frame{key, 0, MoveCursor{}});
    return -1;
}

bool SolutionFinderV2::search() {
    int entered = enter(hashSortedRows(rows_.data(), probesNo));
    if (entered >= 0) return entered == 1;

    // A frame is a position whose moves are being tried; the move it is waiting
    // on (source, target) is played on position_ while its child is on top.
    // A frame that answers pops itself and hands the answer to the one below.
    bool answer = false;
    bool answered = false;
    for (;;) {
        if (answered) {
            answered = false;
            stack_.pop_back();
            if (stack_.empty()) return answer;
            Frame& parent = stack_.back();
            if (answer) {
                DeliveryStampMatrix.set(parent.childKey, MarkSolved);
                remember(parent.key);
                SolutionPath.push_back({parent.move.source, parent.move.target});
                answered = true;
                continue;
            }
            DeliveryStampMatrix.set(parent.childKey, MarkFailed);
            takeBack(parent.move.source, parent.move.target);
            ++calculations;
        }
        if (stopRequest && stopRequest->load(std::memory_order_relaxed)) {
            stopped_ = true;
            stack_.clear();
            return false;
        }

        Frame& frame = stack_.back();
        if (!frame.move.advance(position_)) {
            answer = false;
            answered = true;
            continue;
        }
        const int source = frame.move.source, target = frame.move.target;
        if (!isPossibleToPlace(position_, target, frame.move.colour)) {
            ++calculations;
            continue;
        }
        const int32_t childKey = play(source, target);
        if (const int8_t* mark = DeliveryStampMatrix.find(childKey)) {
            takeBack(source, target);
            if (*mark == MarkSolved) {
                answer = true;
                answered = true;
                continue;
            }
            ++calculations;
            continue;
        }
        DeliveryStampMatrix.set(childKey, MarkOnLine);
        frame.childKey = childKey;
        const int child = enter(childKey);  // may grow the stack: frame is not used below
        if (child < 0) continue;
        // The child answered at once: hand its answer to this frame as if it
        // had been pushed and popped.
        stack_.push_back(Frame{childKey, 0, MoveCursor{}});
        answer = child == 1;
        answered = true;
    }
}

}  // namespace shunter
