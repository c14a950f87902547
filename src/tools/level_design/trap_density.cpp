/*
 * Counts how many legal moves along a solution line and along random games lead to a yard that can
 * no longer be sorted. measureTraps gathers distinct unsorted positions, then asks one
 * SolvabilityOracle about them and about the yards one move further. The oracle searches best
 * first over legalMoves and keeps what it settles, so later questions about the same level can
 * stop early. difficultyWithTraps turns the resulting density into extra difficulty.
 */
#include "tools/level_design/trap_density.h"

#include <algorithm>
#include <cmath>

#include "core/mix.h"
#include "tools/level_design/level_designer.h"

namespace shunter::design {
namespace {

// Needs a height of at least 1, since 0 would shift by a negative amount. The bottom slot is the
// lowest four bits, so row 0x21 at height 2 gives 2.
uint32_t topOf(uint32_t row, int height) { return (row >> (4 * (height - 1))) & 0xF; }

}  // namespace

size_t ExactPositionHash::operator()(const ExactPosition& position) const {
    uint64_t h = 0x2545f4914f6cdd1dULL;
    for (uint32_t row : position.rows) h = mix64(h ^ row);
    return static_cast<size_t>(h);
}

ExactPosition exactPositionOf(const Yard& yard) {
    ExactPosition position;
    std::copy(yard.rows.begin(), yard.rows.begin() + yard.docks, position.rows.begin());
    // Rows {0x21, 0x3} and {0x3, 0x21} both become {0x3, 0x21}. The dock and slot counts are not
    // part of the result, so one oracle must only be asked about yards of one size.
    std::sort(position.rows.begin(), position.rows.begin() + yard.docks);
    return position;
}

std::vector<Move> legalMoves(const Yard& yard) {
    std::vector<Move> moves;
    for (int from = 0; from < yard.docks; ++from) {
        const int sourceHeight = heightOf(yard.rows[from]);
        if (sourceHeight == 0) continue;
        const uint32_t wagon = topOf(yard.rows[from], sourceHeight);
        for (int to = 0; to < yard.docks; ++to) {
            if (to == from) continue;
            const int targetHeight = heightOf(yard.rows[to]);
            if (targetHeight >= yard.slots) continue;
            if (targetHeight > 0 && topOf(yard.rows[to], targetHeight) != wagon) continue;
            // Two empty docks give two moves here, where usefulMoves keeps one at most, so a trap
            // among them counts as often as a player is offered it.
            moves.push_back({from, to});
        }
    }
    return moves;
}

Solvability SolvabilityOracle::decide(const Yard& yard) {
    const ExactPosition first = exactPositionOf(yard);
    if (solvable_.count(first)) return Solvability::Solvable;
    if (dead_.count(first)) return Solvability::Dead;
    if (isWon(yard)) {
        solvable_.insert(first);
        return Solvability::Solvable;
    }

    // Best first by the lower bound, so that a position with a solution is
    // usually settled after a few hundred positions; a dead one needs them all.
    struct Node {
        Yard yard;
        int parent;
    };
    std::vector<Node> nodes{{yard, -1}};
    std::vector<ExactPosition> keys{first};
    std::unordered_set<ExactPosition, ExactPositionHash> seen{first};
    // One bucket per lower bound: a start with bound 5 gets buckets 0 to 5 and goes into the last.
    std::vector<std::vector<int>> open(static_cast<size_t>(movesAtLeast(yard)) + 1);
    open.back().push_back(0);
    // Each ancestor reaches a sorted yard through its child, so the whole chain back to the start
    // is stored as solvable.
    auto solvedThrough = [&](int node) {
        for (; node >= 0; node = nodes[static_cast<size_t>(node)].parent)
            solvable_.insert(keys[static_cast<size_t>(node)]);
        return Solvability::Solvable;
    };
    for (size_t bound = 0; bound < open.size();) {
        if (open[bound].empty()) {
            ++bound;
            continue;
        }
        const int node = open[bound].back();
        open[bound].pop_back();
        const Yard current = nodes[static_cast<size_t>(node)].yard;
        for (Move move : legalMoves(current)) {
            const Yard next = played(current, move);
            const ExactPosition key = exactPositionOf(next);
            if (seen.count(key) || dead_.count(key)) continue;
            if (solvable_.count(key) || isWon(next)) {
                solvable_.insert(key);
                return solvedThrough(node);
            }
            seen.insert(key);
            ++searched_;
            // The start counts towards the budget too. Giving up stores nothing in solvable_ or
            // dead_, since the positions met so far are proved neither way.
            if (seen.size() > budget_) return Solvability::Undecided;
            nodes.push_back({next, node});
            keys.push_back(key);
            const size_t nextBound = static_cast<size_t>(movesAtLeast(next));
            if (open.size() <= nextBound) open.resize(nextBound + 1);
            open[nextBound].push_back(static_cast<int>(nodes.size()) - 1);
            // A child may have a smaller bound than its parent, so the scan steps back to its
            // bucket; otherwise that child would be left unsearched and the yard wrongly called
            // dead.
            bound = std::min(bound, nextBound);
        }
    }
    // Everything reachable was seen and none of it sorts: all of it is dead.
    dead_.insert(keys.begin(), keys.end());
    return Solvability::Dead;
}

TrapMeasure measureTraps(const Delivery& start, const std::vector<Move>& line, const TrapOptions& options) {
    TrapMeasure measure;
    if (!searchable(start)) return measure;
    SolvabilityOracle oracle(options.positionsPerQuestion);
    const Yard first = yardOf(start);

    // The positions to look at: the line's, then those of the random games.
    std::vector<Yard> looked;
    std::unordered_set<ExactPosition, ExactPositionHash> lookedKeys;
    auto lookAt = [&](const Yard& yard) {
        if (!isWon(yard) && lookedKeys.insert(exactPositionOf(yard)).second) looked.push_back(yard);
    };
    Yard position = first;
    for (Move move : line) {
        lookAt(position);
        const std::vector<Move> allowed = legalMoves(position);
        if (std::find(allowed.begin(), allowed.end(), move) == allowed.end()) break;
        position = played(position, move);
    }
    if (line.empty()) lookAt(first);
    DesignRandom random(mix64(options.seed ^ positionKey(first)));
    const int gameLength = std::max<int>(static_cast<int>(line.size()), 1);
    for (int game = 0; game < options.randomGames; ++game) {
        position = first;
        for (int step = 0; step < gameLength && !isWon(position); ++step) {
            const std::vector<Move> allowed = legalMoves(position);
            if (allowed.empty()) break;
            const Yard next = played(position, allowed[random.below(static_cast<uint32_t>(allowed.size()))]);
            // An undecided yard ends the game as well, so a game steps only onto positions known
            // to be solvable.
            if (oracle.decide(next) != Solvability::Solvable) break;
            position = next;
            lookAt(position);
        }
    }

    for (const Yard& yard : looked) {
        if (const Solvability here = oracle.decide(yard); here != Solvability::Solvable) {
            if (here == Solvability::Undecided) ++measure.undecidedPositions;
            continue;
        }
        ++measure.positions;
        for (Move move : legalMoves(yard)) {
            ++measure.moves;
            switch (oracle.decide(played(yard, move))) {
                case Solvability::Dead:
                    ++measure.traps;
                    break;
                case Solvability::Undecided:
                    ++measure.undecided;
                    break;
                case Solvability::Solvable:
                    break;
            }
        }
    }
    return measure;
}

int difficultyWithTraps(const LevelMeasure& measure, const TrapMeasure& traps) {
    if (!measure.solvable) return measure.difficulty;
    // With best 20, 45 moves of which 5 are undecided, and 10 traps, the density is 10 / 40 = 0.25
    // and 4 * 20 * 0.25 = 20 is added.
    return measure.difficulty + static_cast<int>(std::lround(TrapWeight * measure.best * traps.density()));
}

}  // namespace shunter::design
