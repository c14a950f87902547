/*
 * Builds the export of an edited level as plain strings. editedLevelText joins the grid, its
 * stamps, their digest and the stamp table, and writes no file itself.
 */
#include "tools/level_edit/level_export.h"

namespace shunter {

std::string printMatrix(const Delivery& matrix) {
    std::string out;
    for (int row = 0; row < matrix.docks; ++row) {
        if (row > 0) out += ',';
        out += '{';
        for (int slot = 0; slot < matrix.slots; ++slot) {
            if (slot > 0) out += ',';
            // std::to_string widens the small cell to an int and gives its digits; appended
            // directly, the cell would become a single character.
            out += std::to_string(matrix.at(row, slot));
        }
        out += '}';
    }
    return out;
}

std::string SaveDeliveryStampMatrix(int SelectedLevel, std::span<const int32_t> keys) {
    const std::string level = std::to_string(SelectedLevel);
    // The array length and the list both come from keys, so they agree; no keys gives new
    // int[0]{}.
    std::string out = "/* " + level + " */ \tcase " + level + ": return new int[" + std::to_string(keys.size()) + "]{";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(keys[i]);
    }
    return out + "};\n";
}

std::string editedLevelText(int world, int level, const Delivery& grid, std::span<const int32_t> keys) {
    // Kept in one string so that the digest is taken from exactly the text printed above it.
    const std::string stamps = printS(grid);
    return "level " + std::to_string(level) + " of world " + std::to_string(world) + "\n" + printMatrix(grid) + "\n" +
           stamps + "\n" + Md5Sum(stamps) + "\n" + SaveDeliveryStampMatrix(level, keys);
}

std::string editedLevelFileName(int world, int level) {
    return "EditedLevel-" + std::to_string(world) + "-" + std::to_string(level) + ".txt";
}

}  // namespace shunter
