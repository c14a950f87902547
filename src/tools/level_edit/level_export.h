// The texts an edited level is exported as: the grid as source braces, the
// row stamps, their MD5 digest, and the stamp-table line in the shape of the
// per-level tables of solvable stamps. Pure functions; the editor scene
// writes them to a file on the designer's request.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/delivery.h"
#include "solver/level_gen_solution_finder.h"

namespace shunter {

// Each row as "{" + its cells joined by "," + "}", rows joined by ",":
// a 2 x 2 grid gives "{1,2},{3,-1}".
std::string printMatrix(const Delivery& matrix);

// printS (solver/level_gen_solution_finder.h): each row as its cells' decimal
// texts run together, followed by "|".

// The MD5 digest (RFC 1321) of the text's bytes (UTF-8 as given) as 32
// lowercase hexadecimal digits; empty in a build without OpenSSL (the browser's).
std::string Md5Sum(std::string_view strToEncrypt);

// The stamp table of a level as one source line:
// "/* 7 */ \tcase 7: return new int[2]{11,-3};\n".
std::string SaveDeliveryStampMatrix(int SelectedLevel, std::span<const int32_t> keys);

// The file a designer keeps of an edited level: a title line, then
// printMatrix, printS, the MD5 of that printS and the stamp-table line, one
// a line.
std::string editedLevelText(int world, int level, const Delivery& grid, std::span<const int32_t> keys);

// The file's name in the data folder, one per level of each world:
// "EditedLevel-0-12.txt".
std::string editedLevelFileName(int world, int level);

}  // namespace shunter
