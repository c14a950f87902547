#include "solver/level_gen_stamp_hasher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace shunter {

namespace {

constexpr uint32_t HashSeed = 5381;
constexpr uint32_t HashMix = 1566083941u;

// The longest plain stamp: every dock's text at its longest.
constexpr int MaxStampText = Delivery::MaxDocks * RowStamp::MaxText;
static_assert(MaxStampText <= 256, "positions in a stamp are compared as bytes");

// The side-by-side fold works on four moves at a time, in 16-byte vectors of
// the compiler's own, which plain SSE2 has: a block of four stamp positions of
// the four moves, a byte each; and the running values of the hash, one vector
// for the four moves' even chains and one for their odd ones.
constexpr int FoldMoves = 4;
using ByteBlock = uint8_t __attribute__((vector_size(16)));
using WordBlock = uint16_t __attribute__((vector_size(16)));
using HalfLanes = uint32_t __attribute__((vector_size(16)));
using PairWords = uint64_t __attribute__((vector_size(16)));

// The shuffles are all interleavings of halves, which every vector
// instruction set has (plain SSE2 has no byte shuffle at all).
ByteBlock interleaveLow(ByteBlock a, ByteBlock b) {
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
ByteBlock interleaveHigh(ByteBlock a, ByteBlock b) {
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}
WordBlock interleaveLow(WordBlock a, WordBlock b) { return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11); }
WordBlock interleaveHigh(WordBlock a, WordBlock b) { return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15); }
template <typename To, typename From>
To bitsOf(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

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
        std::memcpy(rows_[dock].text.data(), row.text.data(), RowStamp::MaxText);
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
    char wagon[2] = {0, 0};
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

void LevelGenStampHasher::hashesAfter(const Move* moves, int count, uint32_t* hashes) const {
    if (count <= 0) return;
    // The stamp as it stands, joined, with zeros past its end for the reads
    // that overshoot.
    char text[MaxStampText + 2 * RowStamp::MaxText];
    int offset[Delivery::MaxDocks + 1];
    int length = 0;
    for (int k = 0; k < docks_; ++k) {
        offset[k] = length;
        std::memcpy(text + length, rows_[k].text.data(), RowStamp::MaxText);
        length += rows_[k].length;
    }
    offset[docks_] = length;
    std::memset(text + length, 0, 2 * RowStamp::MaxText);
    const int blocks = (length + 3) / 4;

    // Each character four times over, once for each move of a block, with a
    // spare position before the first: wide[p + 1] is position p. A move
    // changes its two docks' texts and, when the wagon's text is one
    // character against the empty slot's two, moves every character between
    // them one place: those read wide[p] or wide[p + 2] instead.
    alignas(16) uint32_t wide[MaxStampText + 20];
    wide[0] = 0;
    for (int p = 0; p <= blocks * 4; p += 16) {
        ByteBlock sixteen;
        std::memcpy(&sixteen, text + p, 16);
        // Each character twice, then each twice again.
        const auto low = bitsOf<WordBlock>(interleaveLow(sixteen, sixteen));
        const auto high = bitsOf<WordBlock>(interleaveHigh(sixteen, sixteen));
        // Each stored as it is made: gathered first, the compiler reads them
        // back as one wide value, which waits for all four stores.
        uint32_t* at = &wide[p + 1];
        const ByteBlock first4 = bitsOf<ByteBlock>(interleaveLow(low, low));
        std::memcpy(at, &first4, 16);
        const ByteBlock second4 = bitsOf<ByteBlock>(interleaveHigh(low, low));
        std::memcpy(at + 4, &second4, 16);
        const ByteBlock third4 = bitsOf<ByteBlock>(interleaveLow(high, high));
        std::memcpy(at + 8, &third4, 16);
        const ByteBlock fourth4 = bitsOf<ByteBlock>(interleaveHigh(high, high));
        std::memcpy(at + 12, &fourth4, 16);
    }

    for (int first = 0; first < count; first += FoldMoves) {
        const int lanes = std::min(FoldMoves, count - first);
        // Per move: the positions [from, to] that read a neighbour, and
        // whether that is the one before. Moves past the last leave the stamp
        // as it is and their hashes are not kept.
        uint32_t from = ~0u, to = 0, before = 0;
        int low = docks_;
        for (int lane = 0; lane < lanes; ++lane) {
            const Move& m = moves[first + lane];
            low = std::min(low, std::min(m.source, m.target));
            if (m.colour >= 10) continue;
            const int wagonAt = offset[m.source] + rows_[m.source].length - 2 * (slots_ - 1 - m.sourceSlot) - 1;
            const int slotAt = offset[m.target] + rows_[m.target].length - 2 * (slots_ - m.targetSlot);
            const bool rightward = m.source < m.target;
            const int shift = 8 * lane;
            from = (from & ~(0xFFu << shift)) | static_cast<uint32_t>(rightward ? wagonAt + 2 : slotAt + 1) << shift;
            to |= static_cast<uint32_t>(rightward ? slotAt : wagonAt - 2) << shift;
            before |= (rightward ? 0xFFu : 0u) << shift;
        }
        // The same four bytes in each of the block's four positions.
        auto spread = [](uint32_t perLane) {
            const uint32_t words[4] = {perLane, perLane, perLane, perLane};
            ByteBlock block;
            std::memcpy(&block, words, 16);
            return block;
        };
        const ByteBlock fromV = spread(from), toV = spread(to), beforeV = spread(before);

        foldUpTo(low);
        const Fold& start = atDock_[low];
        const int begin = offset[low];

        // chars[4 * p + lane]: position p of that move's stamp.
        alignas(16) uint8_t chars[(MaxStampText + 8) * FoldMoves];
        ByteBlock position = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
        position += static_cast<uint8_t>(begin & ~3);
        for (int block = begin / 4; block < blocks; ++block, position += 4) {
            ByteBlock here, left, right;
            std::memcpy(&here, &wide[4 * block + 1], 16);
            std::memcpy(&left, &wide[4 * block], 16);
            std::memcpy(&right, &wide[4 * block + 2], 16);
            const ByteBlock shifted = (left & beforeV) | (right & ~beforeV);
            const auto moved = reinterpret_cast<ByteBlock>(position >= fromV) & reinterpret_cast<ByteBlock>(position <= toV);
            const ByteBlock out = (here & ~moved) | (shifted & moved);
            std::memcpy(&chars[16 * block], &out, 16);
        }
        // The changed characters themselves: the wagon leaves an empty slot's
        // "-1" behind and takes the place of one.
        for (int lane = 0; lane < lanes; ++lane) {
            const Move& m = moves[first + lane];
            char wagon[2] = {0, 0};
            const int wagonLength = colourText(m.colour, wagon);
            const int wagonAt =
                offset[m.source] + rows_[m.source].length - 2 * (slots_ - 1 - m.sourceSlot) - wagonLength;
            const int slotAt = offset[m.target] + rows_[m.target].length - 2 * (slots_ - m.targetSlot);
            auto put = [&](int p, char c) { chars[4 * p + lane] = static_cast<uint8_t>(c); };
            if (wagonLength == 2) {
                put(wagonAt, '-');
                put(wagonAt + 1, '1');
                put(slotAt, wagon[0]);
                put(slotAt + 1, wagon[1]);
            } else if (m.source < m.target) {
                put(wagonAt, '-');
                put(wagonAt + 1, '1');
                put(slotAt + 1, wagon[0]);
            } else {
                put(slotAt, wagon[0]);
                put(wagonAt - 1, '-');
                put(wagonAt, '1');
            }
        }

        // The fold, from the lower changed dock of the block on: each move's
        // chain of even positions in `evens`, of odd ones in `odds`.
        const uint32_t even = start.swapped ? start.after : start.next;
        const uint32_t odd = start.swapped ? start.next : start.after;
        HalfLanes evens = {even, even, even, even}, odds = {odd, odd, odd, odd};
        // The four moves' characters p and p + 1, each widened to a lane.
        auto charsAt = [&](int p, HalfLanes& atP, HalfLanes& afterP) {
            // Eight bytes read, not sixteen: a read across two of the
            // blocks stored just before would wait for both stores.
            uint64_t eight;
            std::memcpy(&eight, &chars[4 * p], 8);
            const ByteBlock pair = bitsOf<ByteBlock>(PairWords{eight, 0});
            const auto words = bitsOf<WordBlock>(interleaveLow(pair, ByteBlock{}));
            atP = bitsOf<HalfLanes>(interleaveLow(words, WordBlock{}));
            afterP = bitsOf<HalfLanes>(interleaveHigh(words, WordBlock{}));
        };
        HalfLanes atP, afterP;
        int p = begin;
        if (p & 1) {
            // The odd chains alone take the first character.
            charsAt(p - 1, atP, afterP);
            odds = ((odds << 5) + odds) ^ afterP;
            ++p;
        }
        for (; p + 1 < length; p += 2) {
            charsAt(p, atP, afterP);
            evens = ((evens << 5) + evens) ^ atP;
            odds = ((odds << 5) + odds) ^ afterP;
        }
        if (p < length) {
            // And the even chains alone the last.
            charsAt(p, atP, afterP);
            evens = ((evens << 5) + evens) ^ atP;
        }
        for (int lane = 0; lane < lanes; ++lane) hashes[first + lane] = evens[lane] + odds[lane] * HashMix;
    }
}

void LevelGenStampHasher::apply(const Move& m) {
    char wagon[2] = {0, 0};
    const int wagonLength = colourText(m.colour, wagon);

    RowText& source = rows_[m.source];
    const int emptiesAbove = slots_ - 1 - m.sourceSlot;
    const int sourceKept = source.length - 2 * emptiesAbove - wagonLength;
    // Copies of a fixed size, into the room past the text's end.
    std::memcpy(source.text.data() + sourceKept, EmptySlots, RowStamp::MaxText);
    source.length = sourceKept + 2 * (emptiesAbove + 1);

    RowText& target = rows_[m.target];
    const int empties = slots_ - m.targetSlot;
    const int targetKept = target.length - 2 * empties;
    std::memcpy(target.text.data() + targetKept, wagon, 2);
    std::memcpy(target.text.data() + targetKept + wagonLength, EmptySlots, RowStamp::MaxText);
    target.length = targetKept + wagonLength + 2 * (empties - 1);

    folded_ = std::min(folded_, std::min(m.source, m.target));
}

}  // namespace shunter
