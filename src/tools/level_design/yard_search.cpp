/*
 * Packs each dock into one 32-bit row, four bits per slot with the bottom slot lowest, and
 * searches these rows for a line of moves to a sorted yard. shortestSolution takes positions in
 * order of depth plus a lower bound on the moves left, while beamSolution goes layer by layer and
 * keeps only the most promising children. Both generate moves with usefulMoves, recognise
 * positions by positionKey and rebuild the line from parent indices. A Delivery has to pass
 * searchable before yardOf packs it.
 */
#include "tools/level_design/yard_search.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <unordered_set>

#include "core/mix.h"

namespace shunter::design {

namespace {

constexpr uint32_t SlotMask = 0xF;

uint32_t cellOf(uint32_t row, int slot) { return (row >> (4 * slot)) & SlotMask; }

// A partly filled dock of one colour is not complete: its free cells are 0 and differ from the
// first.
bool isComplete(uint32_t row, int slots) {
    const uint32_t first = cellOf(row, 0);
    if (first == 0) return false;
    for (int slot = 1; slot < slots; ++slot)
        if (cellOf(row, slot) != first) return false;
    return true;
}

// Wagons of each colour in whole docks: how many docks each colour fills when sorted.
std::array<int, 16> docksPerColour(const Yard& yard) {
    std::array<int, 16> wagons{};
    for (int dock = 0; dock < yard.docks; ++dock)
        for (int slot = 0; slot < yard.slots; ++slot) ++wagons[cellOf(yard.rows[dock], slot)];
    std::array<int, 16> docks{};
    // wagons[0] counted the free slots, so colours start at 1. Eight wagons of a colour in docks
    // of 4 slots give 2; the max avoids dividing by zero when there are no slots.
    for (int colour = 1; colour < 16; ++colour) docks[colour] = wagons[colour] / std::max(yard.slots, 1);
    return docks;
}

// The bound never exceeds the moves really needed: a wagon above its dock's bottom run has to move
// at least once, and a colour with more bottom runs than docks to fill must give up the surplus
// runs whole.
int boundWith(const Yard& yard, const std::array<int, 16>& docksOfColour) {
    int above = 0;
    // Bottom-run lengths per colour, smallest kept first when the colour has too many.
    std::array<std::array<int, Delivery::MaxDocks>, 16> runs;
    std::array<int, 16> runCount{};
    for (int dock = 0; dock < yard.docks; ++dock) {
        const uint32_t row = yard.rows[dock];
        const int height = heightOf(row);
        if (height == 0) continue;
        const uint32_t base = cellOf(row, 0);
        int run = 1;
        while (run < height && cellOf(row, run) == base) ++run;
        // Row 0x2311 reads 1, 1, 3, 2 from the bottom: height 4, run 2, so two wagons lie above.
        above += height - run;
        runs[base][runCount[base]++] = run;
    }
    int bottomMoves = 0;
    for (int colour = 1; colour < 16; ++colour) {
        const int extra = runCount[colour] - docksOfColour[colour];
        if (extra <= 0) continue;
        auto& list = runs[colour];
        // Clearing the shortest runs keeps the bound low enough. Runs of 3, 1 and 2 with one dock
        // to fill leave two surplus runs, which cost 1 + 2 = 3. Entries past runCount are
        // uninitialised and must stay out of the sort.
        std::sort(list.begin(), list.begin() + runCount[colour]);
        for (int i = 0; i < extra; ++i) bottomMoves += list[i];
    }
    return above + bottomMoves;
}

std::vector<Move> lineBack(const std::vector<std::pair<int, Move>>& steps, int node) {
    std::vector<Move> line;
    // The root has parent -1 and its placeholder move is not added, so a start that is already
    // sorted gives an empty line.
    while (steps[node].first >= 0) {
        line.push_back(steps[node].second);
        node = steps[node].first;
    }
    std::reverse(line.begin(), line.end());
    return line;
}

}  // namespace

bool searchable(const Delivery& d) {
    // Eight slots of four bits fill a 32-bit row exactly.
    if (d.docks < 0 || d.docks > Delivery::MaxDocks || d.slots < 0 || d.slots > 8) return false;
    for (int dock = 0; dock < d.docks; ++dock) {
        // Free slots may only lie above the wagons, because heightOf takes the highest non-zero
        // cell as the top and would count a gap as filled.
        bool sawEmpty = false;
        for (int slot = 0; slot < d.slots; ++slot) {
            const int cell = d.at(dock, slot);
            if (cell < -1 || cell > Yard::MaxColour) return false;
            if (cell < 0)
                sawEmpty = true;
            else if (sawEmpty)
                return false;
        }
    }
    return true;
}

// Stores colour + 1 so that a free slot, -1, becomes 0. Colours 0, 0, 2 from the bottom pack to
// 0x311; deliveryOf subtracts the 1 again.
Yard yardOf(const Delivery& d) {
    Yard yard;
    yard.docks = d.docks;
    yard.slots = d.slots;
    for (int dock = 0; dock < d.docks; ++dock)
        for (int slot = 0; slot < d.slots; ++slot)
            yard.rows[dock] |= static_cast<uint32_t>(d.at(dock, slot) + 1) << (4 * slot);
    return yard;
}

Delivery deliveryOf(const Yard& yard) {
    Delivery d(yard.docks, yard.slots);
    for (int dock = 0; dock < yard.docks; ++dock)
        for (int slot = 0; slot < yard.slots; ++slot)
            d.at(dock, slot) = static_cast<int8_t>(static_cast<int>(cellOf(yard.rows[dock], slot)) - 1);
    return d;
}

// Rounds the position of the highest set bit up to whole cells: 0x311 has 22 leading zeros, so (10
// + 3) / 4 = 3.
int heightOf(uint32_t row) { return row == 0 ? 0 : (32 - std::countl_zero(row) + 3) / 4; }

int lastColourOf(uint32_t row) {
    const int height = heightOf(row);
    return height == 0 ? -1 : static_cast<int>(cellOf(row, height - 1)) - 1;
}

bool isWon(const Yard& yard) {
    for (int dock = 0; dock < yard.docks; ++dock)
        if (yard.rows[dock] != 0 && !isComplete(yard.rows[dock], yard.slots)) return false;
    return true;
}

uint64_t positionKey(const Yard& yard) {
    std::array<uint32_t, Delivery::MaxDocks> rows = yard.rows;
    // Dock order does not matter for solving, so sorting a copy gives yards that differ only in
    // that order the same key.
    std::sort(rows.begin(), rows.begin() + yard.docks);
    uint64_t key = mix64(static_cast<uint64_t>(yard.docks) << 8 | static_cast<uint64_t>(yard.slots));
    for (int dock = 0; dock < yard.docks; ++dock) key = mix64(key ^ (rows[dock] + 0x9e3779b97f4a7c15ULL));
    return key;
}

std::vector<Move> usefulMoves(const Yard& yard) {
    std::vector<Move> moves;
    for (int from = 0; from < yard.docks; ++from) {
        const uint32_t source = yard.rows[from];
        const int sourceHeight = heightOf(source);
        // A complete dock is never a source here, unlike in legalMoves, which keeps the searches
        // from taking finished docks apart.
        if (sourceHeight == 0 || isComplete(source, yard.slots)) continue;
        const uint32_t wagon = cellOf(source, sourceHeight - 1);
        bool triedEmpty = false;
        for (int to = 0; to < yard.docks; ++to) {
            if (to == from) continue;
            const uint32_t target = yard.rows[to];
            const int targetHeight = heightOf(target);
            if (targetHeight >= yard.slots) continue;
            if (targetHeight == 0) {
                // Every empty dock gives the same position; a lone wagon gains nothing there.
                if (sourceHeight == 1 || triedEmpty) continue;
                triedEmpty = true;
            } else if (cellOf(target, targetHeight - 1) != wagon) {
                continue;
            }
            moves.push_back({from, to});
        }
    }
    return moves;
}

// Does not check the move: the source must hold a wagon, or the shift turns negative, and the
// target must have room. Moving the top of 0x21 onto 0x2 leaves 0x1 and 0x22.
Yard played(const Yard& yard, Move move) {
    Yard next = yard;
    const int sourceHeight = heightOf(yard.rows[move.from]);
    const int targetHeight = heightOf(yard.rows[move.to]);
    const uint32_t wagon = cellOf(yard.rows[move.from], sourceHeight - 1);
    next.rows[move.from] &= ~(SlotMask << (4 * (sourceHeight - 1)));
    next.rows[move.to] |= wagon << (4 * targetHeight);
    return next;
}

int movesAtLeast(const Yard& yard) { return boundWith(yard, docksPerColour(yard)); }

SearchOutcome shortestSolution(const Delivery& start, size_t maxPositions) {
    SearchOutcome outcome;
    if (!searchable(start)) return outcome;
    const Yard first = yardOf(start);
    // Moves never change the number of wagons per colour, so this is counted once for the whole
    // search.
    const auto docksOfColour = docksPerColour(first);

    struct Node {
        Yard yard;
        int g;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<int, Move>> steps;  // parent node and the move that led here
    std::unordered_map<uint64_t, int> bestDepth;
    std::vector<std::vector<int>> open;  // by f = g + bound
    auto push = [&](const Yard& yard, int g, int parent, Move move) {
        const int f = g + boundWith(yard, docksOfColour);
        nodes.push_back({yard, g});
        steps.push_back({parent, move});
        if (static_cast<int>(open.size()) <= f) open.resize(f + 1);
        open[f].push_back(static_cast<int>(nodes.size()) - 1);
    };
    bestDepth[positionKey(first)] = 0;
    push(first, 0, -1, {});

    // A move lowers the bound by one at most, so f never falls from parent to child and going
    // through the buckets upwards misses nothing.
    for (size_t f = 0; f < open.size(); ++f) {
        while (!open[f].empty()) {
            // Taking the newest node first follows one line deeper before trying others of equal
            // f.
            const int node = open[f].back();
            open[f].pop_back();
            const Yard yard = nodes[node].yard;
            const int g = nodes[node].g;
            // A position found again by a shorter way is pushed a second time, and its older,
            // deeper node is dropped here.
            if (bestDepth[positionKey(yard)] < g) continue;
            if (isWon(yard)) {
                outcome.solved = outcome.exact = true;
                outcome.line = lineBack(steps, node);
                outcome.length = static_cast<int>(outcome.line.size());
                outcome.positions = bestDepth.size();
                return outcome;
            }
            for (Move move : usefulMoves(yard)) {
                const Yard next = played(yard, move);
                auto [it, isNew] = bestDepth.try_emplace(positionKey(next), g + 1);
                if (!isNew) {
                    if (it->second <= g + 1) continue;
                    it->second = g + 1;
                }
                // Returning with neither solved nor exhausted set tells measureLevel to try the
                // beam instead.
                if (bestDepth.size() > maxPositions) {
                    outcome.positions = bestDepth.size();
                    return outcome;
                }
                push(next, g + 1, node, move);
            }
        }
    }
    outcome.exhausted = true;
    outcome.positions = bestDepth.size();
    return outcome;
}

SearchOutcome beamSolution(const Delivery& start, int width) {
    SearchOutcome outcome;
    if (!searchable(start) || width < 1) return outcome;
    const Yard first = yardOf(start);
    const auto docksOfColour = docksPerColour(first);
    // The loop below tests only children for a win, so a sorted start has to be answered here.
    if (isWon(first)) {
        outcome.solved = true;
        outcome.length = 0;
        outcome.positions = 1;
        return outcome;
    }
    struct Candidate {
        int bound;
        uint64_t key;
        int step;
        Yard yard;
    };
    std::vector<std::pair<int, Move>> steps{{-1, Move{}}};
    std::vector<Candidate> layer{{0, positionKey(first), 0, first}};
    // Shared by all layers and also holds children the beam dropped, so no position is expanded
    // twice.
    std::unordered_set<uint64_t> seen{layer[0].key};
    while (!layer.empty()) {
        std::vector<Candidate> children;
        for (const Candidate& parent : layer) {
            for (Move move : usefulMoves(parent.yard)) {
                const Yard next = played(parent.yard, move);
                const uint64_t key = positionKey(next);
                if (!seen.insert(key).second) continue;
                steps.push_back({parent.step, move});
                const int step = static_cast<int>(steps.size()) - 1;
                if (isWon(next)) {
                    // exact is not set: a shorter line may have run through a position the beam
                    // dropped.
                    outcome.solved = true;
                    outcome.line = lineBack(steps, step);
                    outcome.length = static_cast<int>(outcome.line.size());
                    outcome.positions = seen.size();
                    return outcome;
                }
                children.push_back({boundWith(next, docksOfColour), key, step, next});
            }
        }
        // Keys within a layer are distinct, so breaking ties by key gives one fixed order and the
        // same children survive in each run.
        auto better = [](const Candidate& a, const Candidate& b) {
            return a.bound != b.bound ? a.bound < b.bound : a.key < b.key;
        };
        if (static_cast<int>(children.size()) > width) {
            // Puts the best width children in front in no particular order; the sort below orders
            // just those.
            std::nth_element(children.begin(), children.begin() + width, children.end(), better);
            children.resize(width);
        }
        std::sort(children.begin(), children.end(), better);
        layer = std::move(children);
    }
    // An empty layer proves nothing, as the way to a solution may have been among the dropped
    // children.
    outcome.exhausted = false;
    outcome.positions = seen.size();
    return outcome;
}

}  // namespace shunter::design
