// The text form of a level list: the catalogue's grids as readable data files.
//
// Each list of the catalogue (world 0, world 1 with its limits, the editor
// templates) is one text file under data/levels/, compiled into the game and
// read by this one parser. The level designer writes the same form. A file is
// lines; '#' starts a comment that runs to the end of the line:
//
//     seed 20261222              the designer's seed (optional, at most once)
//     level 5 7x4 time 90        a level: number, docks x slots, optional limits
//     0 4 0 5                    then one line per dock, slot 0 first,
//     . . . .                    '.' for an empty slot
//
// Levels are numbered 1, 2, 3 ... in file order. "time" (seconds) and "moves"
// are the world-1 limits; absent means no limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delivery.h"

namespace shunter {

struct LevelEntry {
    int number = 0;
    Delivery grid;
    int timeLimit = 0;  // seconds, 0 = no timer
    int moveLimit = 0;  // 0 = no move limit
    std::string note;   // written as a comment after the level line; not read back
};

struct LevelList {
    std::optional<uint64_t> seed;
    std::vector<LevelEntry> levels;  // levels[i].number == i + 1
};

struct LevelListParse {
    std::optional<LevelList> list;
    // "file:line: what is wrong" when list is empty.
    std::string error;
};

// Reads a level list. Any fault (an unknown word, a bad shape, a row of the
// wrong length, a cell outside 0-9 and '.', a wagon above an empty slot, a
// level out of number order, missing rows) gives no list and one error naming
// fileName and the line.
LevelListParse parseLevelList(std::string_view text, std::string_view fileName);

// The text of a list; headerComment lines are written first as comments.
// parseLevelList reads the result back to the same list (notes aside).
std::string writeLevelList(const LevelList& list, const std::vector<std::string>& headerComment);

}  // namespace shunter
