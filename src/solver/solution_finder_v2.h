// The memoising solution finder the game runs: can this delivery still be
// sorted, and by which line? Positions are known by the stamp hash of their
// normalised stamp, so the same position met with its docks in another order
// counts once.
//
// Search order and counting: sources A from dock 0 up (empty and complete docks
// skipped), targets B from dock 0 up (A itself and complete docks skipped
// without counting); every other (A, B) adds one to `calculations`, except the
// move that completes a winning line. Past MaxCalculations counted steps every
// position entered answers false.
//
// The play scene's background check makes one finder per check on its worker
// thread, lends it the level's memo and reads the result after join. The finder
// never writes the memo: the positions a successful search proves solvable and
// the memo lacks are in memoAdditions(), won position first, start last, for the
// owner to add with DeliveryStampMemo::insertAll once the worker has ended.
//
// The search keeps its own stack, so no line is too deep for the thread, and
// it can run in slices: startSearch(), then search(budget) until it answers,
// gives what findSolution() gives, to the last count and memo entry. A
// caller without a thread of its own spends a few milliseconds a frame so.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/delivery.h"
#include "core/stamp.h"
#include "solver/delivery_stamp_memo.h"
#include "solver/move_cursor.h"
#include "solver/stamp_hash_map.h"

namespace shunter {

// One move of a solution line: [source dock, target dock], as row indices.
using SolutionMove = std::array<int, 2>;

class SolutionFinderV2 {
public:
    static constexpr int MaxCalculations = 4000000;

    // Marks of the current search.
    static constexpr int8_t MarkOnLine = -1;
    static constexpr int8_t MarkFailed = 0;
    static constexpr int8_t MarkSolved = 1;

    // memo: read only during findSolution and must outlive it; nullptr reads
    // as an empty memo. stopRequest: when it turns true the search ends at its
    // next step and answers false, with stopped() set.
    explicit SolutionFinderV2(const Delivery& start, const DeliveryStampMemo* memo = nullptr,
                              const std::atomic<bool>* stopRequest = nullptr);

    // What a slice of the search ended with.
    enum class Progress { NotYet, Solved, NoSolution };

    // Resets the finder and searches from `delivery`.
    bool findSolution();
    // Resets the finder and sets up a search from `delivery` for search() to run.
    void startSearch();
    // Runs the started search for at most `budget` steps (a step tries one
    // move or hands one answer down) and says whether it has answered. Once
    // it has, every further call gives the same answer. NoSolution covers the
    // work limit and the stop request too (stopped() tells the latter apart).
    Progress search(int64_t budget);
    // Clears the count, the marks, the line and the memo additions.
    void resetFinder();

    // The start position, set by the constructor; may be replaced before findSolution.
    Delivery delivery;
    const DeliveryStampMemo* FullyDefinedDeliveryStampMatrix = nullptr;
    const std::atomic<bool>* stopRequest = nullptr;
    // Work bound; MaxCalculations unless a caller lowers it.
    int calculationsLimit = MaxCalculations;

    int calculations = 0;
    // The winning line, last move first.
    std::vector<SolutionMove> SolutionPath;

    // Hashes this search proved solvable that the memo did not hold, in the order
    // the memo would have gained them.
    const std::vector<int32_t>& memoAdditions() const { return additions_; }
    // The search was abandoned on a stop request.
    bool stopped() const { return stopped_; }
    // Positions marked by the last search, and the memory its marks took.
    size_t markedPositions() const { return DeliveryStampMatrix.size(); }
    size_t marksMemoryBytes() const { return DeliveryStampMatrix.memoryBytes(); }

private:
    // What playing a move changed, so that taking it back copies rather than recomputes.
    struct Undo {
        SortedRowStamps::Saved rows;
        DockSummary::Dock source, target;
        uint64_t sourceCells, targetCells;
    };
    // A move of a frame's position found ahead of its turn, with what its
    // turn needs: the pairs of the search order passed since the move before
    // it (those the move rule refuses) and, for most moves, the hash of the
    // position it leads to.
    struct PendingMove {
        enum Kind : uint8_t {
            Hashed,       // key holds the child's hash
            SameAsTried,  // onto a dock like the one just tried: nothing to look up
            Back,         // sends back the wagon that just arrived: the position below
            End,          // no move left; counted is the pairs after the last one
        };
        int32_t key;
        int8_t source, target;
        uint8_t counted;  // at most MaxDocks * (MaxDocks - 1) pairs a position
        Kind kind;
    };
    static_assert(Delivery::MaxDocks * (Delivery::MaxDocks - 1) <= UINT8_MAX, "a position's pairs fit a byte");
    // Moves looked ahead at once: a dead end's positions allow a handful.
    static constexpr int Batch = 8;

    struct Frame {
        // The batch and the undo record are left unwritten: a frame fills them
        // before it reads them, and entering a position should not clear them.
        explicit Frame(int32_t positionKey) : key(positionKey) {}

        int32_t key;           // this position's hash
        int32_t childKey = 0;  // hash of the position the pending move leads to
        int8_t source = -1, target = -1;  // the move being tried
        uint8_t next = 0, ready = 0;      // pending[next..ready) are still to be tried
        // The move found last, where finding the next ones resumes: its
        // source and target, its place among the pairs the search order
        // passes, and the target's cells, for the next move to compare with its own.
        int8_t foundSource = -1, foundTarget = -1;
        int16_t foundPair = -1;
        uint64_t foundTargetCells = 0;
        std::array<PendingMove, Batch> pending;
        // The row stamps of each Hashed move's child, for a new child to be entered without redoing them.
        std::array<SortedRowStamps::Saved, Batch> childRows;
        Undo undo;  // of the move being tried
    };

    bool memoHolds(int32_t key) const;
    void remember(int32_t key);
    // Moves the working position, its row stamps (to childRows, when the
    // move's hashing kept them) and its summary.
    void play(int source, int target, const SortedRowStamps::Saved* childRows, Undo& undo);
    // The hash of the position a move leads to; the working position is left
    // as it is. childRows, unless null, gets that position's row stamps.
    int32_t childHash(int source, int target, SortedRowStamps::Saved* childRows);
    // Finds the next moves of the top frame's position and fetches their marks' slots.
    void findMoves(Frame& frame);
    void takeBack(int source, int target, const Undo& undo);
    // Steps 1-5 of entering a position: 1 solved, 0 failed, -1 its moves must be tried.
    int enter(int32_t key);
    Progress finish(Progress answer);

    StampHashMap<int8_t> DeliveryStampMatrix;
    StampHashMap<uint8_t> additionsIndex_;
    std::vector<int32_t> additions_;
    std::vector<Frame> stack_;
    Delivery position_;
    DockSummary yard_;
    SortedRowStamps stamps_;
    int probesNo = 0;
    bool stopped_ = false;
    // Every dock's wagons sit below its free slots and every cell is a colour
    // or empty: then docks with the same cells have the same row text, and
    // docks that tie in the stamp order have the same text too.
    bool regular_ = false;
    // Kept between slices: a frame has answered, and with what, and the one
    // below has yet to take it.
    bool answered_ = false, answer_ = false;
    Progress progress_ = Progress::NoSolution;
};

}  // namespace shunter
