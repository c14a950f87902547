#include "solver/shortest_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "solver/move_cursor.h"

namespace shunter {

namespace {

using Word = uint64_t;    // one dock's cells, as dockCells gives them
using Packed = uint32_t;  // the same, four bits a cell (cell + 1): the stored form
using dock_cells::EveryByte;
using dock_cells::inDock;
using dock_cells::wagonBits;

constexpr int MaxLine = 250;  // lines are kept in a byte
constexpr int MaxPackedColour = 14;

int heightOf(Word cells, int slots) {
    const Word wagons = wagonBits(cells, inDock(slots));
    return wagons ? dock_cells::slotAtBit(wagons) + 1 : 0;
}

int bottomRunOf(Word cells, int height) {
    if (height == 0) return 0;
    const Word differs = (cells ^ EveryByte(static_cast<uint8_t>(cells))) & inDock(height);
    return differs ? std::countr_zero(differs) / 8 : height;
}

// Both ways between the byte a cell and the four bits a cell without a loop:
// the nibbles spread to bytes (or bytes gathered to nibbles) by halves, and
// the one added to or taken from every byte at once, no byte carrying into
// the next. The bytes past the slots are empty (0xFF) and pack to 0.
constexpr Word LowNibbles = 0x0F0F0F0F0F0F0F0Full;
constexpr Word HighBits = 0x8080808080808080ull;

Packed pack(Word cells, int slots) {
    Word x = ((cells & ~HighBits) + EveryByte(1)) ^ (cells & HighBits);
    x &= LowNibbles;
    x = (x | x >> 4) & 0x00FF00FF00FF00FFull;
    x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
    x = (x | x >> 16) & 0xFFFFFFFFull;
    return static_cast<Packed>(x & ((Word(1) << (4 * slots)) - 1));
}

Word unpack(Packed packed) {
    Word x = packed;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    x = (x | x << 8) & 0x00FF00FF00FF00FFull;
    x = (x | x << 4) & LowNibbles;
    return ((x | HighBits) - EveryByte(1)) ^ HighBits;
}

// What the estimate needs of one dock.
struct DockShape {
    uint8_t height, run, colour;  // colour of the bottom wagon (meaningless when empty)
    uint8_t returning;            // wagons of that colour above the run
};
DockShape shapeOf(Word cells, int slots) {
    const int height = heightOf(cells, slots);
    const int run = bottomRunOf(cells, height);
    const auto colour = static_cast<uint8_t>(cells);
    // The bytes above the run that hold the colour: the zero bytes of the
    // word less the colour everywhere, found without a carry between bytes.
    const Word differs = cells ^ EveryByte(colour);
    const Word same = ~(((differs & ~HighBits) + EveryByte(0x7F)) | differs) & HighBits;
    // Counted by a multiply, a portable build having no instruction for it.
    const int returning = static_cast<int>((((same & inDock(height) & ~inDock(run)) >> 7) * EveryByte(1)) >> 56);
    return {static_cast<uint8_t>(height), static_cast<uint8_t>(run), colour, static_cast<uint8_t>(returning)};
}

// A position as an expansion holds it: the docks' words (the bytes past the
// slots empty, so that equal docks have equal words) and their shapes.
struct Yard {
    std::array<Word, Delivery::MaxDocks> docks;
    int count = 0;
    int slots = 0;
};

Yard yardOf(const Delivery& d) {
    Yard yard;
    yard.count = d.docks;
    yard.slots = d.slots;
    for (int i = 0; i < d.docks; ++i) yard.docks[i] = dockCells(d, i) | ~inDock(d.slots);
    return yard;
}

bool searchable(const Delivery& d) {
    if (d.docks < 0 || d.docks > Delivery::MaxDocks || d.slots <= 0 || d.slots > Delivery::MaxSlots) return false;
    for (int dock = 0; dock < d.docks; ++dock) {
        bool free = false;
        for (int slot = 0; slot < d.slots; ++slot) {
            const int cell = d.at(dock, slot);
            if (cell < -1 || cell > MaxPackedColour) return false;
            if (cell == -1)
                free = true;
            else if (free)
                return false;
        }
    }
    return true;
}

// How many docks each colour fills once sorted: the same in every position.
using DocksOfColour = std::array<uint8_t, 256>;
DocksOfColour docksOfColour(const Yard& yard) {
    std::array<int, 256> wagons{};
    for (int i = 0; i < yard.count; ++i)
        for (int slot = 0; slot < heightOf(yard.docks[i], yard.slots); ++slot)
            ++wagons[static_cast<uint8_t>(yard.docks[i] >> (8 * slot))];
    DocksOfColour docks{};
    for (int colour = 0; colour < 256; ++colour) docks[colour] = static_cast<uint8_t>(wagons[colour] / yard.slots);
    return docks;
}

// Every wagon above its dock's bottom run moves at least once. Of the docks
// whose bottom runs share a colour, at most as many as the colour fills keep
// theirs; the others' runs move whole, the smallest at best. And a colour
// that fills one dock has one dock to end in: if that is a dock it stands at
// the bottom of now, its wagons above a wagon of another colour there must
// leave and come back, a second move each.
int estimate(const DockShape* shapes, int count, const DocksOfColour& fills) {
    int above = 0;
    // The bottom runs of each colour that occurs, by colour.
    constexpr int Colours = MaxPackedColour + 1;
    std::array<uint8_t, Colours> runCount{}, runTotal{}, bestKept{};
    std::array<std::array<uint8_t, Delivery::MaxDocks>, Colours> runs;
    uint32_t seen = 0;
    for (int i = 0; i < count; ++i) {
        const DockShape& dock = shapes[i];
        if (dock.height == 0) continue;
        above += dock.height - dock.run;
        const int c = dock.colour;
        seen |= 1u << c;
        runs[c][runCount[c]++] = dock.run;
        runTotal[c] = static_cast<uint8_t>(runTotal[c] + dock.run);
        bestKept[c] = static_cast<uint8_t>(std::max(int(bestKept[c]), dock.run - dock.returning));
    }
    int bottoms = 0;
    for (; seen != 0; seen &= seen - 1) {
        const int c = std::countr_zero(seen);
        if (fills[c] == 1) {
            // Kept where the run less the returning wagons is largest, or none kept.
            bottoms += runTotal[c] - bestKept[c];
            continue;
        }
        const int extra = runCount[c] - fills[c];
        if (extra <= 0) continue;
        if (extra == 1) {
            // The one run that cannot stay, most often: the smallest.
            bottoms += *std::min_element(runs[c].begin(), runs[c].begin() + runCount[c]);
            continue;
        }
        std::sort(runs[c].begin(), runs[c].begin() + runCount[c]);
        for (int k = 0; k < extra; ++k) bottoms += runs[c][k];
    }
    return above + bottoms;
}

bool won(const Word* docks, int count, int slots) {
    for (int i = 0; i < count; ++i)
        if (!dockStateOfCells(docks[i], slots).emptyOrComplete) return false;
    return true;
}

// Storage that grows a block at a time and never moves what it holds: a
// growth never copies all that is stored, which in a slice of a frame would
// make that slice a long one. Items are `width` values each.
template <class T>
class Blocks {
public:
    static constexpr size_t PerBlock = 1024;
    explicit Blocks(size_t width = 1) : width_(width) {}
    size_t size() const { return size_; }
    T* at(size_t i) { return blocks_[i / PerBlock].get() + (i % PerBlock) * width_; }
    const T* at(size_t i) const { return blocks_[i / PerBlock].get() + (i % PerBlock) * width_; }
    T& operator[](size_t i) { return *at(i); }
    const T& operator[](size_t i) const { return *at(i); }
    // Room for one more item, left as it comes.
    T* add() {
        if (size_ % PerBlock == 0) blocks_.push_back(std::unique_ptr<T[]>(new T[PerBlock * width_]));
        return at(size_++);
    }
    void push_back(const T& value) { *add() = value; }

private:
    size_t width_, size_ = 0;
    std::vector<std::unique_ptr<T[]>> blocks_;
};

// The stored positions: their sorted packed docks, in blocks, and an
// open-address index over it whose entries keep a part of the hash beside
// the position's number and compare the docks themselves.
class Positions {
public:
    explicit Positions(int docks) : stride_(static_cast<size_t>(docks)), packed_(stride_) { index_.assign(1 << 12, 0); }

