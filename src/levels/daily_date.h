// A day of the daily puzzle: a date of the Gregorian calendar in UTC, so that
// every player has the same puzzle on the same day wherever they are.
//
// The date itself comes from outside (the program's clock service, a settings
// key, the command line); this only reads, writes and counts dates. Pure logic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shunter {

struct DailyDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    friend bool operator==(const DailyDate&, const DailyDate&) = default;
    friend auto operator<=>(const DailyDate&, const DailyDate&) = default;

    // "YYYY-MM-DD" with the year 1970-9999; nothing for any other text or a
    // day the month does not have.
    static std::optional<DailyDate> parse(std::string_view text);
    // The date that many days after 1970-01-01 (negative: before it).
    static DailyDate fromDays(int64_t days);

    int64_t days() const;  // days since 1970-01-01
    // 0 Monday ... 6 Sunday.
    int weekday() const;
    DailyDate next() const { return fromDays(days() + 1); }
    DailyDate previous() const { return fromDays(days() - 1); }
    std::string text() const;                                        // "2026-12-25"
    int number() const { return year * 10000 + month * 100 + day; }  // 20261225
};

}  // namespace shunter
