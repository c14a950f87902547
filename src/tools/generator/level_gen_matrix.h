// The level generator's grid and line operations.
//
// A matrix is a grid of [dock][slot] cells like a delivery (-1 an empty slot,
// 0 and up a wagon colour), but without the delivery's size limits: the
// generator turns its grids on their side (`pivotMatrix`), so rows can be
// slot layers twelve colours wide. The operations that the generator applies
// in place say so and return their argument; the others make a new grid.
// Random choices come from the LevelGenRandom the caller passes; messages go
// to the optional log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/generator/level_gen_random.h"

namespace shunter {

using LevelGenMatrix = std::vector<std::vector<int>>;
using LevelGenLine = std::vector<int>;
// Where the generator's messages go ("Stupid delivery dropped", ...); may be empty.
using LevelGenLog = std::function<void(const std::string&)>;

// The sorted source grids: dock k holds four (or five) wagons of colour k, k = 0..11.
LevelGenMatrix initialDelivery();
LevelGenMatrix initialDelivery5();

LevelGenMatrix copyMatrix(const LevelGenMatrix& matrix);
// The first `colors` docks; nothing (and a log line) when the grid has fewer.
std::optional<LevelGenMatrix> trimArray(const LevelGenMatrix& matrix, int colors, const LevelGenLog& log = {});
// Shuffles the cells within each row, in place.
LevelGenMatrix& reshuffleMatrix(LevelGenMatrix& matrix, LevelGenRandom& rnd);
// The grid transposed: [row][column] becomes [column][row]. Rows must be of equal length.
LevelGenMatrix pivotMatrix(const LevelGenMatrix& matrix);
// The grid with `slots` docks of empty cells appended, as wide as the others.
LevelGenMatrix addEmptySlots(const LevelGenMatrix& matrix, int slots);
// Random moves that ignore colours, from 0 to docks - 1 of them, spreading the
// free space over the docks; in place.
LevelGenMatrix& reArrangeMatrix(LevelGenMatrix& matrix, LevelGenRandom& rnd, const LevelGenLog& log = {});
// Dock From's last wagon moved to the lowest empty cell of dock To, in place.
// A dock with no wagon gives nothing; a target with no empty cell keeps the
// wagon where it stood, so no wagon is ever lost.
LevelGenMatrix& moveElement(LevelGenMatrix& matrix, int From, int To);

// Fisher-Yates shuffle in place: for each i, swap with a j drawn from [i, length).
void reshuffleLine(LevelGenLine& Elements, LevelGenRandom& rnd);
// Per dock, the number of wagons (cells >= 0).
LevelGenLine calcMatrixSummary(const LevelGenMatrix& matrix);
// Per dock, the number of empty cells (cells equal to -1).
LevelGenLine calcMatrixEmptySlots(const LevelGenMatrix& matrix);
// The first index from `current` on whose entry is above 0, else the first
// before it; 0 and a log line when there is none.
int findNextNoneEmpty(const LevelGenLine& Line, int current, const LevelGenLog& log = {});
// Entries >= 0.
int countPositiveElements(const LevelGenLine& Arr);

// False for a grid a player would find silly: a dock whose text (its cells'
// decimal texts joined) is one colour over four or five slots, or holds a run
// of three of one colour. It reads the text, so neighbouring numbers can form
// a run (1 and 11 read "111") and such grids are refused as well.
bool scanforStupidLevels(const LevelGenMatrix& matrix);

// The matrix text: "{" + a dock's cells joined by "," + "}" per dock, the docks
// joined by ",": {1,0,1,0},{0,1,0,1},{-1,-1,-1,-1}.
std::string printMatrix(const LevelGenMatrix& matrix);

}  // namespace shunter
