/*
 * Compares a level database with the planned catalogue and collects every deviation as text
 * instead of stopping at the first. checkCatalogue() pairs each planned level with its grid and
 * runs one job per pair, which checks limits and grid rules and, when searches are on, measures
 * the level. Afterwards it gathers the jobs' faults, looks for duplicates, compares the editor
 * templates and judges how difficulty develops along the play orders. Each job writes only its own
 * report entry.
 */
#include "tools/level_design/catalogue_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/level_design/level_designer.h"
#include "tools/level_design/parallel_jobs.h"
#include "tools/level_design/yard_search.h"

namespace shunter::design {
namespace {

std::string nameOf(int world, int number) {
    return "world " + std::to_string(world) + " level " + std::to_string(number);
}

// The grid rules that need no search.
void checkGrid(const Delivery& grid, const PlannedLevel& plan, CheckedLevel& level) {
    auto fault = [&](const std::string& text) { level.faults.push_back(text); };
    level.docks = grid.docks;
    level.slots = grid.slots;
    if (grid.docks != plan.shape.docks || grid.slots != plan.shape.slots)
        fault("shape " + std::to_string(grid.docks) + "x" + std::to_string(grid.slots) + " instead of " +
              std::to_string(plan.shape.docks) + "x" + std::to_string(plan.shape.slots));
    if (const std::string why = validateRows(grid.rows()); !why.empty()) fault(why);
    // Ordered by colour, so the faults below come out in ascending colour.
    std::map<int, int> wagons;
    for (int dock = 0; dock < grid.docks; ++dock)
        for (int slot = 0; slot < grid.slots; ++slot) {
            const int cell = grid.at(dock, slot);
            if (cell < 0)
                ++level.freeSlots;
            else
                ++wagons[cell];
        }
    level.colours = static_cast<int>(wagons.size());
    if (level.colours != plan.shape.colours)
        fault(std::to_string(level.colours) + " colours instead of " + std::to_string(plan.shape.colours));
    for (const auto& [colour, count] : wagons) {
        if (colour > 9) fault("colour " + std::to_string(colour) + " outside 0-9");
        // In a yard of four slots, 4 or 8 wagons of a colour pass and 6 are a fault. The test for
        // slots above zero keeps the remainder from dividing by zero.
        if (grid.slots > 0 && count % grid.slots != 0)
            fault("colour " + std::to_string(colour) + " has " + std::to_string(count) + " wagons");
    }
    if (level.freeSlots != grid.slots && level.freeSlots != 2 * grid.slots)
        fault(std::to_string(level.freeSlots) + " free slots, not one or two docks' worth");
    // A level with a prescribed grid must match it exactly and is excused from the starting yard
    // rule, which applies only to the others.
    if (plan.fixedGrid) {
        if (!(grid == *plan.fixedGrid)) fault("differs from the given grid");
    } else if (!looksLikeStartingYard(grid)) {
        fault("does not look like a starting yard (a sorted dock, free slots in one dock or two empty docks)");
    }
}

// Judges figures that measureLevel() has already stored in the level; it searches nothing itself.
// The finder's result and the designer's are tested separately, so a level can fail either one or
// both.
void checkSearch(const PlannedLevel& plan, int stepLimit, CheckedLevel& level) {
    auto fault = [&](const std::string& text) { level.faults.push_back(text); };
    const LevelMeasure& m = level.measure;
    if (!m.finderSolved)
        fault("SolutionFinderV2 finds no solution within " + std::to_string(stepLimit) + " steps");
    if (!m.solvable) fault("the designer's searches find no solution");
    // A negative longestAllowed switches this test off, and an unsolvable level is skipped because
    // it has no best solution to compare.
    if (level.longestAllowed >= 0 && m.solvable && m.best > level.longestAllowed)
        fault("best solution " + std::to_string(m.best) + " moves, its limits allow " +
              std::to_string(level.longestAllowed));
    for (const KnownBest& known : knownBestSolutions())
        if (known.world == plan.world && known.level == plan.number && (!m.exact || m.best != known.moves))
            fault("shortest solution " + std::to_string(m.best) + (m.exact ? "" : "+") + " instead of " +
                  std::to_string(known.moves));
}

}  // namespace

// Spearman's rank correlation between a value's place in the list and its size: 1 for a strictly
// rising list, -1 for a strictly falling one. Fewer than two values count as perfectly rising, and
// a list of equal values gives 0.
double rankCorrelation(const std::vector<int>& values) {
    const size_t n = values.size();
    if (n < 2) return 1;
    // Ranks with ties sharing their mean rank.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(n);
    for (size_t i = 0; i < n;) {
        // Finds the end j of the run of equal values starting at i; its places i to j - 1 share
        // their mean. For 5, 7, 7, 9 the ranks are 0, 1.5, 1.5 and 3, and the correlation is about
        // 0.95.
        size_t j = i;
        while (j < n && values[order[j]] == values[order[i]]) ++j;
        for (size_t k = i; k < j; ++k) rank[order[k]] = (static_cast<double>(i + j - 1)) / 2.0;
        i = j;
    }
    // Sharing ranks among ties keeps their sum, so ranks and positions have the same mean.
    double meanPosition = static_cast<double>(n - 1) / 2.0, meanRank = meanPosition;
    double covariance = 0, positionSpread = 0, rankSpread = 0;
    for (size_t i = 0; i < n; ++i) {
        const double p = static_cast<double>(i) - meanPosition, r = rank[i] - meanRank;
        covariance += p * r;
        positionSpread += p * p;
        rankSpread += r * r;
    }
    // All values are equal, and the division below would be by zero.
    if (rankSpread == 0) return 0;
    return covariance / std::sqrt(positionSpread * rankSpread);
}

// Faults of single levels are first kept with the level and later copied to the report with its
// name in front. With searches off, the report ends after the template check and holds no trends.
CatalogueReport checkCatalogue(LevelsDB& db, const CheckOptions& options) {
    CatalogueReport report;
    auto fault = [&](const std::string& text) { report.faults.push_back(text); };

    const std::vector<Delivery>* grids[2] = {&db.Levels, &db.Levels2};
    struct Job {
        const PlannedLevel* plan;
        const Delivery* grid;
    };
    std::vector<Job> jobs;
    for (int world = 0; world < 2; ++world) {
        const auto& planned = plannedLevels(world);
        // Levels are numbered from 1 and entry 0 is not counted, hence the minus one. An empty
        // list gives -1, so no job is made for it and the message shows 0.
        const int have = static_cast<int>(grids[world]->size()) - 1;
        if (have != static_cast<int>(planned.size()))
            fault("world " + std::to_string(world) + " has " + std::to_string(std::max(have, 0)) + " levels instead of " +
                  std::to_string(planned.size()));
        for (const PlannedLevel& plan : planned)
            if (plan.number <= have) jobs.push_back({&plan, &(*grids[world])[plan.number]});
    }
    // Sized before the jobs start, so no entry moves while a job holds a reference to it.
    report.levels.resize(jobs.size());
    runJobs(options.threads, jobs.size(), [&](size_t i) {
        const PlannedLevel& plan = *jobs[i].plan;
        CheckedLevel& level = report.levels[i];
        level.world = plan.world;
        level.number = plan.number;
        level.boss = plan.boss;
        level.timeLimit = db.getTimes(plan.world, plan.number);
        level.moveLimit = db.getMoves(plan.world, plan.number);
        level.longestAllowed = longestAllowedSolution(plan);
        if (level.timeLimit != plan.timeLimit || level.moveLimit != plan.moveLimit)
            level.faults.push_back("limits " + std::to_string(level.timeLimit) + " s, " +
                                   std::to_string(level.moveLimit) + " moves instead of " +
                                   std::to_string(plan.timeLimit) + " s, " + std::to_string(plan.moveLimit) +
                                   " moves");
        checkGrid(*jobs[i].grid, plan, level);
        // Leaves the job with the limit and grid faults already recorded; the searches run only on
        // grids that searchable() accepts.
        if (!options.searches || !searchable(*jobs[i].grid)) return;
        level.measure = measureLevel(*jobs[i].grid, options.measure);
        // The trap measurement follows the solution line found by measureLevel(), so it needs a
        // solvable level.
        if (options.traps && level.measure.solvable) {
            level.traps = measureTraps(*jobs[i].grid, level.measure.line, options.trapOptions);
            level.difficultyWithTraps = difficultyWithTraps(level.measure, level.traps);
            if (!level.traps.exact())
                level.faults.push_back("trap density not decided exactly (" + std::to_string(level.traps.undecided) +
                                       " moves, " + std::to_string(level.traps.undecidedPositions) +
                                       " positions beyond the search budget)");
        }
        checkSearch(plan, options.measure.finderStepLimit, level);
    });
    // Gathered in job order after the runs, so the report does not depend on which job finished
    // first.
    for (const CheckedLevel& level : report.levels)
        for (const std::string& text : level.faults) fault(nameOf(level.world, level.number) + ": " + text);

    // No level twice within a world.
    for (int world = 0; world < 2; ++world) {
        // Started anew for each world, so the same yard may appear once in both.
        std::map<uint64_t, int> seen;
        for (int number = 1; number < static_cast<int>(grids[world]->size()); ++number) {
            const Delivery& grid = (*grids[world])[number];
            if (!searchable(grid)) continue;
            // try_emplace keeps the first number stored: if levels 3, 7 and 12 are the same, both
            // 7 and 12 are reported against 3.
            auto [it, isNew] = seen.try_emplace(positionKey(yardOf(grid)), number);
            if (!isNew)
                fault(nameOf(world, number) + ": the same level as level " + std::to_string(it->second));
        }
    }

    // The editor templates.
    const auto& templates = plannedTemplates();
    if (db.LevelsEdit.size() != templates.size() + 1)
        fault("the editor has " + std::to_string(std::max<int>(static_cast<int>(db.LevelsEdit.size()) - 1, 0)) +
              " templates instead of " + std::to_string(templates.size()));
    // Stops at the shorter of the two lists. Writing i + 1 on the left avoids subtracting from an
    // unsigned size, which would wrap around for an empty list.
    for (size_t i = 0; i < templates.size() && i + 1 < db.LevelsEdit.size(); ++i)
        if (!(db.LevelsEdit[i + 1] == templateGrid(templates[i])))
            fault("editor template " + std::to_string(i + 1) + " is not the planned layout");

    if (!options.searches) return report;
    // Difficulty along the play orders, and the boss levels of world 1: the
    // difficulty with the traps counted, which orders the catalogue, when the
    // traps were measured.
    std::map<std::pair<int, int>, int> difficulty, withoutTraps;
    for (const CheckedLevel& level : report.levels) {
        difficulty[{level.world, level.number}] = options.traps ? level.difficultyWithTraps : level.measure.difficulty;
        withoutTraps[{level.world, level.number}] = level.measure.difficulty;
    }
    std::vector<int> career;
    // The career order is simply world 1's levels by number; the four named lists hold numbers of
    // world 0.
    for (int n = 1; n <= db.World2LEVELSCount; ++n) career.push_back(n);
    const std::pair<std::string, std::vector<int>> orders[] = {
        {"tutorial", db.LevelsTutorial}, {"easy", db.LevelsEasy},   {"medium", db.LevelsMedium},
        {"hard", db.LevelsHard},         {"career", career},
    };
    for (const auto& [name, list] : orders) {
        PlayOrderTrend trend{name, list, 0, 0};
        std::vector<int> values, valuesWithoutTraps;
        for (int n : list) {
            values.push_back(difficulty[{name == "career" ? 1 : 0, n}]);
            valuesWithoutTraps.push_back(withoutTraps[{name == "career" ? 1 : 0, n}]);
        }
        trend.rankCorrelation = rankCorrelation(values);
        trend.rankCorrelationWithoutTraps = rankCorrelation(valuesWithoutTraps);
        // Only the trend that uses the chosen difficulty can raise a fault; the one without traps
        // is there for comparison.
        if (trend.rankCorrelation < RisingAtLeast)
            fault("difficulty along the " + name + " list rises too little (rank correlation " +
                  std::to_string(trend.rankCorrelation) + ")");
        report.trends.push_back(trend);
    }
    for (int boss = 9; boss <= 90; ++boss) {
        if (!isBossLevel(boss) || !difficulty.count({1, boss})) continue;
        // The first level of the boss's group of ten: boss 9 gives 1, boss 20 gives 11 and boss 90
        // gives 81.
        const int first = (boss - 1) / 10 * 10 + 1;
        int harder = 0;
        for (int n = first; n < first + 10; ++n)
            if (!isBossLevel(n) && difficulty.count({1, n}) && difficulty[{1, n}] > difficulty[{1, boss}]) ++harder;
        // Up to two ordinary levels may be harder than their boss, and equal difficulty does not
        // count as harder.
        if (harder > 2)
            fault(nameOf(1, boss) + ": a boss level, yet " + std::to_string(harder) +
                  " ordinary levels of its ten are harder");
    }
    return report;
}

}  // namespace shunter::design
