/*
 * Holds the catalogue's fixed decisions as tables and expands them into a plan. planWorld unrolls
 * runs of level numbers into one entry per level and adds the grids, limits and boss marks;
 * plannedLevels keeps the result for each world. longestAllowedSolution and wagonDocksFor derive
 * the numbers a dealt level has to respect. The editor layouts go their own way, from compact rows
 * in plannedTemplates to full grids in templateGrid. The lists are built on first use and handed
 * out by reference, so callers may keep pointers into them.
 */
#include "tools/level_design/catalogue_plan.h"

#include <algorithm>

namespace shunter::design {
namespace {

// Levels first to last, both included, share one shape. The runs of a world must cover each number
// from 1 exactly once: plannedLevels promises level n at index n - 1, and a gap or an overlap
// would shift the levels after it.
struct ShapeRun {
    int first;
    int last;
    LevelShape shape;
};

const std::vector<ShapeRun> World0Shapes = {
    {1, 4, {4, 4, 3}},      {5, 8, {9, 4, 8}},       {9, 22, {10, 4, 8}},    {23, 40, {11, 4, 9}},
    {41, 58, {12, 4, 10}},  {59, 76, {10, 5, 8}},    {77, 94, {11, 5, 9}},   {95, 112, {12, 5, 10}},
    {113, 113, {7, 4, 6}},  {114, 115, {8, 5, 7}},   {116, 119, {9, 4, 8}},  {120, 120, {10, 4, 9}},
    {121, 121, {10, 5, 9}}, {122, 122, {9, 4, 8}},   {123, 123, {9, 5, 8}},  {124, 125, {10, 5, 8}},
    {126, 126, {10, 5, 9}}, {127, 127, {11, 4, 7}},  {128, 130, {12, 5, 10}}, {131, 131, {10, 5, 8}},
    {132, 132, {11, 5, 9}}, {133, 135, {12, 5, 10}}, {136, 136, {9, 4, 8}},  {137, 137, {10, 5, 9}},
    {138, 139, {12, 5, 10}}, {140, 141, {5, 4, 4}},  {142, 143, {6, 4, 5}},  {144, 144, {8, 4, 6}},
    {145, 145, {7, 4, 6}},
};

const std::vector<ShapeRun> World1Shapes = {
    {1, 4, {4, 4, 3}},     {5, 6, {7, 4, 6}},      {7, 8, {8, 4, 7}},     {9, 9, {10, 4, 8}},
    {10, 10, {10, 4, 9}},  {11, 11, {9, 4, 7}},    {12, 18, {9, 4, 8}},   {19, 19, {10, 4, 8}},
    {20, 20, {10, 4, 9}},  {21, 21, {10, 4, 8}},   {22, 23, {10, 4, 9}},  {24, 28, {11, 4, 9}},
    {29, 30, {12, 4, 10}}, {31, 33, {11, 4, 9}},   {34, 40, {12, 4, 10}}, {41, 42, {9, 5, 8}},
    {43, 46, {10, 5, 8}},  {47, 48, {11, 5, 9}},   {49, 50, {12, 5, 10}}, {51, 52, {11, 5, 9}},
    {53, 60, {12, 5, 10}}, {61, 61, {7, 4, 6}},    {62, 62, {8, 4, 6}},   {63, 63, {8, 5, 7}},
    {64, 64, {8, 5, 5}},   {65, 66, {9, 4, 8}},    {67, 67, {9, 5, 8}},   {68, 70, {10, 4, 9}},
    {71, 72, {10, 5, 9}},  {73, 73, {11, 5, 9}},   {74, 74, {12, 4, 10}}, {75, 75, {12, 5, 9}},
    {76, 80, {12, 5, 10}}, {81, 81, {12, 5, 8}},   {82, 82, {9, 4, 8}},   {83, 83, {10, 4, 9}},
    {84, 84, {10, 5, 9}},  {85, 85, {11, 5, 9}},   {86, 90, {12, 5, 10}}, {91, 91, {10, 5, 9}},
};

struct LevelLimit {
    int level;
    int value;
};

// Seconds by level number for world 1. A level may stand here, in CareerMoves, in both or in
// neither: level 61 has 70 seconds and 50 moves, level 7 only its 50 moves.
const std::vector<LevelLimit> CareerTimes = {
    {5, 90},   {13, 120}, {14, 145}, {17, 150}, {18, 155}, {20, 160}, {23, 165}, {26, 230}, {27, 235},
    {29, 155}, {30, 155}, {37, 250}, {40, 170}, {44, 155}, {49, 195}, {51, 120}, {53, 160}, {54, 160},
    {56, 200}, {57, 250}, {59, 210}, {60, 215}, {61, 70},  {62, 110}, {63, 105}, {64, 150}, {65, 110},
    {66, 100}, {68, 130}, {69, 110}, {70, 160}, {72, 155}, {73, 185}, {74, 170}, {76, 140}, {77, 145},
    {78, 170}, {79, 190}, {80, 170}, {82, 150}, {83, 140}, {87, 180}, {88, 195}, {90, 100}, {91, 160},
};

const std::vector<LevelLimit> CareerMoves = {
    {7, 50},  {33, 50}, {34, 50}, {36, 65}, {38, 65}, {39, 70}, {40, 80}, {46, 77},  {50, 75},  {52, 93},
    {53, 90}, {55, 88}, {56, 85}, {58, 75}, {59, 85}, {60, 106}, {61, 50}, {62, 54}, {63, 85},  {64, 75},
    {65, 64}, {66, 61}, {67, 103}, {68, 101}, {69, 65}, {70, 98}, {71, 128}, {72, 99}, {73, 81}, {74, 88},
    {75, 89}, {76, 93}, {77, 89}, {78, 84}, {79, 90}, {80, 104}, {81, 118}, {82, 82}, {83, 71}, {84, 128},
    {85, 97}, {86, 87}, {87, 96}, {88, 112}, {89, 131}, {90, 83}, {91, 106},
};

// One row per dock, slot 0 first, -1 for an empty slot. Both worlds open with these four grids, so
// their first run must stay {4, 4, 3} to match.
const std::vector<std::vector<std::vector<int>>> TutorialGrids = {
    {{0, 0, 0, 0}, {1, 1, 1, 2}, {2, 2, 2, -1}, {1, -1, -1, -1}},
    {{0, 0, 0, -1}, {2, 2, 2, 1}, {1, 1, 1, 2}, {0, -1, -1, -1}},
    {{1, 1, 2, 1}, {0, 0, 0, 0}, {2, 2, 1, -1}, {2, -1, -1, -1}},
    {{2, 2, 2, 1}, {0, 0, 1, -1}, {1, 1, 0, 2}, {0, -1, -1, -1}},
};

const std::vector<std::vector<int>> CareerLevel5 = {
    {0, 4, 0, 5}, {0, 5, 1, 3}, {5, 3, 1, 2}, {4, 3, 0, 1}, {2, 4, 2, 1}, {2, 5, 3, 4}, {-1, -1, -1, -1},
};

// Seven full docks and an empty one: colours 1 and 2 fill two docks each, colours 0, 3 and 4 one.
// That is a dock more than wagonDocksFor gives this shape (6), which matters only for dealt grids.
const std::vector<std::vector<int>> CareerLevel64 = {
    {1, 0, 2, 1, 0}, {2, 1, 2, 0, 1}, {1, 3, 4, 2, 4}, {1, 3, 2, 3, 2},
    {2, 4, 2, 4, 0}, {2, 0, 1, 4, 2}, {1, 3, 1, 3, 1}, {-1, -1, -1, -1, -1},
};

int limitOf(const std::vector<LevelLimit>& limits, int level) {
    for (const LevelLimit& limit : limits)
        if (limit.level == level) return limit.value;
    // A level missing from the table gets 0, which PlannedLevel reads as no limit.
    return 0;
}

std::vector<PlannedLevel> planWorld(int world, const std::vector<ShapeRun>& runs) {
    std::vector<PlannedLevel> levels;
    for (const ShapeRun& run : runs) {
        for (int number = run.first; number <= run.last; ++number) {
            PlannedLevel level;
            level.world = world;
            level.number = number;
            level.shape = run.shape;
            if (number <= 4) level.fixedGrid = Delivery::fromRows(TutorialGrids[number - 1]);
            if (world == 1) {
                level.timeLimit = limitOf(CareerTimes, number);
                level.moveLimit = limitOf(CareerMoves, number);
                // The last two levels of each ten up to 90 are bosses: 9, 10, 19, 20 and so on to
                // 89, 90. Level 91 stays ordinary.
                level.boss = number >= 9 && number <= 90 && (number % 10 == 9 || number % 10 == 0);
                if (number == 5) level.fixedGrid = Delivery::fromRows(CareerLevel5);
                if (number == 64) level.fixedGrid = Delivery::fromRows(CareerLevel64);
            }
            levels.push_back(level);
        }
    }
    // Lets the runs be listed in any order while the index still follows the level number.
    std::sort(levels.begin(), levels.end(),
              [](const PlannedLevel& a, const PlannedLevel& b) { return a.number < b.number; });
    return levels;
}

}  // namespace

const std::vector<PlannedLevel>& plannedLevels(int world) {
    static const std::vector<PlannedLevel> evolution = planWorld(0, World0Shapes);
    static const std::vector<PlannedLevel> career = planWorld(1, World1Shapes);
    return world == 0 ? evolution : career;
}

int longestAllowedSolution(const PlannedLevel& level) {
    int longest = -1;
    if (level.timeLimit > 0) longest = level.timeLimit / 2;
    if (level.moveLimit > 0) {
        // Whole-number division rounds down, so the bound never exceeds the intended share. Level
        // 66 has 100 seconds and 61 moves: 50 by time, 183 / 4 = 45 by moves, so 45 holds.
        const int byMoves = level.moveLimit * 3 / 4;
        longest = longest < 0 ? byMoves : std::min(longest, byMoves);
    }
    return longest;
}

int wagonDocksFor(const LevelShape& shape) {
    // {12, 5, 8} leaves 10 docks of wagons for 8 colours, so two colours fill a second dock; {8,
    // 4, 7} would have 6 docks for 7 colours and takes 7 instead. A shape needs at least one dock
    // more than it has colours.
    return shape.docks - 2 >= shape.colours ? shape.docks - 2 : shape.docks - 1;
}

const std::vector<PlannedTemplate>& plannedTemplates() {
    static const std::vector<PlannedTemplate> templates = [] {
        // The position in this list is the entry number, so inserting a row renumbers the
        // templates after it. The third number of a row counts full docks, not colours: a layout
        // has fullDocks - repeatedColours colours.
        std::vector<PlannedTemplate> list;
        // Entries 1-19: one colour per full dock. Where a shape comes twice, the
        // second has one free dock more.
        const int sorted[][3] = {{4, 4, 3},   {5, 4, 4},   {6, 4, 5},  {7, 4, 6},   {8, 4, 7},
                                 {8, 4, 6},   {9, 4, 7},   {9, 4, 8},  {10, 4, 9},  {10, 4, 8},
                                 {11, 4, 9},  {12, 4, 10}, {8, 5, 7},  {9, 5, 8},   {10, 5, 9},
                                 {10, 5, 8},  {11, 5, 9},  {12, 5, 10}, {12, 5, 9}};
        for (const auto& entry : sorted) list.push_back({entry[0], entry[1], entry[2], 0, false});
        // Entries 20-46: three runs of nine shapes with one, two and three colours in two docks.
        const int runShapes[][3] = {{9, 4, 7},  {10, 4, 8}, {11, 4, 9}, {12, 4, 10}, {8, 5, 7},
                                    {9, 5, 8},  {10, 5, 8}, {11, 5, 9}, {12, 5, 10}};
        for (int repeated = 1; repeated <= 3; ++repeated)
            for (const auto& entry : runShapes) list.push_back({entry[0], entry[1], entry[2], repeated, false});
        // All four are nine docks with seven full, so the second-to-last dock is empty and can
        // take the lone wagon.
        for (int entry : {7, 20, 29, 38}) list[entry - 1].extraWagon = true;
        return list;
    }();
    return templates;
}

Delivery templateGrid(const PlannedTemplate& plan) {
    Delivery grid(plan.docks, plan.slots);
    int colour = 0;
    for (int dock = 0; dock < plan.fullDocks; ++dock) {
        // The first repeatedColours colours fill two neighbouring docks each.
        const bool secondOfPair = dock % 2 == 1 && dock < 2 * plan.repeatedColours;
        // With two repeated colours and seven full docks, the docks get 0, 0, 1, 1, 2, 3, 4: the
        // second of a pair reuses the colour just handed out, any other dock takes a new one.
        const int dockColour = secondOfPair ? colour - 1 : colour++;
        for (int slot = 0; slot < plan.slots; ++slot) grid.at(dock, slot) = static_cast<int8_t>(dockColour);
    }
    // Needs at most docks - 2 full docks; with one more, this would overwrite a wagon of the last
    // full dock.
    if (plan.extraWagon) grid.at(plan.docks - 2, 0) = 1;
    return grid;
}

// Both levels have fixed grids, so these lengths belong to CareerLevel5 and CareerLevel64 as they
// stand and must be found anew if either grid changes.
const std::vector<KnownBest>& knownBestSolutions() {
    static const std::vector<KnownBest> known = {{1, 5, 28}, {1, 64, 44}};
    return known;
}

}  // namespace shunter::design
