/*
 * Checks the progress figures of a sub-world: levelProgress turns a sub-world code and the stored
 * completion keys into a pair of passed and total levels, which then yields the counter text and
 * the fill of the bar.
 */
#include "levels/level_progress.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(LevelProgress, CountsEachSubWorldCodeAsTheCountersShowIt) {
    MemorySettingsStore store;
    // Level 3 stands in the tutorial and the easy list and counts in both.
    for (const char* key : {"LVLCOMPL1", "LVLCOMPL3", "LVLCOMPL140"}) store.setInt(key, 1);
    store.setInt("Mode1.001", 1);
    store.setInt("Mode1.002", 1);
    // The catalogue is never loaded here: counting needs the stored keys and the play orders, not
    // the grids.
    LevelsDB db(store);
    struct Case {
        int sub;
        LevelProgress shown;
        const char* text;
    };
    const Case cases[] = {
        {EvolutionTutorial, {2, 4}, "2/4"},
        // Levels 3 and 140 are both in the easy list.
        {EvolutionEasy, {2, 53}, "2/53"},
        {SubEvolutionAll, {2, 143}, "2/143"},
        {SubCareerAll, {2, 91}, "2/91"},
        {7, {0, 0}, "0/0"},
        {-1, {0, 0}, "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        const LevelProgress p = levelProgress(db, c.sub);
        EXPECT_EQ(p, c.shown);
        EXPECT_EQ(p.text(), c.text);
    }
}

TEST(LevelProgress, TheBarFillsByTheShareAndStaysEmptyWithNothingToCount) {
    struct Case {
        LevelProgress p;
        float fill;
    };
    // {9, 4} is held at a full bar instead of 2.25, and {5, 0} gives 0 instead of dividing by
    // zero.
    const Case cases[] = {{{0, 53}, 0}, {{12, 53}, 12.f / 53}, {{4, 4}, 1}, {{0, 0}, 0}, {{5, 0}, 0}, {{9, 4}, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.p.fill(), c.fill) << c.p.text();
}

}  // namespace
}  // namespace shunter
