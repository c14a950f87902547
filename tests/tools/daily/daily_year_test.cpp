// Every day of a year, and of the leap day after it, keeps the daily rules.
#include <gtest/gtest.h>

#include "tools/daily/daily_test_support.h"

namespace shunter {
namespace {

TEST(DailyYear, EveryDayOfAYearKeepsTheRules) {
    const DailyRules rules;
    for (DailyDate day{2027, 1, 1}; day < DailyDate{2028, 3, 1}; day = day.next())
        testing::expectDailyRules(makeDailyPuzzle(day, rules), rules);
}

}  // namespace
}  // namespace shunter
