// The plain stamp's hash of the position the counter is walking, kept up to
// date move by move.
//
// The counter hashes every position a legal move leads to, and a move changes
// only two docks. The plain stamp reads the docks in order, so everything
// before the lower of the two docks is the same text as in the position the
// move starts from: the hasher keeps each dock's text and the hash's running
// values at the start of every dock, and folds only from the first changed
// dock on. The results are plainStampHash's, to the bit. Not shared between threads.
#pragma once

#include <array>
#include <cstdint>

#include "core/delivery.h"
#include "core/stamp.h"

namespace shunter {

class LevelGenStampHasher {
public:
    // Takes every dock of d as the current position.
    void reset(const Delivery& d);
    // plainStampHash of the current position.
    int32_t hash() const;

    // A move: the wagon of `colour` in slot sourceSlot of dock `source` (its
    // last wagon) goes to slot targetSlot of dock `target` (its lowest free
    // slot). The caller vouches for the slots; the move rule's colour test is
    // the caller's too, so a move can be undone by its reverse.
    struct Move {
        int source, sourceSlot, target, targetSlot, colour;
    };
    // plainStampHash of the position the move leads to, without making it.
    int32_t hashAfter(const Move& move) const;
    // hashAfter of each of count moves from the current position, into
    // hashes[0..count); each move vouched for as hashAfter's are, between two
    // different docks. The moves' stamps are folded four side by side, which
    // is what a position's look-ahead wants: one chain of dependent steps
    // for four moves instead of four.
    void hashesAfter(const Move* moves, int count, uint32_t* hashes) const;
    // Makes the move in the kept position.
    void apply(const Move& move);

private:
    // The running values before some character: `next` takes that character,
    // `after` the one following it; `swapped` says whether `next` is the value
    // of the odd positions.
    struct Fold {
        uint32_t next;
        uint32_t after;
        bool swapped;

        void take(const char* text, int length);
        int32_t finish() const;
    };
    struct RowText {
        // The text, and room past its longest for copies of a fixed size
        // that run over its end.
        std::array<char, 2 * RowStamp::MaxText> text;
        int length;
    };

    int docks_ = 0;
    int slots_ = 0;
    std::array<RowText, Delivery::MaxDocks> rows_{};
    // atDock_[k]: the fold before dock k's text; atDock_[docks_] is the whole
    // stamp. Kept good only up to atDock_[folded_] and extended when asked
    // for: most moves a walk tries start from the first docks.
    mutable std::array<Fold, Delivery::MaxDocks + 1> atDock_{};
    mutable int folded_ = 0;

    void foldUpTo(int dock) const;
};

}  // namespace shunter
