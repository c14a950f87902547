/*
 * Checks what is remembered about daily puzzles: which days are solved, the current streak, and a
 * pending request to play a given day. The state lives in a settings store, with one key per
 * solved day plus the streak and the last day that counted towards it. Recording a solved day
 * updates these together, and reading the streak weighs the last day against the date asked about.
 */
#include "levels/daily_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "levels/settings_keys.h"

namespace shunter {
namespace {

// Dereferences the result unchecked, so the text must be a real date.
DailyDate day(const char* text) { return *DailyDate::parse(text); }

TEST(DailyProgress, StreaksCountDaysSolvedOneAfterAnother) {
    struct Step {
        const char* solved;
        int streak;  // "daily.streak" afterwards
        int last;    // "daily.last" afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Steps run in order on one store. Going back to 2027-05-01 after 05-02 marks that day solved
    // but leaves streak and last day alone; otherwise filling in old puzzles could reset or
    // inflate the streak. 2027 has no 29 February, so only the 28th is missed in the second case.
    const Case cases[] = {
        {"three days running", {{"2026-12-30", 1, 20261230}, {"2026-12-31", 2, 20261231}, {"2027-01-01", 3, 20270101}}},
        {"a day missed starts again", {{"2027-02-27", 1, 20270227}, {"2027-03-01", 1, 20270301}}},
        {"across the end of February", {{"2028-02-28", 1, 20280228}, {"2028-02-29", 2, 20280229}}},
        {"solved twice counts once",
         {{"2027-05-01", 1, 20270501}, {"2027-05-01", 1, 20270501}, {"2027-05-02", 2, 20270502}}},
        {"an earlier day leaves the streak", {{"2027-05-02", 1, 20270502}, {"2027-05-01", 1, 20270502}}},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        for (const Step& step : c.steps) {
            recordDailySolved(store, day(step.solved));
            EXPECT_TRUE(dailySolved(store, day(step.solved))) << c.name;
            // Reads the raw key as well, which fixes the stored format and not just the agreement
            // between writer and reader.
            EXPECT_EQ(store.getInt("daily." + std::to_string(day(step.solved).number()), 0), 1) << c.name;
            EXPECT_EQ(keys::read(store, keys::DailyStreak), step.streak) << c.name << " " << step.solved;
            EXPECT_EQ(keys::read(store, keys::DailyLast), step.last) << c.name << " " << step.solved;
        }
    }
}

TEST(DailyProgress, SolvedKeyNamesTheDay) {
    EXPECT_EQ(dailySolvedKey({2026, 12, 25}), "daily.20261225");
    // Month and day keep their leading zeros, so the key has eight digits for such dates.
    EXPECT_EQ(dailySolvedKey({2027, 1, 4}), "daily.20270104");
}

TEST(DailyProgress, TheStreakShownLastsUntilADayIsMissed) {
    MemorySettingsStore store;
    EXPECT_EQ(dailyStreak(store, day("2027-01-02")), 0);
    recordDailySolved(store, day("2027-01-01"));
    recordDailySolved(store, day("2027-01-02"));
    EXPECT_EQ(dailyStreak(store, day("2027-01-02")), 2);
    EXPECT_EQ(dailyStreak(store, day("2027-01-03")), 2) << "today's puzzle may still be solved";
    // The last solved day is 2 January, so by the 4th the 3rd has been missed. The stored streak
    // is still 2; the reader is what returns 0.
    EXPECT_EQ(dailyStreak(store, day("2027-01-04")), 0);
    EXPECT_FALSE(dailySolved(store, day("2027-01-03")));
    // A damaged store reads as no streak and mends itself at the next solved day.
    keys::write(store, keys::DailyLast, 20271399);
    EXPECT_EQ(dailyStreak(store, day("2027-01-02")), 0);
    recordDailySolved(store, day("2027-01-05"));
    // The 2 left in the store must not be carried on, since the damaged last day, with month 13
    // and day 99, cannot be the day before.
    EXPECT_EQ(keys::read(store, keys::DailyStreak), 1);
}

TEST(DailyProgress, APlayRequestIsTakenOnce) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool taken;
    };
    const Case cases[] = {
        {"2026-12-25", true}, {"", false}, {"yesterday", false}, {"2026-02-30", false}, {nullptr, false}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        // A null text leaves the key out, which differs from storing an empty one.
        if (c.stored) keys::write(store, keys::DailyPlay, c.stored);
        const std::optional<DailyDate> request = takeDailyPlayRequest(store);
        EXPECT_EQ(request.has_value(), c.taken) << (c.stored ? c.stored : "none");
        if (request) {
            EXPECT_EQ(request->text(), c.stored);
        }
        // Holds for refused texts too: the second call finds nothing to play whatever the first
        // one returned.
        EXPECT_FALSE(takeDailyPlayRequest(store)) << "asked once, played once";
    }
    MemorySettingsStore wrongKind;
    // A number under a key meant for text is no request, even though its digits spell a date.
    wrongKind.setInt(std::string(keys::DailyPlay.key), 20261225);
    EXPECT_FALSE(takeDailyPlayRequest(wrongKind));
}

}  // namespace
}  // namespace shunter
