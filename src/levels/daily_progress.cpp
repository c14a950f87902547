/*
 * Stores solved days one key at a time and keeps the streak as a length plus the day it ended on,
 * so it can be judged against a date without scanning the store. The stored last day passes
 * through dayOfNumber before it is used.
 */
#include "levels/daily_progress.h"

#include <algorithm>

#include "levels/settings_keys.h"

namespace shunter {
namespace {

std::optional<DailyDate> dayOfNumber(int number) {
    // 20261225 splits into 2026, 12 and 25; going through the text form lets parse do the range
    // checks.
    const DailyDate day{number / 10000, number / 100 % 100, number % 100};
    // A number that is no real day (a damaged store) reads as none.
    if (const auto parsed = DailyDate::parse(day.text()); parsed && *parsed == day) return day;
    return std::nullopt;
}

}  // namespace

std::string dailySolvedKey(const DailyDate& date) { return keys::dailySolvedKey(date.number()); }

bool dailySolved(const SettingsStore& store, const DailyDate& day) { return store.getInt(dailySolvedKey(day), keys::DailySolvedFallback) == 1; }

void recordDailySolved(SettingsStore& store, const DailyDate& day) {
    if (dailySolved(store, day)) return;
    store.setInt(dailySolvedKey(day), 1);
    const std::optional<DailyDate> last = dayOfNumber(keys::read(store, keys::DailyLast));
    if (last && day <= *last) return;
    // With a last day of 20261224 and a streak of 3, solving the 25th stores 4, while solving the
    // 27th stores 1.
    const int streak = last && last->next() == day ? std::max(keys::read(store, keys::DailyStreak), 0) + 1 : 1;
    keys::write(store, keys::DailyStreak, streak);
    keys::write(store, keys::DailyLast, day.number());
}

int dailyStreak(const SettingsStore& store, const DailyDate& today) {
    const std::optional<DailyDate> last = dayOfNumber(keys::read(store, keys::DailyLast));
    // A last day later than today gives 0 as well.
    if (!last || (*last != today && last->next() != today)) return 0;
    return std::max(keys::read(store, keys::DailyStreak), 0);
}

std::optional<DailyDate> takeDailyPlayRequest(SettingsStore& store) {
    if (!keys::has(store, keys::DailyPlay.key)) return std::nullopt;
    const std::string text = keys::read(store, keys::DailyPlay);
    if (text.empty()) return std::nullopt;
    // Cleared before parsing, so a request that is no date is used up too.
    keys::write(store, keys::DailyPlay, "");
    return DailyDate::parse(text);
}

}  // namespace shunter
