/*
 * Pins the exact strings the generator's screen builds from plain numbers, calling static
 * functions so that no scene or world is needed.
 */
#include "designer/level_gen_screen.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(LevelGenScreen, FiguresReadAtAGlance) {
    struct Count {
        long long n;
        const char* text;
    };
    for (const Count c : {Count{0, "0"}, Count{999, "999"}, Count{1000, "1 000"}, Count{1234567, "1 234 567"},
                          Count{-45000, "-45 000"}}) {
        EXPECT_EQ(LevelGenScreen::countText(c.n), c.text) << c.n;
    }
    struct Time {
        double seconds;
        const char* text;
    };
    // Parts of a second are cut, not rounded, so 59.99 reads 0:59. The hours field appears from
    // 3600, and a negative time reads as zero.
    for (const Time t : {Time{0, "0:00"}, Time{59.99, "0:59"}, Time{61, "1:01"}, Time{3599.5, "59:59"},
                         Time{3600, "1:00:00"}, Time{36 * 3600 + 62, "36:01:02"}, Time{-3, "0:00"}}) {
        EXPECT_EQ(LevelGenScreen::timeText(t.seconds), t.text) << t.seconds;
    }
    EXPECT_EQ(LevelGenScreen::configurationText(3, 5, 1, 2, 21), "3 \xC3\x97 5 + 1   (2/21)");
}

}  // namespace
}  // namespace shunter
