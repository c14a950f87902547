/*
 * Deals random grids, drops unwanted ones, has the rest graded and passes kept levels to the sink.
 * Dealing keeps no state; oneLevelGen() adds the memory of tried grids, the outcome counts and the
 * records. `iterations` links the parts: a kept level raises it, and advanceConfiguration() resets
 * it when moving on. start() belongs before the first candidate, because creating the output
 * discards what was there.
 */
#include "tools/generator/level_generator.h"

#include "core/delivery.h"

namespace shunter {

LevelGenerator::LevelGenerator(LevelGenRandom& rnd, LevelGenSink& sink, LevelGenLog log)
    : rnd_(rnd), sink_(sink), log_(std::move(log)) {}

void LevelGenerator::say(const std::string& line) const {
    if (log_) log_(line);
}

void LevelGenerator::start() { sink_.create(LevelGenHeader); }

LevelGenDeal dealLevelGenCandidate(const LevelGenConfiguration& config, LevelGenRandom& rnd, const LevelGenLog& log) {
    LevelGenDeal deal;
    std::optional<LevelGenMatrix> trimmed =
        trimArray(copyMatrix(config.isFive ? initialDelivery5() : initialDelivery()), config.colors, log);
    // Settled before any random draw, so a refused configuration leaves the random sequence where
    // it was.
    if (!trimmed || config.colors < 1 || config.freeSlots < 0 ||
        config.colors + config.freeSlots > Delivery::MaxDocks) {
        deal.refusal = LevelGenOutcome::Invalid;
        return deal;
    }
    // Shuffling each dock, then each slot layer across the docks, leaves every
    // colour exactly once in every layer; a dock may hold a colour several times.
    LevelGenMatrix delivery = std::move(*trimmed);
    // Each dock still holds a single colour here, so this pass changes no cell, but it uses up
    // draws: without it a seed would deal other levels.
    reshuffleMatrix(delivery, rnd);
    // Two colours, {0,0,0,0},{1,1,1,1}, become four rows {0,1}, one per slot layer.
    delivery = pivotMatrix(delivery);
    reshuffleMatrix(delivery, rnd);
    delivery = pivotMatrix(delivery);
    if (config.freeSlots > 0) delivery = addEmptySlots(delivery, config.freeSlots);
    if (!scanforStupidLevels(delivery)) {
        if (log) log("Stupid delivery dropped");
        deal.refusal = LevelGenOutcome::Stupid;
        return deal;
    }
    if (config.reshuffleFreeSlots) reArrangeMatrix(delivery, rnd, log);
    deal.matrix = std::move(delivery);
    return deal;
}

LevelGenOutcome LevelGenerator::oneLevelGen(const LevelGenConfiguration& config) {
    auto outcome = [this](LevelGenOutcome o) {
        ++outcomes_[static_cast<int>(o)];
        return o;
    };
    const int slotsPerDock = config.isFive ? 5 : 4;
    LevelGenDeal deal = dealLevelGenCandidate(config, rnd_, log_);
    if (!deal.matrix) return outcome(deal.refusal);
    LevelGenMatrix delivery = std::move(*deal.matrix);

    std::string text = printMatrix(delivery);
    // Remembered before grading, so a grid that ends up easy or ungraded is not counted again
    // either.
    if (!h.insert(text).second) return outcome(LevelGenOutcome::Repeated);
    say("Cheking Solution:" + text);

    LevelGenSolutionFinder counter(
        LevelGenCountLimits{countLimits.maxPositions, countLimits.stopRequest, false, &positionsSearched_});
    counter.log = log_;
    counter.delivery = Delivery::fromRows(delivery);
    counter.resetFinder();
    counter.findSolution();
    // Must precede the easy test: a count cut short may have found few solutions only because it
    // stopped early.
    if (!counter.complete()) return outcome(LevelGenOutcome::Ungraded);
    if (counter.Solutions > EasySolutions) {
        say("EASY delivery dropped");
        return outcome(LevelGenOutcome::Easy);
    }

    LevelGenRecord record;
    record.Slots = config.colors + config.freeSlots;
    record.FreeSlots = config.freeSlots;
    record.slotsPerDock = slotsPerDock;
    record.Solutions = counter.Solutions;
    record.Branches = counter.branchesTotal;
    record.TotalPossibleMovesLeadToSuccess = counter.GetTotalPossibleMovesLeadToSuccess();
    record.Matrix = std::move(text);
    ++id;
    ++iterations;
    // Formatted before the record is moved into the list, which would empty its matrix text.
    sink_.UpdateTextFile(formatLevelGenRecord(record));
    records_.push_back(std::move(record));
    return outcome(LevelGenOutcome::Kept);
}

bool LevelGenerator::advanceConfiguration() {
    // From two colours with four slots the sequence goes to three with five, three with four, then
    // four with five. The early return leaves `iterations` alone, so later calls also answer
    // false.
    if (iterations >= MAXLevelsToGenerate) {
        // The last configuration asked for stays the current one: its figures still stand.
        if (configurationsToRun > 0 && configurationNumber_ >= configurationsToRun) return false;
        iterations = 0;
        if (isFive) {
            isFive = false;
        } else {
            colors += 1;
            isFive = true;
        }
        ++configurationNumber_;
    }
    return colors <= MaxColors;
}

bool LevelGenerator::runConfiguration(int giveUpAfter, int giveUpAfterUngraded) {
    const LevelGenConfiguration config = configuration();
    int droppedInARow = 0, ungradedInARow = 0;
    while (iterations < MAXLevelsToGenerate) {
        if (countLimits.stopRequest && countLimits.stopRequest->load()) return false;
        if (droppedInARow >= giveUpAfter || ungradedInARow >= giveUpAfterUngraded) return false;
        LevelGenOutcome o = oneLevelGen(config);
        if (o == LevelGenOutcome::Invalid) return false;
        droppedInARow = o == LevelGenOutcome::Kept ? 0 : droppedInARow + 1;
        // Silly and repeated grids never reach the count, so they leave this streak as it is:
        // ungraded, silly, ungraded makes two, while an easy or kept level resets it.
        if (o == LevelGenOutcome::Ungraded)
            ++ungradedInARow;
        else if (o != LevelGenOutcome::Stupid && o != LevelGenOutcome::Repeated)
            ungradedInARow = 0;
    }
    return true;
}

int64_t LevelGenerator::dropped() const {
    int64_t total = 0;
    for (int o = 0; o < LevelGenOutcomeKinds; ++o)
        if (o != static_cast<int>(LevelGenOutcome::Kept)) total += outcomes_[o].load();
    return total;
}

}  // namespace shunter
