// Japanese public holidays as the holiday law in force on each date has them
// (from 1948-07-20): the national holidays with their dates of force, the
// one-off holidays of the imperial events, substitute holidays (振替休日) and
// the "citizens' holidays" (国民の休日) between two holidays. The equinox days
// come from the Sun's longitude.
#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "schedule/holiday_calendar.h"

namespace schedule {

// The holiday's name, or empty when the date is no holiday.
std::string_view HolidayName(std::chrono::year_month_day date);

// The names of the 14 day cells from first (empty: no holiday).
std::array<std::string_view, DayCellCount> HolidayNames(std::chrono::sys_days first);

}  // namespace schedule