    size_t size() const { return count_; }
    const Packed* at(uint32_t node) const { return packed_.at(node); }

    // A position's hash is the sum of its docks' own: the same in any order,
    // and a move's child's is its parent's with the two docks' changed.
    static uint64_t hashOfDock(Packed dock) {
        uint64_t x = (uint64_t(dock) + 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
        x ^= x >> 32;
        x *= 0xC4CEB9FE1A85EC53ull;
        return x ^ (x >> 29);
    }
    uint64_t hashOf(const Packed* docks) const {
        uint64_t h = 0;
        for (size_t i = 0; i < stride_; ++i) h += hashOfDock(docks[i]);
        return h;
    }

    // An expansion asks for all its children before it looks one up, so that
    // the misses on the index overlap instead of following one another.
    void prefetch(uint64_t hash) const { __builtin_prefetch(index_.data() + slotOf(hash)); }
    // The node of the first entry of hash's slot when its tag is hash's (the
    // node most likely to hold the position), or none.
    static constexpr uint32_t None = 0xFFFFFFFFu;
    uint32_t likelyNode(uint64_t hash) const {
        const uint64_t entry = index_[slotOf(hash)];
        if (entry == 0 || (entry & ~0xFFFFFFFFull) != (hash & ~0xFFFFFFFFull)) return None;
        return static_cast<uint32_t>((entry & 0xFFFFFFFFull) - 1);
    }

    // The node holding docks (whose hash is hash), or a new one; `added` says which.
    uint32_t findOrAdd(const Packed* docks, uint64_t hash, bool& added) {
        if ((count_ + 1) * 2 > index_.size()) grow();
        const uint64_t tag = hash >> 32 << 32;
        for (size_t slot = slotOf(hash);; slot = (slot + 1) & (index_.size() - 1)) {
            const uint64_t entry = index_[slot];
            if (entry == 0) {
                index_[slot] = tag | (count_ + 1);
                std::copy_n(docks, stride_, packed_.add());
                added = true;
                return static_cast<uint32_t>(count_++);
            }
            if ((entry & ~0xFFFFFFFFull) != tag) continue;
            const auto node = static_cast<uint32_t>((entry & 0xFFFFFFFFull) - 1);
            if (same(docks, at(node))) {
                added = false;
                return node;
            }
        }
    }

    // A dozen words or so: a plain loop beats a call to memcmp.
    bool same(const Packed* a, const Packed* b) const {
        for (size_t i = 0; i < stride_; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    // The slot is taken from the hash's upper half, which the entry keeps as
    // its tag: the index grows without a look at the positions.
    size_t slotOf(uint64_t hash) const { return (hash >> 32) & (index_.size() - 1); }

    void grow() {
        std::vector<uint64_t> bigger(index_.size() * 2, 0);
        for (uint64_t entry : index_) {
            if (entry == 0) continue;
            size_t slot = (entry >> 32) & (bigger.size() - 1);
            while (bigger[slot] != 0) slot = (slot + 1) & (bigger.size() - 1);
            bigger[slot] = entry;
        }
        index_ = std::move(bigger);
    }

    size_t stride_;
    size_t count_ = 0;
    Blocks<Packed> packed_;
    std::vector<uint64_t> index_;
};

// What an expansion needs of a dock, worked out once for each dock a search
// meets: a search's positions are made of a few thousand docks at most, met
// again and again.
struct DockInfo {
    Word cells;
    uint64_t hash;  // Positions::hashOfDock
    DockShape shape;
    DockState state;
};
class DockInfos {
public:
    explicit DockInfos(int slots) : slots_(slots) {}
    // Good until the next call, which may take the entry over.
    const DockInfo& of(Packed dock) {
        Entry& entry = entries_[(dock * 0x9E3779B1u) >> (32 - Bits)];
        if (entry.key != (uint64_t(dock) | Filled)) [[unlikely]]
            fill(entry, dock);
        return entry.info;
    }

private:
    static constexpr int Bits = 10;
    static constexpr uint64_t Filled = uint64_t(1) << 32;
    struct Entry {
        uint64_t key = 0;  // the dock and Filled, or 0
        DockInfo info;
    };
    [[gnu::noinline]] void fill(Entry& entry, Packed dock) const {
        entry.key = uint64_t(dock) | Filled;
        const Word cells = unpack(dock);
        entry.info = {cells, Positions::hashOfDock(dock), shapeOf(cells, slots_), dockStateOfCells(cells, slots_)};
    }

    int slots_;
    std::array<Entry, size_t(1) << Bits> entries_{};
};

struct Node {
    uint32_t parent;
    // The two docks the move from the parent changed, as they are after it:
    // the move back to the parent is the one from `arrived` to `left`.
    Packed left, arrived;
    uint8_t from, to;  // the move from the parent, as indices of its sorted docks
    uint8_t g;         // moves from the start
    uint8_t h;         // the estimate
    bool closed;
};

// A move of an expansion, made but not yet looked up.
struct Child {
    uint8_t from, to;
    Word source, target;  // the two docks after the move
    Packed packedSource, packedTarget;
    std::array<Packed, Delivery::MaxDocks> packed;
    uint64_t hash;
};

// The line back to the start, as moves between sorted positions, first move first.
std::vector<SolutionMove> sortedLine(const Blocks<Node>& nodes, uint32_t node) {
    std::vector<SolutionMove> line;
    while (nodes[node].g > 0) {
        line.push_back({nodes[node].from, nodes[node].to});
        node = nodes[node].parent;
    }
    std::reverse(line.begin(), line.end());
    return line;
}

// The same line on the start's own dock order: each move's sorted indices are
// mapped to the docks that hold those docks in the position as played so far.
std::vector<SolutionMove> inStartOrder(const Delivery& start, const std::vector<SolutionMove>& sorted) {
    Yard played = yardOf(start);
    std::vector<SolutionMove> line;
    std::array<uint8_t, Delivery::MaxDocks> order{};
    for (const SolutionMove& move : sorted) {
        for (int i = 0; i < played.count; ++i) order[i] = static_cast<uint8_t>(i);
        std::stable_sort(order.begin(), order.begin() + played.count, [&](uint8_t a, uint8_t b) {
            return pack(played.docks[a], played.slots) < pack(played.docks[b], played.slots);
        });
        const int from = order[move[0]], to = order[move[1]];
        shiftLastWagon(played.docks[from], played.docks[to], played.slots);
        line.push_back({from, to});
    }
    return line;
}

// The docks in order after the two at a and b of docks (in order) became
// newA and newB: the others are merged with the two new ones in one pass,
// each going to its place among them without a branch on the comparisons.
void resorted(const Packed* docks, int count, int a, Packed newA, int b, Packed newB, Packed* out) {
    const Packed low = std::min(newA, newB), high = std::max(newA, newB);
    int others = 0, lowAt = 0, highAt = 1;
    for (int i = 0; i < count; ++i) {
        if (i == a || i == b) continue;
        const Packed value = docks[i];
        out[others + (low < value) + (high < value)] = value;
        lowAt += value <= low;
        highAt += value <= high;
        ++others;
    }
    out[lowAt] = low;
    out[highAt] = high;
}

}  // namespace

std::vector<SolutionMove> legalMoves(const Delivery& d) {
    std::vector<SolutionMove> moves;
    for (int a = 0; a < d.docks; ++a) {
        if (checkForWinnOrEmptyProbe(d, a)) continue;
        for (int b = 0; b < d.docks; ++b)
            if (b != a && isPossibleToPlace(d, b, getLastTubeElem(d, a))) moves.push_back({a, b});
    }
    return moves;
}

int movesLeftAtLeast(const Delivery& d) {
    if (!searchable(d)) return 0;
    const Yard yard = yardOf(d);
    std::array<DockShape, Delivery::MaxDocks> shapes;
    for (int i = 0; i < yard.count; ++i) shapes[i] = shapeOf(yard.docks[i], yard.slots);
    return estimate(shapes.data(), yard.count, docksOfColour(yard));
}

// The search's whole state between two calls of search(): what the loop of
// an uninterrupted search would hold in its locals.
struct ShortestLineSearch::State {
    State(const Delivery& start, const Yard& first, size_t maxPositions)
        : start(start),
          count(first.count),
          slots(first.slots),
          maxPositions(maxPositions),
          fills(docksOfColour(first)),
          positions(first.count) {
        std::array<Packed, Delivery::MaxDocks> packed;
        std::array<DockShape, Delivery::MaxDocks> shapes;
        for (int i = 0; i < count; ++i) {
            packed[i] = pack(first.docks[i], slots);
            shapes[i] = shapeOf(first.docks[i], slots);
        }
        std::sort(packed.begin(), packed.begin() + count);
        bool added = false;
        positions.findOrAdd(packed.data(), positions.hashOf(packed.data()), added);
        const int h = estimate(shapes.data(), count, fills);
        nodes.push_back({0, 0, 0, 0, 0, 0, static_cast<uint8_t>(std::min(h, MaxLine)), false});
        push(0);
        children.reserve(size_t(count) * size_t(count));
    }

    // By f = g + h, then by g: of the positions of the least f, the deepest is
    // taken first (the last pushed of them), which heads for a win instead of
    // widening every line of that length.
    void push(uint32_t node) {
        const size_t f = size_t(nodes[node].g) + nodes[node].h, g = nodes[node].g;
        lowest = std::min(lowest, f);
        if (open.size() <= f) open.resize(f + 1);
        if (open[f].size() <= g) open[f].resize(g + 1);
        open[f][g].push_back(node);
    }

    // Takes the next position from the open list and expands it; an answer
    // once the search has one.
    std::optional<ShortestLine::Answer> step();

    const Delivery start;
    const int count, slots;
    const size_t maxPositions;
    const DocksOfColour fills;
    Positions positions;
    Blocks<Node> nodes;
    std::vector<std::vector<std::vector<uint32_t>>> open;
    size_t f = 0;       // the least f of the open list, as far as it is known
    size_t lowest = 0;  // the least f pushed since the last expansion began
    uint32_t wonAt = 0;
    std::vector<Child> children;
    DockInfos docks{slots};
};

std::optional<ShortestLine::Answer> ShortestLineSearch::State::step() {
    std::array<Packed, Delivery::MaxDocks> packed;
    std::array<Word, Delivery::MaxDocks> words;
    std::array<DockShape, Delivery::MaxDocks> shapes, nextShapes;
    std::array<DockState, Delivery::MaxDocks> state;
    uint32_t node = 0;
    for (;;) {
        if (f >= open.size()) return ShortestLine::Answer::NoSolution;
        auto& byDepth = open[f];
        while (!byDepth.empty() && byDepth.back().empty()) byDepth.pop_back();
        if (byDepth.empty()) {
            ++f;
            continue;
        }
        node = byDepth.back().back();
        byDepth.back().pop_back();
        const Node& here = nodes[node];
        if (!here.closed && size_t(here.g) + here.h == f) break;  // else a stale entry
    }
    Node& here = nodes[node];
    here.closed = true;
    lowest = f;
    const int g = here.g + 1;
    std::copy_n(positions.at(node), count, packed.begin());
    std::array<uint64_t, Delivery::MaxDocks> dockHash;
    uint64_t hash = 0;
    bool isWon = true;
    for (int i = 0; i < count; ++i) {
        const DockInfo& dock = docks.of(packed[i]);
        words[i] = dock.cells;
        shapes[i] = dock.shape;
        state[i] = dock.state;
        hash += dockHash[i] = dock.hash;
        isWon = isWon && dock.state.emptyOrComplete;
    }
    if (isWon) {
        wonAt = node;
        return ShortestLine::Answer::Solved;
    }
    if (g > MaxLine) return ShortestLine::Answer::OverBound;

    // The move back to the parent's position never shortens a line.
    const bool hasParent = here.g > 0;
    const Packed arrived = here.arrived, left = here.left;
    children.clear();
    // The targets a wagon of each colour may go to (with room, the last
    // wagon of that colour or none, the first of identical docks).
    std::array<uint32_t, MaxPackedColour + 2> targets{};
    for (int to = 0; to < count; ++to) {
        if (!state[to].hasRoom || (to > 0 && packed[to] == packed[to - 1])) continue;
        targets[state[to].lastColour + 1] |= 1u << to;
    }
    for (int from = 0; from < count; ++from) {
        if (state[from].emptyOrComplete) continue;
        if (from > 0 && packed[from] == packed[from - 1]) continue;  // the same moves again
        const bool lone = shapes[from].height == 1;
        uint32_t to_ = targets[state[from].lastColour + 1] | (lone ? 0u : targets[0]);
        // A dock identical to the source, right after it: the first of
        // the others identical to it.
        if (from + 1 < count && packed[from + 1] == packed[from] && state[from].hasRoom) to_ |= 1u << (from + 1);
        to_ &= ~(1u << from);
        for (; to_ != 0; to_ &= to_ - 1) {
            const int to = std::countr_zero(to_);
            if (hasParent && packed[from] == arrived && packed[to] == left) continue;
            Child& child = children.emplace_back();
            child.from = static_cast<uint8_t>(from);
            child.to = static_cast<uint8_t>(to);
            child.source = words[from];
            child.target = words[to];
            shiftLastWagon(child.source, child.target, slots);
            const Packed source = pack(child.source, slots), target = pack(child.target, slots);
            // One look-up a statement: the second may take over the first's entry.
            child.hash = hash - dockHash[from] - dockHash[to] + docks.of(source).hash;
            child.hash += docks.of(target).hash;
            resorted(packed.data(), count, from, source, to, target, child.packed.data());
            child.packedSource = source;
            child.packedTarget = target;
            positions.prefetch(child.hash);
        }
    }
    // Then, for the children seen before, the position and the node that the
    // look-up reads next.
    for (const Child& move : children) {
        const uint32_t seen = positions.likelyNode(move.hash);
        if (seen == Positions::None) continue;
        __builtin_prefetch(positions.at(seen));
        __builtin_prefetch(&nodes[seen]);
    }
    for (const Child& move : children) {
        const int from = move.from, to = move.to;
        bool added = false;
        const uint32_t child = positions.findOrAdd(move.packed.data(), move.hash, added);
        if (added) {
            nextShapes = shapes;
            nextShapes[from] = docks.of(move.packedSource).shape;
            nextShapes[to] = docks.of(move.packedTarget).shape;
            // No lower than the parent's less one (the estimate holds for
            // the parent, and one move was made), which keeps f from falling.
            const int h = std::max(estimate(nextShapes.data(), count, fills), int(nodes[node].h) - 1);
            nodes.push_back({node, move.packedSource, move.packedTarget, move.from, move.to, static_cast<uint8_t>(g),
                             static_cast<uint8_t>(std::min(h, MaxLine)), false});
            // Won at the least f still open: no line can be shorter.
            if (h == 0 && size_t(g) == f) {
                std::array<Word, Delivery::MaxDocks> nextWords = words;
                nextWords[from] = move.source;
                nextWords[to] = move.target;
                if (won(nextWords.data(), count, slots)) {
                    wonAt = child;
                    return ShortestLine::Answer::Solved;
                }
            }
            push(child);
        } else if (g < nodes[child].g) {
            // A shorter way to a position seen: it is searched again from there.
            nodes[child].closed = false;
            nodes[child].parent = node;
            nodes[child].left = move.packedSource;
            nodes[child].arrived = move.packedTarget;
            nodes[child].from = move.from;
            nodes[child].to = move.to;
            nodes[child].g = static_cast<uint8_t>(g);
            push(child);
        }
    }
    if (positions.size() > maxPositions) return ShortestLine::Answer::OverBound;
    // The estimate may fall by more than one a move: a child below
    // the current f is taken next.
    f = std::min(f, lowest);
    return std::nullopt;
}

ShortestLineSearch::ShortestLineSearch(const Delivery& start, size_t maxPositions) {
    if (!searchable(start)) {
        done_ = true;
        return;
    }
    const Yard first = yardOf(start);
    if (won(first.docks.data(), first.count, first.slots)) {
        result_.answer = ShortestLine::Answer::Solved;
        result_.positions = 1;
        done_ = true;
        return;
    }
    state_ = std::make_unique<State>(start, first, maxPositions);
}

ShortestLineSearch::~ShortestLineSearch() = default;
ShortestLineSearch::ShortestLineSearch(ShortestLineSearch&&) noexcept = default;
ShortestLineSearch& ShortestLineSearch::operator=(ShortestLineSearch&&) noexcept = default;

bool ShortestLineSearch::search(int64_t budget) {
    for (; !done_ && budget > 0; --budget) {
        const std::optional<ShortestLine::Answer> answer = state_->step();
        ++expansions_;
        if (!answer) continue;
        result_.answer = *answer;
        result_.positions = state_->positions.size();
        if (*answer == ShortestLine::Answer::Solved)
            result_.line = inStartOrder(state_->start, sortedLine(state_->nodes, state_->wonAt));
        state_.reset();
        done_ = true;
    }
    return done_;
}

size_t ShortestLineSearch::positions() const { return state_ ? state_->positions.size() : result_.positions; }

ShortestLine findShortestLine(const Delivery& start, size_t maxPositions, const std::atomic<bool>* stopRequest) {
    ShortestLineSearch search(start, maxPositions);
    // A stop request is looked at every few hundred positions.
    constexpr int64_t StepsBetweenStopChecks = 256;
    while (!search.search(StepsBetweenStopChecks)) {
        if (stopRequest && stopRequest->load(std::memory_order_relaxed)) {
            ShortestLine stopped;
            stopped.answer = ShortestLine::Answer::Stopped;
            stopped.positions = search.positions();
            return stopped;
        }
    }
    return search.result();
}

}  // namespace shunter
