/*
 * Derives a puzzle from a date by trying the day's seeds in sequence until a dealt grid passes the
 * rules. One DailyPuzzle serves all attempts: verifyDailyCandidate resets its measures, fills them
 * step by step and leaves at the first failed test. The first candidate with a proved line is kept
 * aside in case no attempt is accepted.
 */
#include "tools/daily/daily_puzzle.h"

#include "core/mix.h"

#include "tools/generator/level_gen_random.h"
#include "tools/generator/level_generator.h"

namespace shunter {

uint32_t dailySeed(const DailyDate& date, int attempt) {
    return static_cast<uint32_t>(
        mix64(static_cast<uint64_t>(date.number()) * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(attempt)));
}

DailyVerdict verifyDailyCandidate(const Delivery& grid, const DailyRules& rules, DailyPuzzle& puzzle) {
    puzzle.grid = grid;
    // makeDailyPuzzle tells by shortest >= 0 whether a candidate can be fallen back on, so the
    // value of the attempt before must not survive here.
    puzzle.shortest = -1;
    puzzle.line.clear();
    puzzle.traps = {};
    if (!design::searchable(grid)) return DailyVerdict::Refused;
    // Below the least possible length nothing needs searching.
    if (design::movesAtLeast(design::yardOf(grid)) > rules.shortestAtMost) return DailyVerdict::TooLong;
    const design::SearchOutcome outcome = design::shortestSolution(grid, rules.shortestPositions);
    if (!outcome.exact) return DailyVerdict::Unsolved;
    // Stored ahead of the range checks, so a candidate with a proved line of, say, 22 moves is
    // TooShort by the default rules yet can still serve as the fallback.
    puzzle.shortest = outcome.length;
    puzzle.line = outcome.line;
    if (outcome.length < rules.shortestAtLeast) return DailyVerdict::TooShort;
    if (outcome.length > rules.shortestAtMost) return DailyVerdict::TooLong;
    puzzle.traps = design::measureTraps(grid, outcome.line, rules.traps);
    const double density = puzzle.traps.density();
    if (!puzzle.traps.exact() || density < rules.trapsAtLeast || density > rules.trapsAtMost)
        return DailyVerdict::TrapsOutOfRange;
    return DailyVerdict::Accepted;
}

DailyPuzzle makeDailyPuzzle(const DailyDate& date, const DailyRules& rules) {
    DailyPuzzle puzzle;
    DailyPuzzle fallBack;
    puzzle.date = fallBack.date = date;
    puzzle.shape = fallBack.shape = rules.week[static_cast<size_t>(date.weekday())];
    const LevelGenConfiguration configuration{puzzle.shape.colours, puzzle.shape.emptyDocks, puzzle.shape.slots == 5,
                                              true};
    for (int attempt = 0; attempt < rules.attempts; ++attempt) {
        puzzle.attempt = attempt;
        puzzle.seed = dailySeed(date, attempt);
        SeededLevelGenRandom random(puzzle.seed);
        const LevelGenDeal deal = dealLevelGenCandidate(configuration, random);
        if (!deal.matrix) continue;
        const DailyVerdict verdict = verifyDailyCandidate(Delivery::fromRows(*deal.matrix), rules, puzzle);
        if (verdict == DailyVerdict::Accepted) {
            puzzle.meetsRules = true;
            return puzzle;
        }
        // Once fallBack has a length, later candidates don't replace it. If none is ever solved,
        // the result carries just the date and shape, with shortest at -1.
        if (puzzle.shortest >= 0 && fallBack.shortest < 0) fallBack = puzzle;
    }
    return fallBack;
}

}  // namespace shunter
