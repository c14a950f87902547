// The yardstick for the solver benchmarks: the fastest plain way to search this
// puzzle, written for the purpose and kept beside the benchmarks only.
//
// Each dock is packed into one integer (four bits a cell, cell + 1, slot 0
// lowest), a position's canonical key is its packed docks sorted (the memoising
// search) or in dock order (the generator's counter), laid into 256 bits, and
// keys live in a flat open-addressing table with linear probing whose 32-byte
// slots hold the key with its mark in the top nibble. Moves are made on
// the packed docks, the sorted key is kept by sliding the two changed docks into
// place (the counter's by flipping the two changed docks' bits), and nothing is
// hashed as text. When a position is entered its moves are found on masks of
// docks and every move's key and hash are made, each key's slot asked for at
// once, so that a search too large for the caches waits for several slots
// together; the moves are then taken from that list in order. A child's slot is
// remembered, so handing its answer back is a store, not a second probe. With
// ExactKeys every distinct position is told apart; with FingerprintKeys
// positions are known by a 64-bit hash of the key instead, which is smaller and
// faster but may merge positions.
//
// Search order and counting follow the game's finders, so on positions where
// no two distinct positions share a stamp hash the figures agree with theirs.
// Only for validated grids of colours 0..14 whose keys fit (KeyLayout::fits:
// every benchmark input); any other aborts. Nothing is allocated per position: the table doubles, the
// stacks grow to the deepest line and stay.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "core/delivery.h"
#include "core/mix.h"

namespace shunter::exact_reference {

using PackedDocks = std::array<uint32_t, Delivery::MaxDocks>;

// The docks in four 64-bit words, four bits a cell, dock i in word i % 4 at
// bit (i / 4) times the dock's width: the exact key of a position. Made
// without a loop or a branch, from docks past the yard's count that are
// zero. Only for yards whose words keep their top nibble free for a
// table's mark: (docks + 3) / 4 docks of 4 * slots bits in 60 bits, as in
// 12 docks of 5 slots or 9 of 4.
struct PackedKey {
    std::array<uint64_t, 4> words{};
    friend bool operator==(const PackedKey& a, const PackedKey& b) {
        return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | (a.words[2] ^ b.words[2]) |
                (a.words[3] ^ b.words[3])) == 0;
    }
};

// Where the layers of docks go in a key's words: dock i at bit shift[i / 4].
struct KeyLayout {
    std::array<int, 4> shift{};
    explicit KeyLayout(int docks, int bitsPerDock) {
        // A layer without docks keeps shift 0: its docks are zero, and a shift
        // past the word would be undefined.
        for (int layer = 0; layer < 4; ++layer) shift[layer] = 4 * layer < docks ? layer * bitsPerDock : 0;
    }
    static bool fits(int docks, int slots) { return docks <= Delivery::MaxDocks && (docks + 3) / 4 * 4 * slots <= 60; }
    int shiftOf(int dock) const { return shift[static_cast<size_t>(dock / 4)]; }
};

inline PackedKey packKey(const PackedDocks& docks, const KeyLayout& layout) {
    PackedKey key;
    for (size_t word = 0; word < 4; ++word)
        key.words[word] = static_cast<uint64_t>(docks[word]) | static_cast<uint64_t>(docks[word + 4]) << layout.shift[1] |
                          static_cast<uint64_t>(docks[word + 8]) << layout.shift[2] |
                          static_cast<uint64_t>(docks[word + 12]) << layout.shift[3];
    return key;
}
// The key with dock index's bits flipped by change (its old value xor its new).
inline void flipDock(PackedKey& key, const KeyLayout& layout, int index, uint64_t change) {
    key.words[static_cast<size_t>(index % 4)] ^= change << layout.shiftOf(index);
}
inline uint64_t hashKey(const PackedKey& key) {
    // Four independent products, so the multiplies overlap.
    return mix64Murmur(key.words[0] * 0x9E3779B97F4A7C15ull ^ key.words[1] * 0xC2B2AE3D27D4EB4Full ^
                       key.words[2] * 0x165667B19E3779F9ull ^ key.words[3] * 0x27D4EB2F165667C5ull);
}

