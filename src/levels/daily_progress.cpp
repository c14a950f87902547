#include "levels/daily_progress.h"

#include <algorithm>

namespace shunter {
namespace {

std::optional<DailyDate> dayOfNumber(int number) {
    const DailyDate day{number / 10000, number / 100 % 100, number % 100};
    // A number that is no real day (a damaged store) reads as none.
    if (const auto parsed = DailyDate::parse(day.text()); parsed && *parsed == day) return day;
    return std::nullopt;
}

}  // namespace

std::string dailySolvedKey(const DailyDate& date) { return "daily." + std::to_string(date.number()); }

bool dailySolved(const SettingsStore& store, const DailyDate& day) { return store.getInt(dailySolvedKey(day), 0) == 1; }

void recordDailySolved(SettingsStore& store, const DailyDate& day) {
    if (dailySolved(store, day)) return;
    store.setInt(dailySolvedKey(day), 1);
    const std::optional<DailyDate> last = dayOfNumber(store.getInt(DailyLastKey, 0));
    if (last && day <= *last) return;
    const int streak = last && last->next() == day ? std::max(store.getInt(DailyStreakKey, 0), 0) + 1 : 1;
    store.setInt(DailyStreakKey, streak);
    store.setInt(DailyLastKey, day.number());
}

int dailyStreak(const SettingsStore& store, const DailyDate& today) {
    const std::optional<DailyDate> last = dayOfNumber(store.getInt(DailyLastKey, 0));
    if (!last || (*last != today && last->next() != today)) return 0;
    return std::max(store.getInt(DailyStreakKey, 0), 0);
}

std::optional<DailyDate> takeDailyPlayRequest(SettingsStore& store) {
    if (!store.hasKey(DailyPlayKey)) return std::nullopt;
    const std::string text = store.getString(DailyPlayKey, "");
    if (text.empty()) return std::nullopt;
    store.setString(DailyPlayKey, "");
    return DailyDate::parse(text);
}

}  // namespace shunter
