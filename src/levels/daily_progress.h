// The player's record of daily puzzles in the settings store: which days are
// solved and the streak of days solved one after another.
//
// Keys (levels/settings_keys.h): "daily.YYYYMMDD" = 1 once that day's puzzle
// is solved; "daily.streak" the length of the last run of consecutive solved
// days and "daily.last" the day (YYYYMMDD) that run ended on; "daily.play" =
// "YYYY-MM-DD", written by the screen that opens the day's puzzle, asks the
// play scene to play that day.
// Pure logic over the store; main thread, like the store. The puzzle itself is
// made in tools/daily/daily_puzzle.h.
#pragma once

#include <optional>
#include <string>

#include "core/settings_store.h"
#include "levels/daily_date.h"

namespace shunter {

// The settings key of a solved day, "daily.YYYYMMDD" (= 1 when solved).
std::string dailySolvedKey(const DailyDate& date);

bool dailySolved(const SettingsStore& store, const DailyDate& day);

// Marks the day solved. A day solved the day after the streak's last one
// lengthens the streak, a later one starts a new streak of one; a day solved
// again, or one before the streak's last, changes nothing else.
void recordDailySolved(SettingsStore& store, const DailyDate& day);

// The streak as a player sees it on `today`: the run of solved days that ends
// today or yesterday (today's puzzle may still be open), else 0.
int dailyStreak(const SettingsStore& store, const DailyDate& today);

// The day "daily.play" asks for, and clears the request; nothing when there is
// none or its text is not a date.
std::optional<DailyDate> takeDailyPlayRequest(SettingsStore& store);

}  // namespace shunter