// The key types: how a packed position becomes a table key, and how a slot
// of the table holds a key and its mark. A slot's tag is 0 while it is vacant.
struct ExactKeys {
    using Key = PackedKey;
    static constexpr uint64_t KeyBits = ~0ull >> 4;

    static Key keyOf(const PackedKey& packed) { return packed; }
    static uint64_t hashOf(const Key& key) { return hashKey(key); }

    // The key with its tag in the top nibble of the last word.
    struct alignas(32) Slot {
        std::array<uint64_t, 4> words;
    };
    static uint8_t tag(const Slot& slot) { return static_cast<uint8_t>(slot.words[3] >> 60); }
    static bool holds(const Slot& slot, const Key& key) {
        return ((slot.words[0] ^ key.words[0]) | (slot.words[1] ^ key.words[1]) | (slot.words[2] ^ key.words[2]) |
                ((slot.words[3] ^ key.words[3]) & KeyBits)) == 0;
    }
    static void store(Slot& slot, const Key& key, uint8_t tag) {
        slot.words = key.words;
        slot.words[3] |= static_cast<uint64_t>(tag) << 60;
    }
    static void retag(Slot& slot, uint8_t tag) {
        slot.words[3] = (slot.words[3] & KeyBits) | static_cast<uint64_t>(tag) << 60;
    }
};
struct FingerprintKeys {
    using Key = uint64_t;

    static Key keyOf(const PackedKey& packed) { return hashKey(packed); }
    static uint64_t hashOf(Key key) { return key; }

    struct Slot {
        uint64_t key;
        uint8_t tag;
    };
    static uint8_t tag(const Slot& slot) { return slot.tag; }
    static bool holds(const Slot& slot, Key key) { return slot.key == key; }
    static void store(Slot& slot, Key key, uint8_t tag) { slot = Slot{key, tag}; }
    static void retag(Slot& slot, uint8_t tag) { slot.tag = tag; }
};

// A flat map from keys to a small mark (-1, 0 or 1), kept at most half full.
// A key and its mark share a slot, so a probe that finds a position reads one
// place. Slot numbers stay good until the table grows, which generation() counts.
template <typename Keys>
class FlatMarks {
public:
    using Key = typename Keys::Key;
    using Slot = typename Keys::Slot;
    static constexpr int Absent = -128;

    FlatMarks() { resize(1 << 12); }

    // The mark under key (of hash Keys::hashOf(key)), or Absent after storing
    // value under it; at is where it stands.
    int findOrSet(const Key& key, uint64_t hash, int8_t value, size_t& at) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        size_t i = hash & mask_;
        for (;;) {
            Slot& slot = slots_[i];
            const uint8_t tag = Keys::tag(slot);
            if (tag == 0) {
                Keys::store(slot, key, tagOf(value));
                ++size_;
                at = i;
                return Absent;
            }
            if (Keys::holds(slot, key)) {
                at = i;
                return static_cast<int>(tag) - 2;
            }
            i = (i + 1) & mask_;
        }
    }
    void set(const Key& key, uint64_t hash, int8_t value) {
        size_t at;
        if (findOrSet(key, hash, value, at) != Absent) setAt(at, value);
    }
    // The mark of the key standing at slot at, as findOrSet gave it.
    void setAt(size_t at, int8_t value) { Keys::retag(slots_[at], tagOf(value)); }
    // Asks for the first slot of a key of this hash to be brought into the cache.
    void prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
    size_t size() const { return size_; }
    size_t memoryBytes() const { return slots_.capacity() * sizeof(Slot); }
    unsigned generation() const { return generation_; }

