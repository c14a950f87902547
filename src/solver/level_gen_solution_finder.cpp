#include "solver/level_gen_solution_finder.h"

#include <array>
#include <bit>
#include <memory>
#include <new>

#include "core/stamp.h"
#include "solver/level_gen_stamp_hasher.h"
#include "solver/move_cursor.h"
#include "solver/probed_table.h"

namespace shunter {

namespace {

// Visited positions by hash: open addressing with linear probing, kept at most
// half full. Zero marks a free bucket, so the hash 0 is remembered apart.
class HashSet {
public:
    HashSet() { rehash(1 << 12); }

    // True when the hash was not there before.
    bool insert(uint32_t hash) {
        if (hash == 0) {
            bool fresh = !hasZero_;
            hasZero_ = true;
            return fresh;
        }
        size_t i = bucketOf(hash);
        while (buckets_[i] != 0) {
            if (buckets_[i] == hash) return false;
            i = (i + 1) & mask_;
        }
        buckets_[i] = hash;
        if (++size_ * 2 > mask_ + 1) rehash((mask_ + 1) * 2);
        return true;
    }

    // Asks for the hash's bucket to be brought into the cache before insert() needs it.
    void prefetch(uint32_t hash) const { __builtin_prefetch(&buckets_[bucketOf(hash)]); }

private:
    size_t bucketOf(uint32_t hash) const {
        // The stamp hash's low bits are weak for positions that differ late in
        // the stamp; a multiplicative spread mixes all 32 bits in, and its top
        // bits pick the bucket. So a doubled table keeps the old order, bucket
        // i going to 2i or 2i + 1, and moving into it is a pass from end to end
        // instead of millions of misses.
        return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void rehash(size_t bucketCount) {
        Buckets old = std::move(buckets_);
        size_t oldCount = old ? mask_ + 1 : 0;
        buckets_.reset(static_cast<uint32_t*>(allocateProbedTable(bucketCount * sizeof(uint32_t))));
        mask_ = bucketCount - 1;
        shift_ = 64 - std::countr_zero(bucketCount);
        for (size_t j = 0; j < oldCount; ++j) {
            uint32_t hash = old[j];
            if (hash == 0) continue;
            size_t i = bucketOf(hash);
            while (buckets_[i] != 0) i = (i + 1) & mask_;
            buckets_[i] = hash;
        }
    }

    struct Release {
        void operator()(uint32_t* table) const { releaseProbedTable(table); }
    };
    using Buckets = std::unique_ptr<uint32_t[], Release>;
    Buckets buckets_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
    bool hasZero_ = false;
};

// One position on the walk: the move that led into it (undone when its walk
// ends, so only one delivery is kept), its legal moves, and its meter.
struct Frame {
    int8_t arrivedFrom = -1;
    int8_t arrivedAt = -1;
    int moves = 0;
    // The two docks' summaries before that move, put back when it is undone.
    DockSummary::Dock fromBefore, atBefore;
    // Its legal moves are ahead[firstMove..endMove), nextMove the next to try.
    size_t firstMove = 0, nextMove = 0, endMove = 0;
    int64_t branchNo = 0;
};

// A legal move of a position on the walk and the hash of where it leads.
struct AheadMove {
    int8_t source, target;
    uint32_t hash;
};

// The move rule's answers for every dock (the finders' shared summary), and
// where each dock's last wagon stands. A move refreshes its two docks from
// their cells; undoing it puts back what they were, kept in the frame.
struct DockView {
    DockSummary yard;
    int lastSlot[Delivery::MaxDocks];

