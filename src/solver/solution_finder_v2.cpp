#include "solver/solution_finder_v2.h"

#include <bit>
#include <cstdint>
#include <new>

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

void SolutionFinderV2::play(int source, int target, const SortedRowStamps::Saved* childRows, Undo& undo) {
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
    if (childRows) {
        stamps_.restore(source, target, *childRows);
    } else {
        stamps_.update(source, from);
        stamps_.update(target, to);
    }
    yard_.refresh(source, from, position_.slots);
    yard_.refresh(target, to, position_.slots);
}

int32_t SolutionFinderV2::childHash(int source, int target, SortedRowStamps::Saved* childRows) {
    uint64_t from = dockCells(position_, source), to = dockCells(position_, target);
    shiftLastWagon(from, to, position_.slots);
    const SortedRowStamps::Saved saved = stamps_.save(source, target);
    stamps_.update(source, from);
    stamps_.update(target, to);
    const int32_t key = stamps_.hash();
    // Made in place: assigned, the copy would go through a temporary.
    if (childRows) ::new (childRows) SortedRowStamps::Saved(stamps_.save(source, target));
    stamps_.restore(source, target, saved);
    return key;
}

void SolutionFinderV2::findMoves(Frame& frame) {
    const Frame* below = stack_.size() >= 2 ? &stack_[stack_.size() - 2] : nullptr;
    // The pairs of the search order are numbered: every source has one with
    // each open dock but itself, so a pair's number follows from the masks,
    // and the pairs passed between two moves are the difference of theirs.
    const uint32_t sources = yard_.sources();
    const int pairsPerSource = countDocks(yard_.openDocks()) - 1;
    int found = 0;
    // From the move found last on: the rest of its source's targets, then the later sources.
    uint32_t rest = frame.foundSource < 0 ? sources : sources & (~0u << frame.foundSource);
    uint32_t later = frame.foundSource < 0 ? ~0u : ~0u << (frame.foundTarget + 1);
    for (; rest; rest &= rest - 1, later = ~0u) {
        const int source = std::countr_zero(rest);
        uint32_t allowed = yard_.allowedTargets(source, yard_.dock(source).lastColour) & later;
        if (!allowed) continue;
        const int firstPair = countDocks(sources & ((1u << source) - 1)) * pairsPerSource;
        const uint32_t targets = yard_.targets(source);
        for (; allowed; allowed &= allowed - 1) {
            if (found == Batch) {
                frame.next = 0;
                frame.ready = static_cast<uint8_t>(found);
                return;
            }
            const int target = std::countr_zero(allowed);
            const int pair = firstPair + countDocks(targets & ((1u << target) - 1));
            PendingMove& move = frame.pending[found++];
            move.counted = static_cast<uint8_t>(pair - frame.foundPair - 1);
            move.source = static_cast<int8_t>(source);
            move.target = static_cast<int8_t>(target);
            // The same wagon onto a dock just like the one it was tried on leads to
            // the same position up to dock order, which that move marked (and not
            // as solved, or the search would have answered): nothing to hash.
            const uint64_t targetCells = dockCells(position_, target);
            if (regular_ && source == frame.foundSource && targetCells == frame.foundTargetCells) {
                move.kind = PendingMove::SameAsTried;
            } else if (below && below->source == target && below->target == source) {
                // Sending back the wagon that just arrived gives the position below
                // this one, whose hash is known: hashed only if that is unmarked.
                move.kind = PendingMove::Back;
            } else {
                // Most moves lead to marked positions: only the row stamps are
                // moved to hash the child. Its mark is looked up at its turn, since
                // the moves tried before it may mark it, but its slot is asked for
                // now, for the look-ups of all the position's moves to wait together.
                move.kind = PendingMove::Hashed;
                move.key = childHash(source, target, &frame.childRows[found - 1]);
                DeliveryStampMatrix.prefetch(move.key);
            }
            frame.foundSource = static_cast<int8_t>(source);
            frame.foundTarget = static_cast<int8_t>(target);
            frame.foundPair = static_cast<int16_t>(pair);
            frame.foundTargetCells = targetCells;
        }
    }
    if (found < Batch) {
        // The pairs after the last move are passed on the way to the answer.
        PendingMove& end = frame.pending[found++];
        end.counted = static_cast<uint8_t>(countDocks(sources) * pairsPerSource - frame.foundPair - 1);
        end.kind = PendingMove::End;
    }
    frame.next = 0;
    frame.ready = static_cast<uint8_t>(found);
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
                SolutionPath.push_back({parent.source, parent.target});
                answered_ = true;
                continue;
            }
            DeliveryStampMatrix.set(parent.childKey, MarkFailed);
            takeBack(parent.source, parent.target, parent.undo);
            ++calculations;
        }
        if (stopRequest && stopRequest->load(std::memory_order_relaxed)) {
            stopped_ = true;
            return finish(Progress::NoSolution);
        }

        Frame& frame = stack_.back();
        if (frame.next == frame.ready) findMoves(frame);
        const PendingMove& move = frame.pending[frame.next++];
        calculations += move.counted;
        if (move.kind == PendingMove::End) {
            answer_ = false;
            answered_ = true;
            continue;
        }
        const int source = move.source, target = move.target;
        frame.source = move.source;
        frame.target = move.target;
        if (move.kind == PendingMove::SameAsTried) {
            ++calculations;
            continue;
        }
        const int8_t* mark = nullptr;
        int32_t childKey = move.key;
        if (move.kind == PendingMove::Back) {
            mark = DeliveryStampMatrix.find(stack_[stack_.size() - 2].key);
            if (!mark) childKey = childHash(source, target, nullptr);
        }
        if (!mark) {
            // A new position is marked as on the line at once, and entered.
            mark = DeliveryStampMatrix.findOrSet(childKey, MarkOnLine);
            if (!mark)
                play(source, target, move.kind == PendingMove::Hashed ? &frame.childRows[frame.next - 1] : nullptr,
                     frame.undo);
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