private:
    static uint8_t tagOf(int8_t mark) { return static_cast<uint8_t>(mark + 2); }

    void resize(size_t capacity) {
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        size_ = 0;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        resize(old.size() * 2);
        ++generation_;
        for (const Slot& slot : old) {
            if (Keys::tag(slot) == 0) continue;
            Key key;
            if constexpr (std::is_same_v<Key, PackedKey>) {
                key.words = slot.words;
                key.words[3] &= ExactKeys::KeyBits;
            } else {
                key = slot.key;
            }
            size_t i = Keys::hashOf(key) & mask_;
            while (Keys::tag(slots_[i]) != 0) i = (i + 1) & mask_;
            slots_[i] = slot;
            ++size_;
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0, size_ = 0;
    unsigned generation_ = 0;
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
    int slots() const { return slots_; }
    int bitsPerDock() const { return 4 * slots_; }
    static int height(uint32_t dock) { return (35 - std::countl_zero(dock)) / 4; }
    static int lastColour(uint32_t dock) { return dock ? static_cast<int>(dock >> (4 * (height(dock) - 1))) - 1 : -1; }
    bool complete(uint32_t dock) const {
        const uint32_t first = dock & 0xF;
        return first != 0 && dock == first * ones_;
    }
    bool settled(uint32_t dock) const { return dock == 0 || complete(dock); }
    bool won() const {
        for (int i = 0; i < docks_; ++i)
            if (!settled(docks[i])) return false;
        return true;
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
    // A one in the low bit of every slot's nibble: a full dock of one colour is a multiple of it.
    uint32_t ones_ = slots_ >= 8 ? 0x11111111u : ((1u << (4 * slots_)) - 1) / 15;
};

// What the move rule asks of each dock, worked out when a position is
// entered, as masks of docks: a source's targets are found, and the pairs it
// passes counted, a word at a time.
struct DockRules {
    // The last wagon's nibble (colour + 1, 0 for an empty dock), and the same
    // for the docks that take another wagon of it (0xFF for the others).
    alignas(16) std::array<uint8_t, Delivery::MaxDocks> last, takes;
    uint32_t unsettled;  // neither empty nor complete: the sources
    uint32_t open;       // not complete: every source's targets but itself
    uint32_t empty;      // take any colour

    void of(const PackedYard& yard) {
        unsettled = open = empty = 0;
        last.fill(0);
        takes.fill(0xFF);
        const int slots = yard.slots();
        for (int i = 0; i < yard.count(); ++i) {
            const uint32_t dock = yard.docks[i], bit = 1u << i;
            const int height = PackedYard::height(dock);
            const uint8_t nibble = static_cast<uint8_t>(dock ? (dock >> (4 * (height - 1))) & 0xF : 0);
            const bool complete = yard.complete(dock);
            last[static_cast<size_t>(i)] = nibble;
            takes[static_cast<size_t>(i)] = dock != 0 && height < slots ? nibble : 0xFF;
            open |= complete ? 0u : bit;
            unsettled |= dock != 0 && !complete ? bit : 0u;
            empty |= dock == 0 ? bit : 0u;
        }
    }
    uint32_t targets(int source) const { return open & ~(1u << source); }
    uint32_t allowed(int source) const { return targets(source) & (empty | taking(last[static_cast<size_t>(source)])); }

private:
    // The docks whose takes is nibble, compared sixteen at once where the
    // processor can.
    uint32_t taking(uint8_t nibble) const {
#ifdef __SSE2__
        const __m128i all = _mm_load_si128(reinterpret_cast<const __m128i*>(takes.data()));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_set1_epi8(static_cast<char>(nibble)))));
#else
        uint32_t found = 0;
        for (size_t i = 0; i < takes.size(); ++i) found |= (takes[i] == nibble ? 1u : 0u) << i;
        return found;
#endif
    }
};

// Stops a benchmark given a yard whose keys do not fit, rather than let it time wrong answers.
inline void requireFittingKeys(const Delivery& d) {
    if (KeyLayout::fits(d.docks, d.slots)) return;
    std::fprintf(stderr, "exact-key search: a yard of %d docks of %d slots does not fit its keys\n", d.docks, d.slots);
    std::abort();
}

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

