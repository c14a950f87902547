// The yardstick for the solver benchmarks: the fastest plain way to search this
// puzzle, written for the purpose and kept beside the benchmarks only.
//
// Each dock is packed into one integer (four bits a cell, cell + 1, slot 0
// lowest), a position's canonical key is its packed docks sorted (the memoising
// search) or in dock order (the generator's counter), and keys live in a flat
// open-addressing table. Moves are made on the packed docks, the sorted key is
// kept by sliding the two changed docks into place, and nothing is hashed as
// text. A position's moves are found on masks of docks, a word at a time, and
// the keys of all its moves are made when it is entered, each key's slot asked
// for at once, so that a search too large for the caches waits for several
// slots together. With ExactKeys every distinct position is told apart; with
// FingerprintKeys positions are known by a 64-bit hash of the key instead,
// which is smaller and faster but may merge positions.
//
// Search order and counting follow the game's finders, so on positions where
// no two distinct positions share a stamp hash the figures agree with theirs.
// Only for validated grids of at most 64 cells and colours 0..14 (every
// benchmark input).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/delivery.h"
#include "core/mix.h"

namespace shunter::exact_reference {

using PackedDocks = std::array<uint32_t, Delivery::MaxDocks>;

// The docks concatenated into 256 bits, four bits a cell: the exact key of a
// position of at most 64 cells.
struct PackedKey {
    std::array<uint64_t, 4> words{};
    friend bool operator==(const PackedKey& a, const PackedKey& b) {
        return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | (a.words[2] ^ b.words[2]) |
                (a.words[3] ^ b.words[3])) == 0;
    }
};
inline PackedKey packKey(const PackedDocks& docks, int count, int bitsPerDock) {
    PackedKey key;
    int bit = 0;
    for (int i = 0; i < count; ++i, bit += bitsPerDock) {
        const uint64_t dock = docks[i];
        key.words[bit / 64] |= dock << (bit % 64);
        if (bit % 64 + bitsPerDock > 64) key.words[bit / 64 + 1] |= dock >> (64 - bit % 64);
    }
    return key;
}
inline uint64_t hashKey(const PackedKey& key) {
    // Four independent products, so the multiplies overlap.
    return mix64Murmur(key.words[0] * 0x9E3779B97F4A7C15ull ^ key.words[1] * 0xC2B2AE3D27D4EB4Full ^
                       key.words[2] * 0x165667B19E3779F9ull ^ key.words[3] * 0x27D4EB2F165667C5ull);
}

// The key types: how a packed position becomes a table key.
struct ExactKeys {
    using Key = PackedKey;
    static Key keyOf(const PackedDocks& docks, int count, int bitsPerDock) {
        return packKey(docks, count, bitsPerDock);
    }
    static uint64_t hashOf(const Key& key) { return hashKey(key); }
};
struct FingerprintKeys {
    using Key = uint64_t;
    static Key keyOf(const PackedDocks& docks, int count, int bitsPerDock) {
        return hashKey(packKey(docks, count, bitsPerDock));
    }
    static uint64_t hashOf(Key key) { return key; }
};

// A flat map from keys to a small mark, kept at most half full. A key and its
// mark share a slot, so a probe that finds a position reads one place.
template <typename Keys>
class FlatMarks {
public:
    using Key = typename Keys::Key;
    static constexpr int8_t Vacant = -128;

    FlatMarks() { resize(1 << 12); }

    // The mark under key, or nullptr after storing value under it.
    int8_t* findOrSet(const Key& key, int8_t value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        size_t i = Keys::hashOf(key) & mask_;
        for (;;) {
            Slot& slot = slots_[i];
            if (slot.mark == Vacant) {
                slot.key = key;
                slot.mark = value;
                ++size_;
                return nullptr;
            }
            if (slot.key == key) return &slot.mark;
            i = (i + 1) & mask_;
        }
    }
    void set(const Key& key, int8_t value) {
        if (int8_t* mark = findOrSet(key, value)) *mark = value;
    }
    // Asks for key's first slot to be brought into the cache before it is looked up.
    void prefetch(const Key& key) const { __builtin_prefetch(&slots_[Keys::hashOf(key) & mask_]); }
    size_t size() const { return size_; }
    size_t memoryBytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        Key key;
        int8_t mark;
    };

    void resize(size_t capacity) {
        slots_.assign(capacity, Slot{Key{}, Vacant});
        mask_ = capacity - 1;
        size_ = 0;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        resize(old.size() * 2);
        for (const Slot& slot : old)
            if (slot.mark != Vacant) findOrSet(slot.key, slot.mark);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0, size_ = 0;
};

