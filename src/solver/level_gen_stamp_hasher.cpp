#include "solver/level_gen_stamp_hasher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace shunter {

namespace {

constexpr uint32_t HashSeed = 5381;
constexpr uint32_t HashMix = 1566083941u;

// Empty slots' texts, enough for a whole dock.
constexpr char EmptySlots[] = "-1-1-1-1-1-1-1-1";
static_assert(sizeof(EmptySlots) - 1 == 2 * Delivery::MaxSlots);

// The decimal text of a colour, 0..MaxColour.
int colourText(int colour, char* text) {
    if (colour < 10) {
        text[0] = static_cast<char>('0' + colour);
        return 1;
    }
    text[0] = static_cast<char>('0' + colour / 10);
    text[1] = static_cast<char>('0' + colour % 10);
    return 2;
}

}  // namespace

// Inlined by force: it is the innermost loop of every count.
[[gnu::always_inline]] inline void LevelGenStampHasher::Fold::take(const char* text, int length) {
    int i = 0;
    for (; i + 1 < length; i += 2) {
        next = (next * 33u) ^ static_cast<unsigned char>(text[i]);
        after = (after * 33u) ^ static_cast<unsigned char>(text[i + 1]);
    }
    if (i < length) {
        next = (next * 33u) ^ static_cast<unsigned char>(text[i]);
        std::swap(next, after);
        swapped = !swapped;
    }
}

int32_t LevelGenStampHasher::Fold::finish() const {
    uint32_t even = swapped ? after : next;
    uint32_t odd = swapped ? next : after;
    return static_cast<int32_t>(even + odd * HashMix);
}

void LevelGenStampHasher::reset(const Delivery& d) {
    docks_ = d.docks;
    slots_ = d.slots;
    for (int dock = 0; dock < docks_; ++dock) {
        RowStamp row = makeRowStamp(d, dock);
        rows_[dock].text = row.text;
        rows_[dock].length = row.length;
    }
    atDock_[0] = Fold{HashSeed, HashSeed, false};
    folded_ = 0;
}

void LevelGenStampHasher::foldUpTo(int dock) const {
    for (; folded_ < dock; ++folded_) {
        Fold fold = atDock_[folded_];
        fold.take(rows_[folded_].text.data(), rows_[folded_].length);
        atDock_[folded_ + 1] = fold;
    }
}

int32_t LevelGenStampHasher::hash() const {
    foldUpTo(docks_);
    return atDock_[docks_].finish();
}

int32_t LevelGenStampHasher::hashAfter(const Move& m) const {
    char wagon[2];
    const int wagonLength = colourText(m.colour, wagon);
    const int low = std::min(m.source, m.target);
    foldUpTo(low);
    // The texts from the lower changed dock on, joined and folded in one run:
    // folding dock by dock would stop at every dock's odd or even end. Whole
    // text arrays are copied and the end moves by each text's length, so every
    // copy has the same fixed size, and the room past the end takes the overshoot.
    char joined[(Delivery::MaxDocks + 3) * RowStamp::MaxText];
    size_t length = 0;
    for (int k = low; k < docks_; ++k) {
        const RowText& row = rows_[k];
        char* at = joined + length;
        std::memcpy(at, row.text.data(), RowStamp::MaxText);
        // The source's text loses the wagon's text and gains one empty slot's;
        // the target's trades an empty slot's text for the wagon's.
        if (k == m.source) {
            const int emptiesAbove = slots_ - 1 - m.sourceSlot;
            const int kept = row.length - 2 * emptiesAbove - wagonLength;
            std::memcpy(at + kept, EmptySlots, RowStamp::MaxText);
            length += static_cast<size_t>(kept + 2 * (emptiesAbove + 1));
        } else if (k == m.target) {
            const int empties = slots_ - m.targetSlot;
            const int kept = row.length - 2 * empties;
            std::memcpy(at + kept, wagon, 2);
            std::memcpy(at + kept + wagonLength, EmptySlots, RowStamp::MaxText);
            length += static_cast<size_t>(kept + wagonLength + 2 * (empties - 1));
        } else {
            length += static_cast<size_t>(row.length);
        }
    }
    Fold fold = atDock_[low];
    fold.take(joined, static_cast<int>(length));
    return fold.finish();
}

void LevelGenStampHasher::apply(const Move& m) {
    char wagon[2];
    const int wagonLength = colourText(m.colour, wagon);

    RowText& source = rows_[m.source];
    const int emptiesAbove = slots_ - 1 - m.sourceSlot;
    const int sourceKept = source.length - 2 * emptiesAbove - wagonLength;
    std::memcpy(source.text.data() + sourceKept, EmptySlots, 2 * (emptiesAbove + 1));
    source.length = sourceKept + 2 * (emptiesAbove + 1);

    RowText& target = rows_[m.target];
    const int empties = slots_ - m.targetSlot;
    const int targetKept = target.length - 2 * empties;
    std::memcpy(target.text.data() + targetKept, wagon, wagonLength);
    std::memcpy(target.text.data() + targetKept + wagonLength, EmptySlots, 2 * (empties - 1));
    target.length = targetKept + wagonLength + 2 * (empties - 1);

    folded_ = std::min(folded_, std::min(m.source, m.target));
}

}  // namespace shunter
