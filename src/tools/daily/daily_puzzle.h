// The daily puzzle: one level a day, the same for every player on that date,
// made on the device with nothing but the date.
//
// The day's date (UTC) seeds the level generator's own deal (a sorted yard
// shuffled within its docks and across its slot layers, free space spread by
// random moves); each candidate is then verified by the exact searches: it
// must be solvable with a shortest line, proved shortest, within the rules'
// range of moves, and its trap density must lie in the middle of the
// catalogue's. A candidate that fails gives way to the next seed of the same
// day, so the day's level is always the same; the attempts and every search
// are bounded, so no date can take long. The shape rotates through the week,
// smaller early in the week.
//
// Pure logic, no clock: the date is the caller's. Called by the play scene
// when the daily puzzle is played and by `shunter-tool daily`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/delivery.h"
#include "levels/daily_date.h"
#include "tools/level_design/trap_density.h"
#include "tools/level_design/yard_search.h"

namespace shunter {

// A shape of the week: the colours (one full dock each), the empty docks added
// and the slots per dock.
struct DailyShape {
    int colours = 7;
    int emptyDocks = 2;
    int slots = 4;
    int docks() const { return colours + emptyDocks; }
    friend bool operator==(const DailyShape&, const DailyShape&) = default;
};

struct DailyRules {
    // Monday first: 7x4, 6x5, 8x4, 7x5, 9x4, 10x4, 10x4. One empty dock: with
    // two, the generator's deals hardly ever hold a trap.
    std::array<DailyShape, 7> week = {{
        {6, 1, 4},
        {5, 1, 5},
        {7, 1, 4},
        {6, 1, 5},
        {8, 1, 4},
        {9, 1, 4},
        {9, 1, 4},
    }};
    int shortestAtLeast = 25;
    int shortestAtMost = 45;
    // The middle of the catalogue's trap densities: its lower and upper
    // quartile (the catalogue test keeps these in step with the data).
    double trapsAtLeast = 0.005;
    double trapsAtMost = 0.045;
    // Bounds that keep every date quick: seeds tried (about one in ten passes,
    // a refused one costs a fraction of a millisecond), positions of the
    // shortest-line search, and positions per solvability question.
    int attempts = 200;
    size_t shortestPositions = 60000;
    design::TrapOptions traps{20000, 4, 1};
};

// Why a candidate was passed over.
enum class DailyVerdict { Accepted, Refused, Unsolved, TooShort, TooLong, TrapsOutOfRange };

struct DailyPuzzle {
    DailyDate date;
    DailyShape shape;
    int attempt = 0;    // seeds of the day tried before this one
    uint32_t seed = 0;  // the generator's seed of the candidate kept
    Delivery grid;
    int shortest = -1;               // moves of the shortest line, proved
    std::vector<design::Move> line;  // that line, first move first
    design::TrapMeasure traps;
    // False only when no seed of the day passed within the attempts: the last
    // solvable candidate is then played, the rules notwithstanding.
    bool meetsRules = false;
};

// The generator's seed of a day's attempt: mixes the date's number and the attempt.
uint32_t dailySeed(const DailyDate& date, int attempt);

// Verifies one candidate against the rules, filling the measures of `puzzle`.
DailyVerdict verifyDailyCandidate(const Delivery& grid, const DailyRules& rules, DailyPuzzle& puzzle);

// The day's puzzle. The same date and rules give the same puzzle on every run
// and platform.
DailyPuzzle makeDailyPuzzle(const DailyDate& date, const DailyRules& rules = {});

}  // namespace shunter