// One move of a position, as its entry made it: the child's key and hash, and
// (for the memoising search) the refused pairs counted before it.
template <typename Key>
struct PlannedMove {
    Key key;
    uint64_t hash;
    int8_t source, target;
    uint16_t passedBefore;
};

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
    using Move = PlannedMove<Key>;
    struct Frame {
        PackedDocks sorted;
        // The position's moves are moves[firstMove, endMove); next is the next one's.
        uint32_t firstMove, endMove, next;
        // Refused pairs after the last move.
        uint16_t passedAfter;
        // The pending move's child: its slot, valid while the table is of this generation.
        unsigned childGeneration;
        size_t childAt;
        uint32_t oldSource, oldTarget;
    };
    requireFittingKeys(start);
    PackedYard yard(start);
    const int n = yard.count();
    const KeyLayout layout(n, yard.bitsPerDock());
    FlatMarks<Keys> marks;
    SearchResult result;
    std::vector<Frame> stack;
    std::vector<Move> moves;
    stack.reserve(64);
    moves.reserve(1024);
    // The children's sorted docks by the move source -> target.
    auto childOf = [&](const PackedDocks& sorted, int sourceDock, int targetDock, PackedDocks& childSorted) {
        const uint32_t source = yard.docks[sourceDock], target = yard.docks[targetDock];
        uint32_t newSource, newTarget;
        PackedYard::shifted(source, target, newSource, newTarget);
        childSorted = sorted;
        replaceSorted(childSorted, n, source, newSource);
        replaceSorted(childSorted, n, target, newTarget);
    };
    // 1 solved, 0 failed, -1 pushed with its moves planned.
    auto enter = [&](const PackedDocks& sorted) -> int {
        if (result.calculations > limit) return 0;
        DockRules rules;
        rules.of(yard);
        if (rules.unsettled == 0) return 1;
        if (n <= 0) return 0;
        onEnter(yard.docks);
        Frame& frame = stack.emplace_back();
        frame.sorted = sorted;
        frame.firstMove = frame.next = static_cast<uint32_t>(moves.size());
        // Every move's key at once, its slot asked for ahead of the look-up:
        // a large search waits on the table's memory, not on its arithmetic.
        unsigned passed = 0;
        for (int source = 0; source < n; ++source) {
            if (!(rules.unsettled >> source & 1u)) continue;
            const uint32_t targets = rules.targets(source);
            int from = 0;
            for (uint32_t allowed = rules.allowed(source); allowed; allowed &= allowed - 1) {
                const int target = std::countr_zero(allowed);
                passed += static_cast<unsigned>(std::popcount(targets & ((1u << target) - 1) & (~0u << from)));
                from = target + 1;
                PackedDocks childSorted;
                childOf(sorted, source, target, childSorted);
                Move& move = moves.emplace_back();
                move.key = Keys::keyOf(packKey(childSorted, layout));
                move.hash = Keys::hashOf(move.key);
                move.source = static_cast<int8_t>(source);
                move.target = static_cast<int8_t>(target);
                move.passedBefore = static_cast<uint16_t>(passed);
                marks.prefetch(move.hash);
                passed = 0;
            }
            passed += static_cast<unsigned>(std::popcount(targets & (~0u << from)));
        }
        frame.endMove = static_cast<uint32_t>(moves.size());
        frame.passedAfter = static_cast<uint16_t>(passed);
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
            moves.resize(stack.back().firstMove);
            stack.pop_back();
            if (stack.empty()) break;
            Frame& parent = stack.back();
            const Move& move = moves[parent.next - 1];
            const int8_t mark = answer ? 1 : 0;
            if (parent.childGeneration == marks.generation())
                marks.setAt(parent.childAt, mark);
            else
                marks.set(move.key, move.hash, mark);
            if (answer) {
                answered = true;
                continue;
            }
            yard.docks[move.source] = parent.oldSource;
            yard.docks[move.target] = parent.oldTarget;
            ++result.calculations;
        }
        Frame& frame = stack.back();
        bool pushed = false;
        while (frame.next < frame.endMove) {
            const Move& move = moves[frame.next++];
            result.calculations += move.passedBefore;
            size_t at;
            const int mark = marks.findOrSet(move.key, move.hash, -1, at);
            if (mark != FlatMarks<Keys>::Absent) {
                if (mark == 1) {
                    answer = answered = pushed = true;
                    break;
                }
                ++result.calculations;
                continue;
            }
            frame.childAt = at;
            frame.childGeneration = marks.generation();
            PackedDocks childSorted;
            childOf(frame.sorted, move.source, move.target, childSorted);
            frame.oldSource = yard.docks[move.source];
            frame.oldTarget = yard.docks[move.target];
            PackedYard::shifted(frame.oldSource, frame.oldTarget, yard.docks[move.source], yard.docks[move.target]);
            const int child = enter(childSorted);  // may grow the stack: frame is not used below
            if (child >= 0) {
                // Answered at once: as if pushed and popped.
                Frame& empty = stack.emplace_back();
                empty.firstMove = static_cast<uint32_t>(moves.size());
                answer = child == 1;
                answered = true;
            }
            pushed = true;
            break;
        }
        if (pushed) continue;
        result.calculations += frame.passedAfter;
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
    using Move = PlannedMove<Key>;
    struct Frame {
        PackedKey packed;  // the position's docks in dock order
        uint32_t firstMove, endMove, next;
        // How the position was reached, to be taken back when it is left.
        int8_t arrivedFrom = -1, arrivedAt = -1;
        uint32_t oldFrom = 0, oldAt = 0;
    };
    requireFittingKeys(start);
    PackedYard yard(start);
    const int n = yard.count();
    const KeyLayout layout(n, yard.bitsPerDock());
    CountResult result;
    if (yard.won()) {
        result.solutions = 1;
        return result;
    }
    FlatMarks<Keys> visited;
    std::vector<Move> moves;
    std::vector<Frame> stack;
    stack.reserve(64);
    moves.reserve(1024);
    // Plans the moves of the position on top; a winning move is planned with
    // source -1 - source, for it is counted, not looked up.
    auto entered = [&](Frame& frame) {
        DockRules rules;
        rules.of(yard);
        frame.firstMove = frame.next = static_cast<uint32_t>(moves.size());
        for (uint32_t sources = rules.unsettled; sources; sources &= sources - 1) {
            const int source = std::countr_zero(sources);
            for (uint32_t allowed = rules.allowed(source); allowed; allowed &= allowed - 1) {
                const int target = std::countr_zero(allowed);
                uint32_t newSource, newTarget;
                PackedYard::shifted(yard.docks[source], yard.docks[target], newSource, newTarget);
                Move& move = moves.emplace_back();
                move.target = static_cast<int8_t>(target);
                // Only a move between the last unsettled docks can win.
                if ((rules.unsettled & ~(1u << source | 1u << target)) == 0 && yard.settled(newSource) &&
                    yard.settled(newTarget)) {
                    move.source = static_cast<int8_t>(-1 - source);
                    continue;
                }
                move.source = static_cast<int8_t>(source);
                PackedKey child = frame.packed;
                flipDock(child, layout, source, yard.docks[source] ^ newSource);
                flipDock(child, layout, target, yard.docks[target] ^ newTarget);
                move.key = Keys::keyOf(child);
                move.hash = Keys::hashOf(move.key);
                visited.prefetch(move.hash);
            }
        }
        frame.endMove = static_cast<uint32_t>(moves.size());
    };
    stack.emplace_back().packed = packKey(yard.docks, layout);
    entered(stack.back());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        bool pushed = false;
        while (frame.next < frame.endMove) {
            const Move& move = moves[frame.next++];
            if (move.source < 0) {
                ++result.solutions;
                ++result.branchesTotal;
                continue;
            }
            size_t at;
            if (visited.findOrSet(move.key, move.hash, 0, at) != FlatMarks<Keys>::Absent) continue;
            if (maxPositions > 0 && result.positions >= maxPositions) return result;
            ++result.positions;
            const int source = move.source, target = move.target;
            Frame next;
            next.packed = frame.packed;
            next.arrivedFrom = static_cast<int8_t>(source);
            next.arrivedAt = static_cast<int8_t>(target);
            next.oldFrom = yard.docks[source];
            next.oldAt = yard.docks[target];
            PackedYard::shifted(next.oldFrom, next.oldAt, yard.docks[source], yard.docks[target]);
            flipDock(next.packed, layout, source, next.oldFrom ^ yard.docks[source]);
            flipDock(next.packed, layout, target, next.oldAt ^ yard.docks[target]);
            onEnter(yard.docks);
            ++result.branchesTotal;
            stack.push_back(next);  // frame is not used below
            entered(stack.back());
            pushed = true;
            break;
        }
        if (pushed) continue;
        const Frame done = stack.back();
        moves.resize(done.firstMove);
        stack.pop_back();
        if (stack.empty()) break;
        result.totalPossibleMoves += done.endMove - done.firstMove;
        yard.docks[done.arrivedFrom] = done.oldFrom;
        yard.docks[done.arrivedAt] = done.oldAt;
    }
    return result;
}

}  // namespace shunter::exact_reference
