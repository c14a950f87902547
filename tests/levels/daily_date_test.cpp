/*
 * Checks the calendar date behind the daily puzzle: strict reading of its text form, conversion to
 * and from a count of days since 1970-01-01, weekdays, and stepping a day either way.
 */
#include "levels/daily_date.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(DailyDate, ReadsOnlyRealDates) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The shape must match to the character, so a missing zero or a trailing space is refused.
    // 2000 is a leap year because 400 divides it; 2026 is not one. Dates before 1970 are refused
    // even when real.
    const Case cases[] = {
        {"2026-12-25", true},  {"2028-02-29", true},  {"2000-02-29", true},  {"1970-01-01", true},
        {"2026-02-29", false}, {"1900-02-29", false}, {"2026-04-31", false}, {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-1-01", false},  {"2026/12/25", false}, {"20261225", false},
        {"1969-12-31", false}, {"2026-12-2x", false}, {"", false},           {"2026-12-25 ", false},
    };
    for (const Case& k : cases) {
        const std::optional<DailyDate> date = DailyDate::parse(k.text);
        EXPECT_EQ(date.has_value(), k.valid) << k.text;
        if (date) {
            EXPECT_EQ(date->text(), k.text);
        }
    }
}

TEST(DailyDate, CountsDaysAndWeekdays) {
    struct Case {
        DailyDate date;
        int64_t days;
        int weekday;  // 0 Monday
    };
    // Day 0 was a Thursday, so the weekday is (days + 3) mod 7: 20812 + 3 leaves 4, a Friday.
    const Case cases[] = {
        {{1970, 1, 1}, 0, 3},     {{2000, 3, 1}, 11017, 2},  {{2026, 12, 25}, 20812, 4},
        {{2027, 1, 4}, 20822, 0}, {{2028, 2, 29}, 21243, 1}, {{2100, 3, 1}, 47541, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.date.days(), k.days) << k.date.text();
        EXPECT_EQ(k.date.weekday(), k.weekday) << k.date.text();
        EXPECT_EQ(DailyDate::fromDays(k.days), k.date);
    }
    // Every day of four centuries there and back, each the day after the one before.
    DailyDate date{1970, 1, 1};
    // 400 * 365 + 97 leap days make 146097, after which the Gregorian calendar repeats. The
    // assertions stop at the first bad day instead of failing for the rest of the run.
    for (int64_t days = 0; days < 146097; ++days) {
        ASSERT_EQ(date.days(), days) << date.text();
        ASSERT_TRUE(DailyDate::parse(date.text())) << date.text();
        const DailyDate next = date.next();
        ASSERT_LT(date, next);
        ASSERT_EQ(next.previous(), date);
        date = next;
    }
    EXPECT_EQ(DailyDate({2026, 12, 31}).next(), DailyDate({2027, 1, 1}));
    // The decimal digits read as year, month, day: 2026 * 10000 + 12 * 100 + 25.
    EXPECT_EQ(DailyDate({2026, 12, 25}).number(), 20261225);
}

}  // namespace
}  // namespace shunter