// A packed yard: the move rule on packed docks.
class PackedYard {
public:
    explicit PackedYard(const Delivery& d) : docks_(d.docks), slots_(d.slots) {
        docks.fill(0);
        for (int dock = 0; dock < docks_; ++dock)
            for (int slot = 0; slot < slots_; ++slot)
                docks[dock] |= static_cast<uint32_t>(d.at(dock, slot) + 1) << (4 * slot);
    }

    int count() const { return docks_; }
    int bitsPerDock() const { return 4 * slots_; }
    static int height(uint32_t dock) { return (35 - std::countl_zero(dock)) / 4; }
    static int lastColour(uint32_t dock) { return dock ? static_cast<int>(dock >> (4 * (height(dock) - 1))) - 1 : -1; }
    bool complete(uint32_t dock) const {
        if (height(dock) != slots_) return false;
        const uint32_t first = dock & 0xF;
        return dock == first * (slots_ == 8 ? 0x11111111u : ((1u << (4 * slots_)) - 1) / 15);
    }
    bool settled(uint32_t dock) const { return dock == 0 || complete(dock); }
    bool won() const {
        for (int i = 0; i < docks_; ++i)
            if (!settled(docks[i])) return false;
        return true;
    }
    bool takes(uint32_t dock, int colour) const {
        const int h = height(dock);
        return h < slots_ && (h == 0 || lastColour(dock) == colour);
    }
    // The move's new source and target docks.
    static void shifted(uint32_t source, uint32_t target, uint32_t& newSource, uint32_t& newTarget) {
        const int from = height(source) - 1, to = height(target);
        const uint32_t wagon = (source >> (4 * from)) & 0xF;
        newSource = source & ~(0xFu << (4 * from));
        newTarget = target | wagon << (4 * to);
    }

    PackedDocks docks;

private:
    int docks_, slots_;
};

// What the move rule asks of each dock, worked out once per position, as
// masks of docks: a source's targets are found, and the pairs it passes
// counted, a word at a time.
struct DockRules {
    std::array<int8_t, Delivery::MaxDocks> colour;  // last wagon's, -1 when empty
    uint32_t unsettled;                             // neither empty nor complete: the sources
    uint32_t open;                                  // not complete: every source's targets but itself
    uint32_t empty;                                 // take any colour
    // By colour: the docks with room whose last wagon has it.
    std::array<uint32_t, 16> takesColour;

    void of(const PackedYard& yard) {
        unsettled = open = empty = 0;
        takesColour.fill(0);
        for (int i = 0; i < yard.count(); ++i) {
            const uint32_t dock = yard.docks[i], bit = 1u << i;
            colour[i] = static_cast<int8_t>(PackedYard::lastColour(dock));
            const bool complete = yard.complete(dock);
            if (!complete) open |= bit;
            if (dock != 0 && !complete) unsettled |= bit;
            if (dock == 0)
                empty |= bit;
            else if (yard.takes(dock, colour[i]))
                takesColour[static_cast<size_t>(colour[i])] |= bit;
        }
    }
    uint32_t targets(int source) const { return open & ~(1u << source); }
    uint32_t allowed(int source) const {
        return targets(source) & (empty | takesColour[static_cast<size_t>(colour[source])]);
    }
};

// The delivery of packed docks, for the game's own stamp functions.
inline Delivery unpack(const PackedDocks& docks, int count, int slots) {
    Delivery d(count, slots);
    for (int dock = 0; dock < count; ++dock)
        for (int slot = 0; slot < slots; ++slot)
            d.at(dock, slot) = static_cast<int8_t>(static_cast<int>((docks[dock] >> (4 * slot)) & 0xF) - 1);
    return d;
}

// The sorted key after one of its values changed from old to next: slides it.
inline void replaceSorted(PackedDocks& sorted, int count, uint32_t old, uint32_t next) {
    int at = 0;
    while (sorted[at] != old) ++at;
    while (at > 0 && next < sorted[at - 1]) {
        sorted[at] = sorted[at - 1];
        --at;
    }
    while (at + 1 < count && sorted[at + 1] < next) {
        sorted[at] = sorted[at + 1];
        ++at;
    }
    sorted[at] = next;
}

struct SearchResult {
    bool solved = false;
    long long calculations = 0;
    size_t positions = 0;
    size_t memoryBytes = 0;
};

// The memoising search (no memo between searches): marks -1 on the line, 0
// failed, 1 solved; the same counted steps and limit as the game's finder.
// Takes no notice of the positions a search enters.
struct IgnorePositions {
    void operator()(const PackedDocks&) const {}
};

