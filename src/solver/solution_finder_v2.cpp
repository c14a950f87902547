#include "solver/solution_finder_v2.h"

#include <cstdint>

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
    answered_ = answer_ = false;
    progress_ = Progress::NoSolution;
}

namespace {

bool wagonsBelowFreeSlots(const Delivery& d) {
    for (int dock = 0; dock < d.docks; ++dock) {
        bool free = false;
        for (int slot = 0; slot < d.slots; ++slot) {
            const int cell = d.at(dock, slot);
            if (cell < -1 || cell > Delivery::MaxColour) return false;
            if (cell == -1)
                free = true;
            else if (free)
                return false;
        }
    }
    return true;
}

}  // namespace

bool SolutionFinderV2::findSolution() {
    startSearch();
    return search(INT64_MAX) == Progress::Solved;
}

void SolutionFinderV2::startSearch() {
    resetFinder();
    probesNo = delivery.docks;
    position_ = delivery;
    stamps_.reset(position_);
    yard_.refreshAll(position_);
    regular_ = wagonsBelowFreeSlots(position_);
    const int entered = enter(stamps_.hash());
    progress_ = entered < 0 ? Progress::NotYet : entered == 1 ? Progress::Solved : Progress::NoSolution;
}

SolutionFinderV2::Progress SolutionFinderV2::finish(Progress answer) {
    stack_.clear();
    answered_ = false;
    progress_ = answer;
    return answer;
}

bool SolutionFinderV2::memoHolds(int32_t key) const {
    if (FullyDefinedDeliveryStampMatrix && FullyDefinedDeliveryStampMatrix->contains(key)) return true;
    return additionsIndex_.contains(key);
}

void SolutionFinderV2::remember(int32_t key) {
    if (FullyDefinedDeliveryStampMatrix && FullyDefinedDeliveryStampMatrix->contains(key)) return;
    if (additionsIndex_.set(key, 1)) additions_.push_back(key);
}

int32_t SolutionFinderV2::play(int source, int target, Undo& undo) {
    uint64_t from = dockCells(position_, source), to = dockCells(position_, target);
    undo.rows = stamps_.save(source, target);
    undo.source = yard_.dock(source);
    undo.target = yard_.dock(target);
    undo.sourceCells = from;
    undo.targetCells = to;
    // The docks stay in registers from the move to the stamps and the summary.
    shiftLastWagon(from, to, position_.slots);
    setDockCells(position_, source, from);
    setDockCells(position_, target, to);
    stamps_.update(source, from);
    stamps_.update(target, to);
    yard_.refresh(source, from, position_.slots);
    yard_.refresh(target, to, position_.slots);
    return stamps_.hash();
}

void SolutionFinderV2::playRest(int source, int target, uint64_t from, uint64_t to, Undo& undo) {
    undo.source = yard_.dock(source);
    undo.target = yard_.dock(target);
    undo.sourceCells = dockCells(position_, source);
    undo.targetCells = dockCells(position_, target);
    setDockCells(position_, source, from);
    setDockCells(position_, target, to);
    yard_.refresh(source, from, position_.slots);
    yard_.refresh(target, to, position_.slots);
}

void SolutionFinderV2::takeBack(int source, int target, const Undo& undo) {
    setDockCells(position_, source, undo.sourceCells);
    setDockCells(position_, target, undo.targetCells);
    stamps_.restore(source, target, undo.rows);
    yard_.set(source, undo.source);
    yard_.set(target, undo.target);
}

int SolutionFinderV2::enter(int32_t key) {
    if (calculations > calculationsLimit) return 0;
    if (memoHolds(key)) return 1;
    if (yard_.won()) {
        remember(key);
        return 1;
    }
    if (probesNo <= 0) return 0;
    stack_.emplace_back(key);
    return -1;
}

SolutionFinderV2::Progress SolutionFinderV2::search(int64_t budget) {
    if (progress_ != Progress::NotYet) return progress_;

    // A frame is a position whose moves are being tried; the move it is waiting
    // on (source, target) is played on position_ while its child is on top.
    // A frame that answers pops itself and hands the answer to the one below.
    for (int64_t step = 0; step < budget; ++step) {
        if (answered_) {
            answered_ = false;
            stack_.pop_back();
            if (stack_.empty()) return finish(answer_ ? Progress::Solved : Progress::NoSolution);
            Frame& parent = stack_.back();
            if (answer_) {
                DeliveryStampMatrix.set(parent.childKey, MarkSolved);
                remember(parent.key);
                SolutionPath.push_back({parent.move.source, parent.move.target});
                answered_ = true;
                continue;
            }
            DeliveryStampMatrix.set(parent.childKey, MarkFailed);
            takeBack(parent.move.source, parent.move.target, parent.undo);
            ++calculations;
        }
        if (stopRequest && stopRequest->load(std::memory_order_relaxed)) {
            stopped_ = true;
            return finish(Progress::NoSolution);
        }

        Frame& frame = stack_.back();
        const int triedSource = frame.move.source;
        if (!frame.move.advance(yard_, calculations)) {
            answer_ = false;
            answered_ = true;
            continue;
        }
        const int source = frame.move.source, target = frame.move.target;
        // The same wagon onto a dock just like the one it was tried on leads to
        // the same position up to dock order, which that move marked (and not
        // as solved, or the search would have answered): nothing to play.
        const uint64_t targetCells = dockCells(position_, target);
        const bool sameAsTried = regular_ && source == triedSource && targetCells == frame.triedTargetCells;
        frame.triedTargetCells = targetCells;
        if (sameAsTried) {
            ++calculations;
            continue;
        }
        // Sending back the wagon that just arrived gives the position below this
        // one, whose hash is known: when it is marked, nothing needs playing.
        const int8_t* mark = nullptr;
        if (stack_.size() >= 2) {
            const Frame& below = stack_[stack_.size() - 2];
            if (below.move.source == target && below.move.target == source) mark = DeliveryStampMatrix.find(below.key);
        }
        int32_t childKey = 0;
        if (!mark) {
            // Most moves lead to marked positions: only the row stamps are
            // moved to hash the child, and the move is made to enter it.
            uint64_t from = dockCells(position_, source), to = targetCells;
            shiftLastWagon(from, to, position_.slots);
            frame.undo.rows = stamps_.save(source, target);
            stamps_.update(source, from);
            stamps_.update(target, to);
            childKey = stamps_.hash();
            // A new position is marked as on the line at once.
            mark = DeliveryStampMatrix.findOrSet(childKey, MarkOnLine);
            if (mark)
                stamps_.restore(source, target, frame.undo.rows);
            else
                playRest(source, target, from, to, frame.undo);
        }
        if (mark) {
            if (*mark == MarkSolved) {
                answer_ = true;
                answered_ = true;
                continue;
            }
            ++calculations;
            continue;
        }
        frame.childKey = childKey;
        const int child = enter(childKey);  // may grow the stack: frame is not used below
        if (child < 0) continue;
        // The child answered at once: hand its answer to this frame as if it
        // had been pushed and popped.
        stack_.emplace_back(childKey);
        answer_ = child == 1;
        answered_ = true;
    }
    return Progress::NotYet;
}

}  // namespace shunter
