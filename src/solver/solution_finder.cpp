/*
 * Searches depth first for a line of moves that wins, on one working position that every level
 * shares. Entering a position either answers at once or pushes a cursor, and the loop plays the
 * top cursor's next move. A failed child has its move shifted back, so position_ and yard_ match
 * the stack again.
 */
#include "solver/solution_finder.h"

namespace shunter {

solutionFinder::solutionFinder(const Delivery& start, const std::atomic<bool>* stop)
    : delivery(start), stopRequest(stop) {}

void solutionFinder::resetFinder() {
    calculations = 0;
    DeliveryStampMatrix.clear();
    solutionFound = false;
}

bool solutionFinder::findSolution() {
    stopped_ = false;
    stack_.clear();
    // A solved or stopped search leaves its moves played on position_, so each search copies the
    // start afresh.
    position_ = delivery;
    yard_.refreshAll(position_);
    return search();
}

void solutionFinder::shift(int source, int target) {
    shiftLastWagon(position_, source, target);
    yard_.refresh(position_, source);
    yard_.refresh(position_, target);
}

int solutionFinder::enter() {
    if (solutionFound) return 1;
    // At 40000 counted steps a position is still entered; at 40001 it fails.
    if (calculations > MaxCalculations) return 0;
    if (yard_.won()) {
        solutionFound = true;
        return 1;
    }
    probesNo = position_.docks;
    if (probesNo == 0) return 0;
    stack_.push_back(MoveCursor{});
    return -1;
}

bool solutionFinder::search() {
    int entered = enter();
    if (entered >= 0) return entered == 1;

    // As in SolutionFinderV2: the move a frame waits on is played on position_
    // while its child is on top, and an answering frame pops itself.
    bool answer = false;
    bool answered = false;
    for (;;) {
        if (answered) {
            answered = false;
            stack_.pop_back();
            if (stack_.empty()) return answer;
            MoveCursor& parent = stack_.back();
            if (answer) {
                // The parent's cursor still holds the move that led to the popped child.
                SolutionPath.push_back({parent.source, parent.target});
                answered = true;
                continue;
            }
            shift(parent.target, parent.source);
            ++calculations;
        }
        // Not reached while a win is handed down, so a stop cannot cut a found line short.
        if (stopRequest && stopRequest->load(std::memory_order_relaxed)) {
            stopped_ = true;
            stack_.clear();
            return false;
        }

        MoveCursor& frame = stack_.back();
        if (!frame.advance(yard_, calculations)) {
            answer = false;
            answered = true;
            continue;
        }
        const int source = frame.source, target = frame.target;
        shift(source, target);
        // Stamped before it is entered, so a line cannot loop back into a position it passed
        // through.
        if (DeliveryStampMatrix.insert(getDeliveryStamp(position_)).second) {
            const int child = enter();  // may grow the stack: frame is not used below
            if (child < 0) continue;
            if (child == 1) {
                // A child won on entry pushed no cursor, so its move is recorded here.
                SolutionPath.push_back({source, target});
                answer = true;
                answered = true;
                continue;
            }
        }
        shift(target, source);
        ++calculations;
    }
}

}  // namespace shunter