// onEnter sees the docks of every position entered (the start included), in dock order.
template <typename Keys, typename OnEnter = IgnorePositions>
SearchResult searchMemoising(const Delivery& start, long long limit, OnEnter onEnter = {}) {
    using Key = typename Keys::Key;
    struct Frame {
        PackedDocks sorted;
        Key childKey;
        int8_t source, target;
        bool pending;
        uint32_t oldSource, oldTarget;
        // The keys of the position's moves in the order they are tried, at
        // children[firstChild...]; nextChild is the next move's.
        size_t firstChild, nextChild;
        DockRules rules;
    };
    PackedYard yard(start);
    const int n = yard.count(), bits = yard.bitsPerDock();
    FlatMarks<Keys> marks;
    SearchResult result;
    std::vector<Frame> stack;
    std::vector<Key> children;
    // The child of the frame's position by the move source -> target.
    auto childOf = [&](const Frame& frame, int sourceDock, int targetDock, PackedDocks& childSorted) {
        const uint32_t source = yard.docks[sourceDock], target = yard.docks[targetDock];
        uint32_t newSource, newTarget;
        PackedYard::shifted(source, target, newSource, newTarget);
        childSorted = frame.sorted;
        replaceSorted(childSorted, n, source, newSource);
        replaceSorted(childSorted, n, target, newTarget);
    };
    auto enter = [&](const PackedDocks& sorted) -> int {
        if (result.calculations > limit) return 0;
        if (yard.won()) return 1;
        if (n <= 0) return 0;
        onEnter(yard.docks);
        stack.push_back(Frame{sorted, Key{}, 0, 0, false, 0, 0, children.size(), children.size(), {}});
        Frame& frame = stack.back();
        frame.rules.of(yard);
        // Every move's key at once, its slot asked for ahead of the look-up:
        // a large search waits on the table's memory, not on its arithmetic.
        for (uint32_t sources = frame.rules.unsettled; sources; sources &= sources - 1) {
            const int source = std::countr_zero(sources);
            for (uint32_t allowed = frame.rules.allowed(source); allowed; allowed &= allowed - 1) {
                PackedDocks childSorted;
                childOf(frame, source, std::countr_zero(allowed), childSorted);
                children.push_back(Keys::keyOf(childSorted, n, bits));
                marks.prefetch(children.back());
            }
        }
        return -1;
    };
    PackedDocks sorted = yard.docks;
    std::sort(sorted.begin(), sorted.begin() + n);
    int first = enter(sorted);
    if (first >= 0) {
        result.solved = first == 1;
        return result;
    }
    bool answered = false, answer = false;
    for (;;) {
        if (answered) {
            answered = false;
            children.resize(stack.back().firstChild);
            stack.pop_back();
            if (stack.empty()) break;
            Frame& parent = stack.back();
            if (answer) {
                marks.set(parent.childKey, 1);
                answered = true;
                continue;
            }
            marks.set(parent.childKey, 0);
            yard.docks[parent.source] = parent.oldSource;
            yard.docks[parent.target] = parent.oldTarget;
            parent.pending = false;
            ++result.calculations;
            ++parent.target;
        }
        Frame& frame = stack.back();
        bool pushed = false;
        const DockRules& rules = frame.rules;
        for (; frame.source < n; ++frame.source, frame.target = 0) {
            if (!(rules.unsettled >> frame.source & 1u)) continue;
            const uint32_t source = yard.docks[frame.source];
            // Every pair from here on is counted, but the one a solved mark ends.
            uint32_t passed = rules.targets(frame.source) & (~0u << frame.target);
            for (uint32_t allowed = rules.allowed(frame.source) & passed; allowed; allowed &= allowed - 1) {
                frame.target = static_cast<int8_t>(std::countr_zero(allowed));
                result.calculations += std::popcount(passed & ((1u << frame.target) - 1));
                passed &= ~0u << frame.target;
                const Key key = children[frame.nextChild++];
                if (const int8_t* mark = marks.findOrSet(key, -1)) {
                    if (*mark == 1) {
                        answer = answered = pushed = true;
                        break;
                    }
                    ++result.calculations;
                    passed &= passed - 1;
                    continue;
                }
                PackedDocks childSorted;
                childOf(frame, frame.source, frame.target, childSorted);
                frame.childKey = key;
                frame.oldSource = source;
                frame.oldTarget = yard.docks[frame.target];
                frame.pending = true;
                uint32_t newSource, newTarget;
                PackedYard::shifted(source, frame.oldTarget, newSource, newTarget);
                yard.docks[frame.source] = newSource;
                yard.docks[frame.target] = newTarget;
                const int child = enter(childSorted);
                if (child >= 0) {
                    // Answered at once: as if pushed and popped.
                    stack.push_back(Frame{});
                    stack.back().firstChild = children.size();
                    answer = child == 1;
                    answered = true;
                }
                pushed = true;
                break;
            }
            if (pushed) break;
            result.calculations += std::popcount(passed);
        }
        if (pushed) continue;
        answer = false;
        answered = true;
    }
    result.solved = answer;
    result.positions = marks.size();
    result.memoryBytes = marks.memoryBytes();
    return result;
}

