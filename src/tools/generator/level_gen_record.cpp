/*
 * Turns one kept level into its output line and names the file a run writes to. The line is built
 * in two stages, data fields and then source text, both from the same figures.
 */
#include "tools/generator/level_gen_record.h"

#include <ctime>

namespace shunter {

std::string formatLevelGenRecord(const LevelGenRecord& r) {
    using std::to_string;
    // The quotient is whole, so its floating-point text is the integer's text.
    const std::string complexity = to_string(r.calculatedCompexity());
    // With 17 branches and 5 solutions the complexity field reads 3, the remainder being dropped.
    std::string line = to_string(r.Slots) + ";" + to_string(r.FreeSlots) + ";" + to_string(r.Solutions) + ";" +
                       to_string(r.Branches) + ";" + to_string(r.TotalPossibleMovesLeadToSuccess) + ";" + complexity +
                       ";" + r.Matrix + ";";
    line += "/* " + to_string(r.Solutions) + "|" + to_string(r.Branches) + "|" +
            to_string(r.TotalPossibleMovesLeadToSuccess) + "|" + complexity + "*/ Levels.Add(new int[" +
            to_string(r.Slots) + "," + to_string(r.slotsPerDock) + "]{" + r.Matrix + "})$";
    return line;
}

std::string levelDbFileName(int day, int hour, int minute, int second) {
    using std::to_string;
    // Numbers are not zero-padded: day 5 at 09:07:03 gives "LevelDB5 9 7 3.csv".
    return "LevelDB" + to_string(day) + " " + to_string(hour) + " " + to_string(minute) + " " + to_string(second) +
           ".csv";
}

std::string levelDbFileNameForNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose result is shared.
    localtime_r(&now, &local);
    return levelDbFileName(local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace shunter
