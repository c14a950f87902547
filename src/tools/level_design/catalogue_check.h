// The catalogue check: holds the compiled catalogue against its plan and its
// rules, measures every level and reports them in one table.
//
// Rules of a level: the planned shape and colour count; colours 0-9, each a
// whole number of docks, no gaps; one or two docks' worth of free slots; a
// designed level looks like a starting yard (nothing sorted yet, free slots in
// more than one dock, at most one empty dock); the given grids and limits as
// planned; SolutionFinderV2 solves it from its start with an empty memo within
// its step limit; a limited level has a solution of at most the length its
// limits allow (half its seconds, three quarters of its moves); known shortest
// solutions are confirmed. Rules of the whole: the level counts, the editor
// templates, no level twice in a world, boss levels at least as hard as all but
// two ordinary levels of their ten, and difficulty rising along each play order
// (the difficulty with the traps counted, trap_density.h). Every level's trap
// density is measured and must be decided exactly.
// Called by `shunter-tool catalogue --check` and the catalogue's tests.
#pragma once

#include <string>
#include <vector>

#include "levels/levels_db.h"
#include "tools/level_design/catalogue_plan.h"
#include "tools/level_design/level_measure.h"
#include "tools/level_design/trap_density.h"

namespace shunter::design {

struct CheckedLevel {
    int world = 0;
    int number = 0;
    int docks = 0;
    int slots = 0;
    int colours = 0;
    int freeSlots = 0;
    bool boss = false;
    int timeLimit = 0;
    int moveLimit = 0;
    int longestAllowed = -1;  // from the limits, -1 for none
    LevelMeasure measure;
    TrapMeasure traps;
    int difficultyWithTraps = 0;  // trap_density.h
    std::vector<std::string> faults;
};

// How strongly difficulty follows the play order: Spearman's rank correlation
// of difficulty with position, 1 when it only ever rises. The difficulty is the
// one with the traps counted when they are measured (CheckOptions::traps).
struct PlayOrderTrend {
    std::string name;
    std::vector<int> levels;
    double rankCorrelation = 0;
    // The same for the difficulty of solution length alone; reported, not a rule.
    double rankCorrelationWithoutTraps = 0;
};

struct CatalogueReport {
    std::vector<CheckedLevel> levels;  // world 0, then world 1, by number
    std::vector<PlayOrderTrend> trends;
    std::vector<std::string> faults;   // every fault, those of single levels included
    bool passed() const { return faults.empty(); }
};

// The lowest rank correlation a play order may have.
inline constexpr double RisingAtLeast = 0.5;

struct CheckOptions {
    int threads = 1;
    MeasureOptions measure;
    // Off: only the rules that need no search (grids, limits, templates, counts).
    bool searches = true;
    // Off: no trap density (the slowest of the measures).
    bool traps = true;
    TrapOptions trapOptions;
};

// db must have both worlds loaded (load(0) and load(1)) and read "edit" as 0.
CatalogueReport checkCatalogue(LevelsDB& db, const CheckOptions& options);

double rankCorrelation(const std::vector<int>& values);

}  // namespace shunter::design
