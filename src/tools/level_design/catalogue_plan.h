// What the catalogue must be, independent of its data: the shape of every level,
// the world-1 time and move limits, the levels whose grids are fixed (the four
// tutorial levels and two career levels), and the editor templates' layout.
// The level designer builds the catalogue to this plan and the catalogue check
// holds the compiled data against it.
#pragma once

#include <optional>
#include <vector>

#include "core/delivery.h"

namespace shunter::design {

struct LevelShape {
    int docks = 0;
    int slots = 0;
    int colours = 0;
    friend bool operator==(const LevelShape&, const LevelShape&) = default;
    friend auto operator<=>(const LevelShape&, const LevelShape&) = default;
};

struct PlannedLevel {
    int world = 0;  // 0 Evolution, 1 Career
    int number = 0;
    LevelShape shape;
    int timeLimit = 0;  // seconds, 0 = none
    int moveLimit = 0;  // 0 = none
    bool boss = false;
    std::optional<Delivery> fixedGrid;  // the grid the level must have, when it is given
};

// Levels 1.. of a world, index i holding level i + 1.
const std::vector<PlannedLevel>& plannedLevels(int world);

// The longest solution a level's limits allow a player: half its seconds and
// three quarters of its moves, whichever is smaller; -1 when it has no limit.
int longestAllowedSolution(const PlannedLevel& level);

// Docks of wagons for a shape: one free dock's worth when the colours need
// every dock but one, else two; colours beyond the first fill repeated docks.
int wagonDocksFor(const LevelShape& shape);

// The editor templates, entries 1..46: shapes, the number of full docks, how
// many colours fill two docks, and whether the lone extra wagon of colour 1 stands
// in the second-to-last dock.
struct PlannedTemplate {
    int docks = 0;
    int slots = 0;
    int fullDocks = 0;
    int repeatedColours = 0;
    bool extraWagon = false;
};
const std::vector<PlannedTemplate>& plannedTemplates();
// The template laid out: full docks first (repeated colours on neighbouring
// docks), the extra wagon in slot 0 of the second-to-last dock, the rest empty.
Delivery templateGrid(const PlannedTemplate& plan);

// Shortest solutions known from outside the designer, which the designer's
// searches must confirm: world-1 level 5 in 28 moves, level 64 in 44.
struct KnownBest {
    int world;
    int level;
    int moves;
};
const std::vector<KnownBest>& knownBestSolutions();

}  // namespace shunter::design
