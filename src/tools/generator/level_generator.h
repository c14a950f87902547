// The level generator's core: builds random starting deliveries, drops the
// trivial, repeated and too easy ones, grades the rest with the solution
// counter and writes one record per kept level to its sink.
//
// It has no clock, no file and no thread of its own: the random source and the
// sink are lent by the caller (they must outlive the generator), the caller
// names the file. The designers' tool runs one configuration to the end with
// runConfiguration(); the scene runs the configuration sequence through
// LevelGenWorker, which calls oneLevelGen() on its thread.
//
// Threads: oneLevelGen() and everything it touches (`h`, the random source,
// the sink, the records) belong to the thread running candidates. The
// configuration fields are the caller's; a candidate reads them once when it
// starts. `id`, `iterations` and the outcome counts may be read from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "solver/level_gen_solution_finder.h"
#include "tools/generator/level_gen_matrix.h"
#include "tools/generator/level_gen_record.h"
#include "tools/generator/level_gen_sink.h"

namespace shunter {

// What became of one candidate.
enum class LevelGenOutcome {
    Kept,        // graded and written
    Stupid,      // refused by scanforStupidLevels
    Repeated,    // its matrix text had been tried before
    Easy,        // more than EasySolutions winning moves
    Ungraded,    // the count was stopped or reached its position bound
    Invalid,     // the configuration cannot be built (no colours, too many, too many docks)
};
inline constexpr int LevelGenOutcomeKinds = 6;

// One configuration of the generator, read by a candidate when it starts.
struct LevelGenConfiguration {
    int colors = 2;      // colours, and full docks, of the level
    int freeSlots = 1;   // empty docks added
    bool isFive = false; // docks of five slots, else four
    bool reshuffleFreeSlots = true;
};

// Steps 1-9 of a candidate, with nothing remembered and nothing graded: the
// configuration's sorted grid cut, shuffled within docks and across slot
// layers, given its empty docks and, when asked, its free space spread by
// random moves. No grid when the configuration cannot be built (Invalid) or the
// grid is refused as silly (Stupid, with its log line). The daily puzzle deals
// its candidates through this as the generator does.
struct LevelGenDeal {
    std::optional<LevelGenMatrix> matrix;
    LevelGenOutcome refusal = LevelGenOutcome::Kept;
};
LevelGenDeal dealLevelGenCandidate(const LevelGenConfiguration& configuration, LevelGenRandom& rnd,
                                   const LevelGenLog& log = {});

class LevelGenerator {
public:
    // More winning moves than this make a level too easy to keep.
    static constexpr int64_t EasySolutions = 20;
    // Colours beyond this cannot be cut from the sorted source grids.
    static constexpr int MaxColors = 12;
    // The count's bound on positions that the command line and the scene
    // share: a candidate whose count would enter more is dropped ungraded, so
    // one huge yard cannot stall a run or exhaust memory.
    static constexpr int64_t DefaultMaxPositions = 5'000'000;

    LevelGenerator(LevelGenRandom& rnd, LevelGenSink& sink, LevelGenLog log = {});

    // The configuration sequence's fields: the caller's to set.
    int colors = 2;
    int freeSlots = 1;
    bool isFive = false;
    bool reshuffleFreeSlots = true;
    int MAXLevelsToGenerate = 10;
    // Configurations of the sequence to generate before it ends; 0 for all of
    // them (to 12 colours). A test can stop after the first and compare its
    // file with the command line's.
    int configurationsToRun = 0;
    // Levels written so far, and for the current configuration.
    std::atomic<int> id{0};
    std::atomic<int> iterations{0};
    // Bounds on each count: a stop request ends a count early, and a count that
    // would enter more positions than the bound leaves its level ungraded.
    LevelGenCountLimits countLimits;

    LevelGenConfiguration configuration() const { return {colors, freeSlots, isFive, reshuffleFreeSlots}; }

    // Starts the output afresh: the sink gets the header line.
    void start();

    // One candidate of the given configuration (steps 1-13): built, checked,
    // graded, and written when kept.
    LevelGenOutcome oneLevelGen(const LevelGenConfiguration& configuration);

    // The frame loop's configuration step: when the current configuration has
    // its levels, the next one (five slots first, then four, then one colour
    // more). True while there is a configuration left to generate.
    bool advanceConfiguration();
    // The current configuration's place in the sequence, from 1.
    int configurationNumber() const { return configurationNumber_; }

    // Candidates of the current configuration until it has MAXLevelsToGenerate
    // levels, or until `giveUpAfter` candidates in a row were dropped (a
    // configuration can have fewer distinct levels than asked for, or hardly
    // any that are not too easy), or `giveUpAfterUngraded` in a row were too
    // large to grade under the count's bound (each of those costs a whole
    // bounded count), or a stop request. True when the configuration is complete.
    bool runConfiguration(int giveUpAfter, int giveUpAfterUngraded = 20);

    // Records written, in order: the thread running candidates', or anyone's
    // while none runs.
    const std::vector<LevelGenRecord>& records() const { return records_; }
    // What became of the candidates so far; any thread.
    int64_t outcomes(LevelGenOutcome outcome) const { return outcomes_[static_cast<int>(outcome)].load(); }
    int64_t dropped() const;
    // Positions entered by every count so far, the running one included; any thread.
    int64_t positionsSearched() const { return positionsSearched_.load(std::memory_order_relaxed); }

private:
    LevelGenRandom& rnd_;
    LevelGenSink& sink_;
    LevelGenLog log_;
    // Matrix texts of every candidate tried; never cleared, so a grid is never
    // counted twice, not even under another configuration.
    std::unordered_set<std::string> h;
    std::vector<LevelGenRecord> records_;
    std::atomic<int64_t> outcomes_[LevelGenOutcomeKinds] = {};
    std::atomic<int64_t> positionsSearched_{0};
    int configurationNumber_ = 1;

    void say(const std::string& line) const;
};

}  // namespace shunter
