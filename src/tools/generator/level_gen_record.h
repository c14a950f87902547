// One line of the level generator's output file, and the file's fixed parts.
//
// The file is plain text: the header line, then for every kept level a line
// end and one record of semicolon-separated fields. The last field is a
// ready-made source line that adds the level to the catalogue, so a designer
// can copy chosen levels across:
//   N;F;S;B;T;C;M;/* S|B|T|C*/ Levels.Add(new int[N,W]{M})$
#pragma once

#include <cstdint>
#include <string>

namespace shunter {

inline constexpr const char* LevelGenHeader =
    "Slots;FreeSlots;Solutions;Branches;TotalPossibleMovesLeadToSuccess;calculatedCompexity;Matrix;Code";

struct LevelGenRecord {
    int Slots = 0;      // docks of the level: colours plus free docks
    int FreeSlots = 0;  // free docks added
    int slotsPerDock = 4;
    int64_t Solutions = 0;
    int64_t Branches = 0;
    int64_t TotalPossibleMovesLeadToSuccess = 0;
    std::string Matrix;  // the matrix text, see printMatrix

    // Branches / Solutions in whole numbers; 0 for a level without solutions.
    int64_t calculatedCompexity() const { return Solutions == 0 ? 0 : Branches / Solutions; }

    friend bool operator==(const LevelGenRecord&, const LevelGenRecord&) = default;
};

// The record's line, without a line end.
std::string formatLevelGenRecord(const LevelGenRecord& record);

// "LevelDB" + day of month, hour, minute and second (plain decimal, a space
// between them) + ".csv": the name of the file a generator run writes.
std::string levelDbFileName(int day, int hour, int minute, int second);
// The same for this moment, in the machine's local time.
std::string levelDbFileNameForNow();

}  // namespace shunter
