// Today's date, handed to what shows the daily puzzle, so the game never
// reads the clock itself and a test can fix the day. The programs provide the
// system one; a world without a calendar offers no daily puzzle.
#pragma once

#include <string>

namespace shunter {

class Calendar {
public:
    virtual ~Calendar() = default;
    // Today in UTC as "YYYY-MM-DD".
    virtual std::string todayUtc() const = 0;
};

// The machine's clock.
class SystemCalendar : public Calendar {
public:
    std::string todayUtc() const override;
};

// Always the same day.
class FixedCalendar : public Calendar {
public:
    explicit FixedCalendar(std::string day) : day_(std::move(day)) {}
    std::string todayUtc() const override { return day_; }

private:
    std::string day_;
};

}  // namespace shunter