    void reset(const Delivery& d) {
        yard.refreshAll(d);
        for (int dock = 0; dock < d.docks; ++dock) lastSlot[dock] = getLastTubeElemNo(d, dock);
    }
    int lastColour(int dock) const { return yard.dock(dock).lastColour; }
    // Whether a move between the two docks leaves every other dock empty or
    // complete: only then can it win.
    bool othersSettled(int a, int b) const { return (yard.sources() & ~((1u << a) | (1u << b))) == 0; }
};

LevelGenStampHasher::Move moveOf(const DockView& view, int source, int target) {
    return {source, view.lastSlot[source], target, view.lastSlot[target] + 1, view.lastColour(source)};
}

// The move made on the cells and the summary; the slots are the move's own.
void play(Delivery& position, DockView& view, const LevelGenStampHasher::Move& move) {
    position.at(move.target, move.targetSlot) = position.at(move.source, move.sourceSlot);
    position.at(move.source, move.sourceSlot) = Delivery::Empty;
    view.lastSlot[move.source] = move.sourceSlot - 1;
    view.lastSlot[move.target] = move.targetSlot;
}

// Room for the moves of one position while they are hashed.
struct LookAheadScratch {
    static constexpr int MaxMoves = Delivery::MaxDocks * (Delivery::MaxDocks - 1);
    std::array<LevelGenStampHasher::Move, MaxMoves> moves;
    std::array<uint32_t, MaxMoves> hashes;
};

// Large walks wait mostly for the visited set's buckets. So when a position
// is entered, every legal move it has is found in the counter's order (sources
// from dock 0 up that are not complete and have a wagon, then targets from
// dock 0 up that differ, are not complete and may take that wagon), hashed
// and its bucket asked for, and the waits overlap with each other and with
// the hashing. The position is the same whenever the frame's walk resumes
// after a child, so what was looked up stays good.
void lookAhead(const DockView& view, const LevelGenStampHasher& stamps, const HashSet& visited,
               std::vector<AheadMove>& ahead, Frame& frame, LookAheadScratch& scratch) {
    auto& moves = scratch.moves;
    auto& hashes = scratch.hashes;
    int count = 0;
    for (uint32_t sources = view.yard.sources(); sources; sources &= sources - 1) {
        const int source = std::countr_zero(sources);
        for (uint32_t targets = view.yard.allowedTargets(source, view.lastColour(source)); targets;
             targets &= targets - 1)
            moves[count++] = moveOf(view, source, std::countr_zero(targets));
    }
    stamps.hashesAfter(moves.data(), count, hashes.data());
    frame.firstMove = frame.nextMove = ahead.size();
    for (int i = 0; i < count; ++i) {
        ahead.push_back(AheadMove{static_cast<int8_t>(moves[i].source), static_cast<int8_t>(moves[i].target), hashes[i]});
        visited.prefetch(hashes[i]);
    }
    frame.endMove = ahead.size();
}

}  // namespace

std::string printBranchMeterS(const std::vector<branchMeter>& list) {
    std::string text;
    for (const branchMeter& record : list)
        text += " | " + std::to_string(record.branchNo) + ">" + std::to_string(record.TotalPossibleMoves);
    return text;
}

std::string printS(const Delivery& d) {
    std::string text;
    for (int dock = 0; dock < d.docks; ++dock) text += getRowStamp(d, dock) + "|";
    return text;
}

LevelGenSolutionFinder::LevelGenSolutionFinder(LevelGenCountLimits limits) : limits_(limits) {}

void LevelGenSolutionFinder::resetFinder() {
    Solutions = 0;
    branchesWithSuccess = 0;
    branchesTotal = 0;
    BranchMeterList_.clear();
    totalPossibleMoves_ = 0;
    positionsEntered_ = 0;
    complete_ = true;
    error_.clear();
}

void LevelGenSolutionFinder::findSolution() {
    resetFinder();
    if (delivery.docks < 0 || delivery.docks > Delivery::MaxDocks || delivery.slots < 0 ||
        delivery.slots > Delivery::MaxSlots) {
        error_ = "the delivery's size is outside the grid limits";
        complete_ = false;
        return;
    }
    error_ = validateRows(delivery.rows());
    if (!error_.empty()) {
        complete_ = false;
        return;
    }
    if (checkForWinnConditions(delivery)) {
        Solutions = 1;
        return;
    }

    try {
        walk();
    } catch (const std::bad_alloc&) {
        // A yard too large to count in this memory: what was counted stays, marked incomplete.
        complete_ = false;
        error_ = "ran out of memory after " + std::to_string(positionsEntered_) + " positions";
    }
    if (limits_.positionsProgress)
        limits_.positionsProgress->fetch_add(positionsEntered_ % LevelGenCountLimits::ProgressStep,
                                             std::memory_order_relaxed);
}

void LevelGenSolutionFinder::walk() {
    Delivery position = delivery;
    DockView view;
    view.reset(position);
    LevelGenStampHasher stamps;
    stamps.reset(position);

    HashSet visited;
    // The start is not remembered: it can be entered once more, as an ordinary
    // position, when a walk comes back to it.
    std::vector<Frame> path;
    std::vector<AheadMove> ahead;
    const auto scratch_ = std::make_unique<LookAheadScratch>();
    LookAheadScratch& scratch = *scratch_;
    path.push_back(Frame{});
    lookAhead(view, stamps, visited, ahead, path.back(), scratch);
    const std::atomic<bool>* stop = limits_.stopRequest;

    while (!path.empty()) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            complete_ = false;
            break;
        }
        Frame& frame = path.back();
        if (frame.nextMove == frame.endMove) {
            if (path.size() > 1) {
                // The start's own moves are not metered.
                if (limits_.keepBranchMeter) BranchMeterList_.push_back(branchMeter{frame.branchNo, frame.moves});
                totalPossibleMoves_ += frame.moves;
                --branchesWithSuccess;
                // Undone by hand: the wagon goes back onto whatever it left.
                const LevelGenStampHasher::Move back = moveOf(view, frame.arrivedAt, frame.arrivedFrom);
                stamps.apply(back);
                play(position, view, back);
                view.yard.set(frame.arrivedFrom, frame.fromBefore);
                view.yard.set(frame.arrivedAt, frame.atBefore);
            }
            ahead.resize(frame.firstMove);
            path.pop_back();
            continue;
        }
        const AheadMove next = ahead[frame.nextMove++];
        const int source = next.source, target = next.target;
        const uint32_t hash = next.hash;
        if (path.size() == 1 && log) log("Branch to find");
        const LevelGenStampHasher::Move move = moveOf(view, source, target);
        ++frame.moves;
        // A move wins only when it empties its source and completes its
        // target, and every other dock is settled.
        if (move.sourceSlot == 0 && move.targetSlot == position.slots - 1 && view.othersSettled(source, target)) {
            Delivery next = position;
            shiftLastWagon(next, source, target);
            if (checkForWinnConditions(next)) {
                // Won positions are never remembered: each move into one counts.
                ++Solutions;
                ++branchesWithSuccess;
                ++branchesTotal;
                continue;
            }
        }
        if (!visited.insert(hash)) continue;
        if (limits_.maxPositions > 0 && positionsEntered_ >= limits_.maxPositions) {
            complete_ = false;
            break;
        }
        ++positionsEntered_;
        if (limits_.positionsProgress && positionsEntered_ % LevelGenCountLimits::ProgressStep == 0)
            limits_.positionsProgress->fetch_add(LevelGenCountLimits::ProgressStep, std::memory_order_relaxed);
        ++branchesWithSuccess;
        ++branchesTotal;
        Frame entered;
        entered.arrivedFrom = static_cast<int8_t>(source);
        entered.arrivedAt = static_cast<int8_t>(target);
        entered.fromBefore = view.yard.dock(source);
        entered.atBefore = view.yard.dock(target);
        stamps.apply(move);
        play(position, view, move);
        view.yard.refresh(source, dockCells(position, source), position.slots);
        view.yard.refresh(target, dockCells(position, target), position.slots);
        entered.branchNo = branchesTotal;
        path.push_back(entered);
        lookAhead(view, stamps, visited, ahead, path.back(), scratch);
    }
}

}  // namespace shunter
