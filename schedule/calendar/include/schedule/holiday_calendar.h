// Japanese public holidays as the calendar window marks them: thirteen
// fixed month/day dates valid in every year and the spring equinox days of
// 1990 to 2000. No holiday names, no other holiday rule.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace schedule {

// Number of day cells of the calendar window: two weeks from a Monday.
inline constexpr int DayCellCount = 14;

// The date as "YY/MM/DD" (zero-padded, the year's last two digits).
std::string FormatShortDate(std::chrono::year_month_day date);

// True when dateText ("YY/MM/DD") is a holiday: its last five characters
// equal a fixed "MM/DD" entry, or the whole text equals a spring equinox
// entry. The equinox entries compare the two-digit year, so they also match
// the years a century apart.
bool IsHoliday(std::string_view dateText);
bool IsHoliday(std::chrono::year_month_day date);

// Which of the 14 day cells from first (a Monday) are drawn red as holidays.
// A holiday in cell 6 (the first Sunday) also marks cell 7, and a holiday on
// the Sunday before first marks cell 0: the Monday after a Sunday holiday is
// carried over when it is on screen. Only one day is carried over.
std::array<bool, DayCellCount> HolidayCells(std::chrono::sys_days first);

}  // namespace schedule
