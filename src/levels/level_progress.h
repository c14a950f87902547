// Passed and total levels of a sub-world code, as the progress counters of the
// world selector show them: a code 0-3 counts one world-0 list, 1111 the easy,
// medium and hard lists together, 2222 the career's 91 levels; any other code
// counts 0 of 0. Reads the settings store through the catalogue; pure otherwise.
#pragma once

#include <string>

#include "levels/levels_db.h"

namespace shunter {

struct LevelProgress {
    int passed = 0;
    int total = 0;

    // "passed/total", e.g. "12/53".
    std::string text() const;
    // passed / total for the bar; 0 when there is nothing to count, so that an
    // unknown code shows an empty bar rather than a broken one.
    float fill() const;

    friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};

LevelProgress levelProgress(const LevelsDB& catalogue, int sub);

}  // namespace shunter
