/*
 * Converts grids between the JSON text of an option and a Delivery. Parsing first checks the shape
 * and the range of the cells, then hands the rows to validateRows for the remaining rules, and
 * builds the Delivery only if no complaint comes back. gridToJson goes the other way.
 */
#include "tool_grid.h"

#include "tool_command.h"

namespace shunter::tool {

Delivery parseGridOption(const std::string& optionName, const std::string& text, bool allowEmpty) {
    // With exceptions turned off, bad text comes back as a discarded value, so it is refused
    // through fail with the option's name.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) { throw ToolError("--" + optionName + ": " + why); };
    if (doc.is_discarded()) fail("not valid JSON");
    if (!doc.is_array()) fail("a grid is a JSON array of rows");
    std::vector<std::vector<int>> rows;
    for (const auto& row : doc) {
        if (!row.is_array()) fail("every row must be an array of integers");
        std::vector<int> cells;
        for (const auto& cell : row) {
            // Goes by how the number is written: 2 passes, while 2.0 is a float and is refused.
            if (!cell.is_number_integer()) fail("every cell must be an integer");
            // Past the range of a signed 64-bit number the value would wrap
            // (the largest unsigned one reads as -1): it is refused as written.
            if (cell.is_number_unsigned() && cell.get<unsigned long long>() > unsigned(Delivery::MaxColour))
                fail("colour " + cell.dump() + " is above " + std::to_string(Delivery::MaxColour));
            long long value = cell.get<long long>();
            if (value < -1) fail("a cell below -1 (" + std::to_string(value) + ")");
            if (value > Delivery::MaxColour)
                fail("colour " + std::to_string(value) + " is above " + std::to_string(Delivery::MaxColour));
            cells.push_back(static_cast<int>(value));
        }
        rows.push_back(std::move(cells));
    }
    if (rows.empty() && !allowEmpty) fail("the grid is empty");
    std::string why = validateRows(rows);
    if (!why.empty()) fail(why);
    return Delivery::fromRows(rows);
}

nlohmann::json gridToJson(const Delivery& d) { return d.rows(); }

}  // namespace shunter::tool
