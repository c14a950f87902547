/*
 * Reads, writes and counts calendar dates by turning them into a day number and back. Stepping to
 * the next or previous day and finding the weekday go through that number, so month ends and leap
 * days need no cases of their own there.
 */
#include "levels/daily_date.h"

namespace shunter {
namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : Days[month - 1];
}

}  // namespace

std::optional<DailyDate> DailyDate::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // digits gives -1 for a non-digit, which the range checks below refuse.
    DailyDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
    // The month is checked before daysInMonth, which uses it as an index.
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

// The civil-calendar conversions count in eras of 400 years, which repeat exactly.
int64_t DailyDate::days() const {
    // The year is taken to start in March, so the leap day falls at its end: January 1970 is month
    // 10 of 1969, with March as 0.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // For 1970-01-01 this gives 306 and dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DailyDate DailyDate::fromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0: dayOfYear 306 gives 10, so January, and the year then goes up
    // by one.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    DailyDate date;
    date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int DailyDate::weekday() const {
    // 1970-01-01 was a Thursday.
    const int64_t d = (days() + 3) % 7;
    // The remainder of a negative number is negative here: day -4 gives -1, which becomes 6, a
    // Sunday.
    return static_cast<int>(d < 0 ? d + 7 : d);
}

std::string DailyDate::text() const {
    auto padded = [](int value, size_t width) {
        std::string digits = std::to_string(value);
        return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
    };
    return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

}  // namespace shunter
