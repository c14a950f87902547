// The per-level tables of positions known to be solvable: DeliveryStampCache for
// world 0, DeliveryStampCache2 for world 1. The play scene loads a level's table
// into its memo when the level is chosen, so that the check of the start and of
// every position on the stored winning line answers at its first look-up.
//
// The tables are generated data, compiled in and read once, on first use (any
// thread; C++ makes the first use safe from several threads at once). Each of
// data/stamp_tables/world0.txt and world1.txt is the "lines" that
// `shunter-tool stamp-table --world W` prints, joined; the stamp table test
// regenerates both from the catalogue and fails when they differ.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "solver/stamp_table_text.h"

namespace shunter {

// The compiled-in table of a world (0 or 1); any other world gives an empty table.
const StampTable& builtInStampTable(int world);

class DeliveryStampCache {
public:
    // Stamp hashes of level's solvable positions, first the memo a search from
    // the level's start produces (won position first, start last). Level 0 (the
    // catalogue's empty grid) holds the hash of the empty stamp; a level the
    // table does not have gives an empty list.
    std::span<const int32_t> getClassicDeliveryStampCache(int level) const;
};

class DeliveryStampCache2 {
public:
    std::span<const int32_t> getClassicDeliveryStampCache(int level) const;
};

}  // namespace shunter
