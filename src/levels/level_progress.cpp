/*
 * Pairs the catalogue's passed count with its total for one code, and turns them into text and a
 * bar fill held at 1 or below.
 */
#include "levels/level_progress.h"

namespace shunter {

std::string LevelProgress::text() const { return std::to_string(passed) + "/" + std::to_string(total); }

float LevelProgress::fill() const {
    if (total <= 0) return 0;
    const float f = float(passed) / float(total);
    return f > 1 ? 1.f : f;
}

LevelProgress levelProgress(const LevelsDB& catalogue, int sub) {
    return {catalogue.countLevelsPassed(sub), catalogue.GetLevelNoInList(sub)};
}

}  // namespace shunter
