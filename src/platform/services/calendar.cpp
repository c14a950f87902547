/*
 * Formats the system clock's UTC date, or the epoch day on failure.
 */
#include "platform/services/calendar.h"

#include <cstdio>
#include <ctime>

namespace shunter {

std::string SystemCalendar::todayUtc() const {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (!gmtime_r(&now, &utc)) return "1970-01-01";
    char text[48];
    // tm counts years from 1900 and months from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

}  // namespace shunter