struct CountResult {
    long long solutions = 0;
    long long branchesTotal = 0;
    long long totalPossibleMoves = 0;
    long long positions = 0;
};

// The generator's exhaustive count on plain (dock-order) keys, without the
// per-position records: positions entered, winning moves, legal moves.
// onEnter sees the docks of every position entered (the start not), in dock order.
template <typename Keys, typename OnEnter = IgnorePositions>
CountResult countExhaustively(const Delivery& start, long long maxPositions, OnEnter onEnter = {}) {
    using Key = typename Keys::Key;
    struct Frame {
        int8_t source = 0, target = 0;
        int8_t arrivedFrom = -1, arrivedAt = -1;
        uint32_t oldFrom = 0, oldAt = 0;
        int moves = 0;
        // The keys of the position's moves, as in searchMemoising.
        size_t firstChild = 0, nextChild = 0;
        DockRules rules;
    };
    PackedYard yard(start);
    const int n = yard.count(), bits = yard.bitsPerDock();
    CountResult result;
    if (yard.won()) {
        result.solutions = 1;
        return result;
    }
    FlatMarks<Keys> visited;
    std::vector<Key> children;
    auto entered = [&](Frame& frame) {
        frame.rules.of(yard);
        frame.firstChild = frame.nextChild = children.size();
        for (uint32_t sources = frame.rules.unsettled; sources; sources &= sources - 1) {
            const int source = std::countr_zero(sources);
            for (uint32_t allowed = frame.rules.allowed(source); allowed; allowed &= allowed - 1) {
                const int target = std::countr_zero(allowed);
                PackedDocks child = yard.docks;
                PackedYard::shifted(yard.docks[source], yard.docks[target], child[source], child[target]);
                children.push_back(Keys::keyOf(child, n, bits));
                visited.prefetch(children.back());
            }
        }
    };
    std::vector<Frame> stack(1);
    entered(stack.back());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const DockRules& rules = frame.rules;
        bool pushed = false;
        for (; frame.source < n && !pushed; ++frame.source, frame.target = 0) {
            if (!(rules.unsettled >> frame.source & 1u)) continue;
            const uint32_t source = yard.docks[frame.source];
            for (uint32_t allowed = rules.allowed(frame.source) & (~0u << frame.target); allowed;
                 allowed &= allowed - 1) {
                const int t = std::countr_zero(allowed);
                frame.target = static_cast<int8_t>(t + 1);
                const uint32_t target = yard.docks[t];
                ++frame.moves;
                ++frame.nextChild;
                uint32_t newSource, newTarget;
                PackedYard::shifted(source, target, newSource, newTarget);
                yard.docks[frame.source] = newSource;
                yard.docks[t] = newTarget;
                // Only a move between the last unsettled docks can win.
                if ((rules.unsettled & ~(1u << frame.source | 1u << t)) == 0 && yard.won()) {
                    ++result.solutions;
                    ++result.branchesTotal;
                } else if (!visited.findOrSet(children[frame.nextChild - 1], 0)) {
                    if (maxPositions > 0 && result.positions >= maxPositions) return result;
                    ++result.positions;
                    onEnter(yard.docks);
                    ++result.branchesTotal;
                    Frame next;
                    next.arrivedFrom = frame.source;
                    next.arrivedAt = static_cast<int8_t>(t);
                    next.oldFrom = source;
                    next.oldAt = target;
                    stack.push_back(next);
                    entered(stack.back());
                    pushed = true;
                    break;
                }
                yard.docks[frame.source] = source;
                yard.docks[t] = target;
            }
            if (pushed) break;
        }
        if (pushed) continue;
        const Frame done = stack.back();
        children.resize(done.firstChild);
        stack.pop_back();
        if (stack.empty()) break;
        result.totalPossibleMoves += done.moves;
        yard.docks[done.arrivedFrom] = done.oldFrom;
        yard.docks[done.arrivedAt] = done.oldAt;
    }
    return result;
}

}  // namespace shunter::exact_reference
