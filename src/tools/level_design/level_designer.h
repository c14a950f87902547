// The catalogue designer: deals, measures and orders every level of both worlds
// and lays out the editor templates, reproducibly from one seed.
//
// Most deals shuffle the wagons of a sorted yard, in part or in whole, and are
// kept only when the searches can sort them again: a walk of reverse moves from
// a sorted yard stays close to sorted, so those backward deals (solvable by
// construction) only supply the lighter levels. Each deal is measured
// (level_measure.h); the designer keeps a pool of deals per shape and picks for
// each level the one whose difficulty with its traps counted (trap_density.h)
// is closest to a target that rises along the play order, boss levels aiming
// higher, within the level's limits. Work is
// spread over threads, but every deal depends only on the seed, so the result
// does not depend on the thread count.
// Called by `shunter-tool design-levels`; pure logic, no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_list_text.h"
#include "tools/level_design/catalogue_plan.h"
#include "tools/level_design/level_measure.h"
#include "tools/level_design/trap_density.h"

namespace shunter::design {

struct DesignOptions {
    uint64_t seed = 1;
    int threads = 1;
    // Deals made per level of a shape; more gives the ordering more choice.
    int dealsPerLevel = 8;
    MeasureOptions measure;
    TrapOptions traps;
    // Deals the game's finder needs more steps for are not used.
    long long finderStepsAllowed = 1000000;
    // When above 0, only the first this many levels of each play order are dealt
    // (the rest stay empty): a small run for checking the designer itself.
    int onlyFirstLevels = 0;
};

struct DesignedLevel {
    int world = 0;
    int number = 0;
    Delivery grid;
    LevelMeasure measure;
    TrapMeasure traps;
    int difficultyWithTraps = 0;
};

struct DesignedCatalogue {
    LevelList world0;
    LevelList world1;
    LevelList editor;
    std::vector<DesignedLevel> levels;  // world 0 then world 1, by number
    std::string error;                  // what could not be designed; empty on success
};

DesignedCatalogue designCatalogue(const DesignOptions& options);

// The designer's random stream (SplitMix64): the same numbers on every platform.
class DesignRandom {
public:
    explicit DesignRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [0, bound), bound > 0.
    uint32_t below(uint32_t bound);

private:
    uint64_t state_;
};

// A deal of the shape: `scrambleMoves` reverse moves from a sorted yard, drawn
// from the given random stream. Always solvable.
Delivery dealBackwards(const LevelShape& shape, int scrambleMoves, DesignRandom& random);

// A shuffled deal of the shape: the wagons of a sorted yard, each place taking
// part in the shuffle with the chance shuffledShare (1 shuffles them all), then
// the free slots taken from random docks. Often impossible to sort when the
// shape has one free dock.
Delivery dealShuffled(const LevelShape& shape, double shuffledShare, DesignRandom& random);

// Whether a deal looks like a real starting yard: no dock already sorted, free
// slots in more than one dock and at most one dock standing empty.
bool looksLikeStartingYard(const Delivery& grid);

// The text of a designed list, with the header that names the seed and how to
// make it again.
std::string designedListText(const LevelList& list, const std::string& title);

// The three files of the catalogue as the game compiles them in: world0.txt,
// world1.txt and editor.txt, by name.
struct DesignedFile {
    std::string name;
    std::string text;
};
std::vector<DesignedFile> designedFiles(const DesignedCatalogue& catalogue);

}  // namespace shunter::design
