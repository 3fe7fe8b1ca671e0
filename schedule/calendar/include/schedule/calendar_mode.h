// The two calendars of the day cells. The original one marks the thirteen
// fixed holidays and the spring equinoxes of 1990–2000 and shows the rokuyo of
// the table years 1994–2020; the current one follows the holiday law in force
// on each date, names the holiday, and shows the rokuyo of the lunisolar
// calendar for 1873–2100.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

#include "schedule/holiday_calendar.h"

namespace schedule {

enum class CalendarMode { Original, Current };

// The names the settings file and the menu use: "原典" and "現行".
std::string_view CalendarModeName(CalendarMode mode);
std::optional<CalendarMode> CalendarModeFromName(std::string_view name);

// What the 14 day cells from first (a Monday) show of the calendar.
struct DayCellCalendar {
  std::array<std::string_view, DayCellCount> rokuyo;       // empty outside the mode's years
  std::array<bool, DayCellCount> holiday{};                // drawn red
  std::array<std::string_view, DayCellCount> holidayName;  // current mode only
};
DayCellCalendar CalendarCells(std::chrono::sys_days first, CalendarMode mode);

// The rokuyo label of one day in the current mode (empty outside 1873–2100).
std::string_view LunisolarRokuyoLabel(std::chrono::year_month_day date);

}  // namespace schedule
